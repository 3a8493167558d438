/*
 * Sells the solution of a puzzle for coins through a panel that belongs to the level root and is
 * shared by the clips that open it. attach comes first and ties the add-on to its clip; setUp then
 * shows and arms the button. A tap runs puzzle_Func, which fills the panel and offers either the
 * confirm or the way to earn coins. The confirm runs skipok_btfun1, which tests everything again,
 * charges, and calls the clip's success callback last.
 */
#include "puzzles/PaidSkip.h"

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "engine/chrome/ChromeLinks.h"
#include "platform/core/Log.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/package/ShellServices.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

// The price is held in two classes; the build stops if one is changed without the other.
static_assert(PaidSkip::kPrice == LevelRoot::kSkipPrice, "one skip price for the level");

namespace {

Clip* optOf(Clip& panel) {
  DisplayObject* opt = panel.find("opt");
  return opt ? opt->asClip() : nullptr;
}

DisplayObject* confirmButton(Clip& panel) {
  Clip* opt = optOf(panel);
  return opt ? opt->find("btnok") : nullptr;
}

void showCoins(Clip& panel, int coins) {
  // The cast gives null both for a missing part and for one that is not a text field, and the
  // panel is then left as it is.
  if (auto* total = dynamic_cast<TextField*>(panel.find("totalcoins"))) total->text = std::to_string(coins);
}

}  // namespace

void PaidSkip::attach(Clip& owner, std::function<bool()> solved, std::function<void()> confirmed) {
  // The owner must already be held by a shared_ptr, so this cannot be called from its constructor:
  // weak_from_this would be empty and the later calls would find no clip.
  owner_ = owner.weak_from_this();
  solved_ = std::move(solved);
  confirmed_ = std::move(confirmed);
  prerequisites_ =
      puzzles::FlagCondition::read(owner.params(), "skipPrerequisites", puzzles::describe(owner, "puzzle"));
  sound_ = puzzles::boolParam(owner, "skipSound", true);
  language_ = puzzles::boolParam(owner, "skipLanguage", true);
}

// Null once the clip is gone, so callers test the result. The lock ends with this call: use the
// pointer at once and do not store it.
Clip* PaidSkip::owner() const {
  auto held = owner_.lock();
  return held ? held->asClip() : nullptr;
}

bool PaidSkip::hasButton() const {
  Clip* clip = owner();
  return clip && clip->find("skip");
}

void PaidSkip::hide() {
  Clip* clip = owner();
  if (DisplayObject* skip = clip ? clip->find("skip") : nullptr) skip->visible = false;
}

void PaidSkip::setUp() {
  Clip* clip = owner();
  DisplayObject* skip = clip ? clip->find("skip") : nullptr;
  if (!skip) return;
  // Hidden first, so the early returns below, for no shell or unmet prerequisites, leave no button
  // showing.
  skip->visible = false;
  // Its frames are its captions, one per language: it stands on one, never plays through them.
  if (Clip* captions = skip->asClip()) captions->stop();
  ShellServices* shell = chrome::shellOf(*clip);
  if (!shell) return;
  if (Clip* captions = language_ ? skip->asClip() : nullptr) {
    int language = shell->langvar();
    // With 5 caption frames, language 3 shows frame 3, while 0 or 6 falls back to frame 1.
    captions->gotoAndStop(language >= 1 && language <= captions->totalFrames() ? language : 1);
  }
  if (!prerequisites_.allSet()) return;
  skip->visible = true;
  skip->buttonMode = true;
  // This skip belongs to its clip: the button's handler goes with it.
  skip->addListener(
      PointerKind::Click, kOpenKey, [this](PointerEvent&) { puzzle_Func(); }, *clip);
}

