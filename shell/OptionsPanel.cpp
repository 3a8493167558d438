/*
 * Works the options panel on the current screen. Menu_btfun shows the panel and arms its buttons,
 * and each release builds a fresh OptionsPanel, so nothing is kept in the view itself. The switch
 * state lives in Main's muteVar and soundfxOff, mirrored by the pictures: frame 1 for on, frame 2
 * for off. OptionsPanelClip runs the panel's own two pages separately.
 */
#include "shell/OptionsPanel.h"

#include "shell/Main.h"

namespace keyhole::shell {

Container* OptionsPanel::panel() const {
  DisplayObject* found = main_.find("optionPanel");
  return found ? found->asContainer() : nullptr;
}

Clip* OptionsPanel::part(const char* name) const {
  Container* p = panel();
  DisplayObject* found = p ? p->find(name) : nullptr;
  return found ? found->asClip() : nullptr;
}

void OptionsPanel::Menu_btfun() {
  Container* p = panel();
  if (!p) return;
  p->visible = true;
  // The handler captures only the method pointer and makes a new view on each release, because
  // this one is gone by then. The panel may be absent, but its four buttons are looked up as
  // required children.
  auto arm = [&](const char* name, const char* key, void (OptionsPanel::*fn)()) {
    DisplayObject& button = p->child(name);
    button.buttonMode = true;
    button.addListener(PointerKind::Release, key, main_.handler([fn](Main& m) { (OptionsPanel(m).*fn)(); }));
  };
  arm("mute_mc", "mutefunbt2", &OptionsPanel::mutefunbt2);
  arm("sound_mc", "sound_mcfunbt2", &OptionsPanel::sound_mcfunbt2);
  arm("closebt", "closebtfun", &OptionsPanel::closebtfun);
  arm("langmc", "langmcfunbt2", &OptionsPanel::langmcfunbt2);
}

// Acts only when picture and field agree: frame 2 with muteVar false changes nothing. The field is
// updated before the sound calls.
void OptionsPanel::mutefunbt2() {
  Clip* picture = part("mute_mc");
  if (!picture) return;
  if (picture->currentFrame() == 1 && !main_.muteVar) {
    main_.muteVar = true;
    main_.stopMusic();
    main_.stopAll();
    picture->gotoAndStop(2);
  } else if (picture->currentFrame() == 2 && main_.muteVar) {
    main_.muteVar = false;
    main_.startMusic();
    picture->gotoAndStop(1);
  }
}

// Only flips the flag; no sound is stopped here. Main::soundfx() returns this field, so true means
// effects are off.
void OptionsPanel::sound_mcfunbt2() {
  Clip* picture = part("sound_mc");
  if (!picture) return;
  if (picture->currentFrame() == 1 && !main_.soundfxOff) {
    main_.soundfxOff = true;
    picture->gotoAndStop(2);
  } else if (picture->currentFrame() == 2 && main_.soundfxOff) {
    main_.soundfxOff = false;
    picture->gotoAndStop(1);
  }
}

void OptionsPanel::closebtfun() {
  if (Container* p = panel()) p->visible = false;
}

void OptionsPanel::langmcfunbt2() {
  if (DisplayObject* languages = main_.find("langpanel")) languages->visible = true;
}

void OptionsPanel::soundcontinueFun() {
  if (main_.currentLabel() != "game") return;
  if (!main_.muteVar) {
    main_.startMusic();
    return;
  }
  main_.stopMusic();
  // Brings the picture back in line with muteVar; left on frame 1, mutefunbt2 would ignore the
  // next press.
  if (Clip* picture = part("mute_mc")) picture->gotoAndStop(2);
}

void OptionsPanelClip::onCreated() {
  addFrameScript(1, [this] {
    stop();
    Main* main = findMain(this);
    // Without a Main neither button is armed, so the help page cannot be reached from here.
    if (!main) return;
    DisplayObject& earn = child("earn_bt");
    earn.buttonMode = true;
    earn.addListener(PointerKind::Press, "earn_btfun", main->handler([](Main& m) { m.earn_btfun(); }));
    DisplayObject& help = child("help_bt");
    help.buttonMode = true;
    std::weak_ptr<DisplayObject> self = weak_from_this();
    help.addListener(PointerKind::Release, "help_btfunm", [self](PointerEvent&) {
      if (auto alive = self.lock()) static_cast<Clip*>(alive.get())->gotoAndStop(2);
    });
  });
  // help_bt1 is looked up when frame 2 runs, not at creation. Going back needs only this clip, so
  // no Main is involved.
  addFrameScript(2, [this] {
    stop();
    DisplayObject& back = child("help_bt1");
    back.buttonMode = true;
    std::weak_ptr<DisplayObject> self = weak_from_this();
    back.addListener(PointerKind::Release, "help_btfunm1", [self](PointerEvent&) {
      if (auto alive = self.lock()) static_cast<Clip*>(alive.get())->gotoAndStop(1);
    });
  });
  stop();
}

// --- Main's entry point ---

void Main::Menu_btfun() { OptionsPanel(*this).Menu_btfun(); }

}  // namespace keyhole::shell
