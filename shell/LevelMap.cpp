/*
 * Drives the level map screen: entering it silences the sound, puts the strip on the kept page and
 * wires the controls, and a zero-delay callback then numbers, marks and arms the playable slots. A
 * page press runs through slide, which disarms both page buttons until slideEnded and res arm them
 * again. The page number aa leads and the strip follows. Callbacks come back here through Main,
 * and the late ones check that the map is still on screen.
 */
#include "shell/LevelMap.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"
#include "shell/Main.h"

namespace keyhole::shell {

namespace {

// Has to match the frame whose script calls enter in Main::onCreated; late callbacks compare with
// it to see whether the map was left.
constexpr int kMapFrame = 4;

std::string slotName(int n) { return "S" + std::to_string(n); }

void setNumber(Container& slot, int n) { slot.childAs<TextField>("ttx").text = std::to_string(n); }

}  // namespace

LevelMap::LevelMap(Main& main) : main_(main) {}

Clip* LevelMap::strip() const {
  DisplayObject* map = main_.find("dragger");
  Container* box = map ? map->asContainer() : nullptr;
  DisplayObject* inner = box ? box->find("dragger") : nullptr;
  return inner ? inner->asClip() : nullptr;
}

void LevelMap::enter() {
  main_.stop();
  main_.stopAll();
  main_.part("prevlevel").visible = false;
  main_.part("nextlevel").visible = false;

  // A slide cut short by leaving the map still counts: the page number says where the strip stands.
  if (Tweens* tweens = runtime().tweens) tweens->kill(slide_);
  slide_ = 0;
  // Page 1 gives 0 and page 3 gives -760 * 2 = -1520, so the strip moves left as the page rises.
  xp = pageX(aa);
  Clip* s = strip();
  if (s) {
    s->x = xp;
  } else {
    // A scene without the strip: the map shows no slots, but its other controls still work.
    log::warn("level map: missing dragger.dragger (the strip of slots); the map shows no slots");
  }
  res();

  if (Scheduler* clock = runtime().scheduler) {
    clock->delay(0, main_.shared_from_this(), main_.later([](Main& m) { m.levelMap().delay1(); }));
  }
  main_.setText("totalcoins", main_.park.coinPoint);

  DisplayObject& earn = main_.part("earn_bt");
  earn.buttonMode = true;
  earn.addListener(PointerKind::Press, "earn_btfun", main_.handler([](Main& m) { m.earn_btfun(); }));
  main_.part("backbt").addListener(PointerKind::Release, "backbtfunm",
                                   main_.handler([](Main& m) { m.levelMap().backbtfunm(); }));

  // Slots from 83 up are not playable: a release on one opens the alert panel. Testing s in the
  // condition skips the loop when the strip is missing.
  for (int n = Main::kLastLevel + 1; s && n <= kMapSlots; ++n) {
    auto& slot = s->childAs<Container>(slotName(n));
    setNumber(slot, n);
    slot.addListener(PointerKind::Release, "clickcom", main_.handler([](Main& m) { m.levelMap().clickcom(); }));
  }

  auto& alert = main_.childAs<Container>("alertpanel");
  alert.visible = false;
  DisplayObject& close = alert.child("close_bt");
  close.buttonMode = true;
  close.addListener(PointerKind::Release, "vb_btfun", main_.handler([](Main& m) { m.levelMap().vb_btfun(); }));
}

void LevelMap::arm(bool on) {
  for (const char* name : {"prevlevel", "nextlevel"}) {
    DisplayObject& button = main_.part(name);
    button.buttonMode = on;
    // Comparing with a std::string checks the text, not the pointers. Adding and removing must use
    // the same key, or a disarmed button would keep its listener.
    const std::string key = name == std::string("prevlevel") ? "prevFun" : "nextlevelFun";
    if (!on) {
      button.removeListener(PointerKind::Press, key);
      continue;
    }
    const int step = key == "prevFun" ? -1 : 1;
    button.addListener(PointerKind::Press, key, main_.handler([step](Main& m) {
      if (step < 0) m.levelMap().prevFun();
      else m.levelMap().nextlevelFun();
    }));
  }
}

void LevelMap::res() {
  arm(true);
  main_.part("prevlevel").visible = aa > 1;
  main_.part("nextlevel").visible = aa < kPages;
  if (Clip* s = strip()) xp = s->x;
}

void LevelMap::prevFun() { slide(-1); }
void LevelMap::nextlevelFun() { slide(+1); }

void LevelMap::slide(int step) {
  const int target = aa + step;
  if (target < 1 || target > kPages) return;  // the hidden button at either end
  Clip* s = strip();
  if (!s) return;  // no strip to slide (the entry said so)
  Clip& pressed = main_.clipPart(step < 0 ? "prevlevel" : "nextlevel");
  pressed.gotoAndPlay(2);
  // Set before the tween, so an entry that cuts the slide short still lands on the target page: a
  // next press on page 2 makes aa 3 and the goal -1520.
  aa = target;
  // With no listeners during the slide, a second press cannot start another tween over the running
  // one.
  arm(false);
  Tweens* tweens = runtime().tweens;
  if (!tweens) {
    s->x = pageX(aa);
    slideEnded();
    return;
  }
  std::shared_ptr<DisplayObject> target_ = s->shared_from_this();
  slide_ = tweens->to(target_, TweenProperty::X, pageX(aa), kSlideMs, kDefaultEase,
                      main_.later([](Main& m) { m.levelMap().slideEnded(); }));
}

void LevelMap::slideEnded() {
  slide_ = 0;
  xp = pageX(aa);
  // The map may have been left during the slide: its buttons are gone, the next entry sets them.
  if (main_.currentFrame() != kMapFrame || !strip()) return;
  res();
}

void LevelMap::delay1() {
  if (main_.currentFrame() != kMapFrame) return;
  if (DisplayObject* panel = main_.find("purchasepanel")) panel->visible = false;
  readdfun();
}

// Later tests override earlier ones, so finished beats visited and visited beats open. With Index
// 7, slot 5 starts at 2, becomes 3 if wlevelopen[5] is set and 4 if flevelopen[5] is. The slot
// number is the array index, unshifted, so n must lie within the arrays.
int LevelMap::markFor(int n) const {
  const ParkFields& p = main_.park;
  const auto i = static_cast<std::size_t>(n);
  int frame = 0;
  if (n <= p.Index) frame = 2;
  if (p.levelopen[i]) frame = 2;
  if (p.wlevelopen[i]) frame = 3;
  if (p.flevelopen[i]) frame = 4;
  return frame;
}

void LevelMap::readdfun() {
  main_.setText("totalcoins", main_.park.coinPoint);
  Clip* s = strip();  // the entry said so when it is missing
  for (int n = 1; s && n <= Main::kLastLevel; ++n) {
    auto& slot = s->childAs<Container>(slotName(n));
    setNumber(slot, n);
    if (int frame = markFor(n)) slot.childAs<Clip>("checkl").gotoAndStop(frame);
    slot.buttonMode = true;
    slot.addListener(PointerKind::Press, "continuefun", main_.handler([n](Main& m) { m.levelMap().continuefun(n); }));
  }
  main_.storeobject();
}

// Sets lev and the marks before the jump to the host screen; with wlevelopen set, markFor gives at
// least 3 on the next visit.
void LevelMap::continuefun(int n) {
  if (n < 1 || n > Main::kLastLevel) return;
  main_.lev = n;
  main_.park.wlevelopen[static_cast<std::size_t>(n)] = true;
  main_.park.levelopen[static_cast<std::size_t>(n)] = true;
  main_.storeobject1();
  main_.gotoAndStop("game");
  main_.storeobject();
}

void LevelMap::backbtfunm() { main_.gotoAndStop("mainpage1"); }

void LevelMap::clickcom() { alertfun(); }

void LevelMap::alertfun() { main_.part("alertpanel").visible = true; }

void LevelMap::vb_btfun() { main_.part("alertpanel").visible = false; }

}  // namespace keyhole::shell