void PaidSkip::puzzle_Func() {
  Clip* clip = owner();
  if (!clip) return;
  LevelRoot* root = chrome::rootOf(*clip);
  ShellServices* shell = root ? root->theParent : nullptr;
  Clip* panel = root ? root->skippanel() : nullptr;
  if (!shell || !panel) return;
  const int coins = shell->coinPoint();
  showCoins(*panel, coins);
  panel->visible = true;
  root->armClose(*panel);
  // Whatever confirm an earlier opening left armed goes: only this clip's may fire.
  if (DisplayObject* ok = confirmButton(*panel)) ok->removeListener(PointerKind::Press, kConfirmKey);
  Clip* opt = optOf(*panel);
  if (!opt) return;
  // Exactly 25 coins are enough; 24 bring the earn offer.
  if (coins >= kPrice) {
    opt->gotoAndStop(1);
    if (DisplayObject* ok = confirmButton(*panel)) {
      ok->buttonMode = true;
      ok->removeListener(PointerKind::Press, kConfirmKey);
      // The panel can still be up after the puzzle clip is gone, and `this` goes with the clip.
      // The handler therefore tests the weak owner before it touches `this`, and cleans up through
      // the button alone. The button is held weakly too, since a strong pointer inside its own
      // listener would keep it alive.
      std::weak_ptr<DisplayObject> self = owner_;
      std::weak_ptr<DisplayObject> button = ok->weak_from_this();
      ok->addListener(PointerKind::Press, kConfirmKey, [self, button, this](PointerEvent&) {
        if (self.expired()) {
          // The puzzle's view was left: nothing to solve, nothing to charge.
          if (auto b = button.lock()) {
            b->removeListener(PointerKind::Press, kConfirmKey);
            LevelRoot* r = chrome::rootOf(*b);
            if (Clip* p = r ? r->skippanel() : nullptr) p->visible = false;
          }
          return;
        }
        skipok_btfun1();
      });
    }
  } else {
    offerEarn();
  }
}

void PaidSkip::offerEarn() {
  Clip* clip = owner();
  LevelRoot* root = clip ? chrome::rootOf(*clip) : nullptr;
  Clip* panel = root ? root->skippanel() : nullptr;
  if (!panel) return;
  // Taken off before `opt` moves to frame 2, so no confirm armed for the paying offer stays
  // behind.
  if (DisplayObject* ok = confirmButton(*panel)) ok->removeListener(PointerKind::Press, kConfirmKey);
  if (Clip* opt = optOf(*panel)) {
    opt->gotoAndStop(2);
    root->armEarn(*panel);
  }
}

void PaidSkip::putPanelAway() {
  Clip* clip = owner();
  LevelRoot* root = clip ? chrome::rootOf(*clip) : nullptr;
  if (Clip* panel = root ? root->skippanel() : nullptr) panel->visible = false;
}

void PaidSkip::skipok_btfun1() {
  Clip* clip = owner();
  if (!clip) return;
  LevelRoot* root = chrome::rootOf(*clip);
  Clip* panel = root ? root->skippanel() : nullptr;
  if (panel) {
    // Removed before anything is charged, so one opening of the panel gives one confirm;
    // puzzle_Func arms the next.
    if (DisplayObject* ok = confirmButton(*panel)) ok->removeListener(PointerKind::Press, kConfirmKey);
  }
  ShellServices* shell = root ? root->theParent : nullptr;
  // The clip may still exist yet be off the stage, or its puzzle may have been solved while the
  // panel was open. A missing solved_ callback counts as not solved.
  if (!shell || !puzzles::onStage(*clip) || (solved_ && solved_())) {
    log::debug(puzzles::describe(*clip, "puzzle") + ": skip confirm with nothing left to solve; no charge");
    putPanelAway();
    return;
  }
  if (shell->coinPoint() < kPrice) {
    // The coins were spent elsewhere since the panel opened: offer to earn, charge nothing.
    if (panel) showCoins(*panel, shell->coinPoint());
    offerEarn();
    return;
  }
  if (sound_) puzzles::playsound(*clip, "but2");
  hide();
  putPanelAway();
  // setCoinPoint takes the new total, not the price: 40 coins become 15.
  shell->setCoinPoint(shell->coinPoint() - kPrice);
  shell->Updatefun();
  shell->storeobject1();
  if (confirmed_) confirmed_();
}

}  // namespace keyhole
