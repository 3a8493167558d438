// The hint of the view on screen: free with a hint point, 15 coins through the root's hint panel,
// and free again once bought (all views of one number share the purchase `zoomhint<N>`).

#include <algorithm>

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "engine/ViewNumber.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/package/ShellServices.h"

namespace keyhole {

namespace {

std::string hintFlag(int n) { return "zoomhint" + std::to_string(n); }

// Whether the view has a hint to show (and so something worth paying for).
bool hasHint(const Clip* box, const std::string& label, int n) {
  return box && !label.empty() && box->hasLabel(label) && Data::zoomhint.has(n);
}

}  // namespace

void GameClip::showHint(const std::string& label) {
  Clip* box = childClip("hintbox");
  if (!box) return;
  box->gotoAndStop(label);
  box->visible = true;
}

void GameClip::armHintClose() {
  Clip* box = childClip("hintbox");
  DisplayObject* clo = box ? box->find("clo") : nullptr;
  if (!clo) return;
  clo->buttonMode = true;
  clo->addListener(
      PointerKind::Click, "movefun39", [this](PointerEvent&) { movefun39(); }, *this);
}

void GameClip::hintviewfun() {
  fullName_ = currentLabel();
  lastName_ = viewNumber(fullName_);
  ShellServices* shell = theParent();
  if (!shell) return;
  if (!hasHint(childClip("hintbox"), fullName_, lastName_)) {
    // Nothing to show, so nothing is offered or charged.
    log::debug(name() + ": view " + fullName_ + " has no hint");
    return;
  }
  if (shell->hintPoint() >= 1) {
    showHint(fullName_);
    playsound("but2");
    if (!Data::zoomhint[lastName_]) shell->setHintPoint(shell->hintPoint() - 1);
    shell->Updatefun();
    shell->storeobject1();
    writeFlag(hintFlag(lastName_));
  } else if (!Data::zoomhint[lastName_]) {
    offerHint();
  } else {
    playsound("but2");
    showHint(fullName_);
  }
  armHintClose();
}

// Opens the root's hint panel: the buy button with enough coins, else the earn button.
void GameClip::offerHint() {
  ShellServices* shell = theParent();
  LevelRoot* r = root();
  Clip* panel = r ? r->hintpanel() : nullptr;
  if (!shell || !panel) return;
  int coins = shell->coinPoint();
  if (auto* total = dynamic_cast<TextField*>(panel->find("totalcoins"))) total->text = std::to_string(coins);
  DisplayObject* optObject = panel->find("opt");
  Clip* opt = optObject ? optObject->asClip() : nullptr;
  if (opt) {
    if (coins >= kHintPrice) {
      opt->gotoAndStop(1);
      if (DisplayObject* ok = opt->find("btnok")) {
        ok->buttonMode = true;
        ok->addListener(
            PointerKind::Press, "hintok_btfun1", [this](PointerEvent&) { hintok_btfun1(); }, *this);
      }
    } else {
      opt->gotoAndStop(2);
      r->armEarn(*panel);
    }
  }
  r->armClose(*panel);
  panel->visible = true;
}

// The buy button. It looks at the balance and the purchase again: a hint already owned is shown
// free, too few coins bring back the earn button, and coins never go below zero.
void GameClip::hintok_btfun1() {
  ShellServices* shell = theParent();
  LevelRoot* r = root();
  if (!shell || !r) return;
  Clip* panel = r->hintpanel();
  const std::string label = fullName_;
  const int n = lastName_;
  if (!hasHint(childClip("hintbox"), label, n)) {
    if (panel) panel->visible = false;
    return;
  }
  if (Data::zoomhint[n]) {
    if (panel) panel->visible = false;
    playsound("but2");
    showHint(label);
    armHintClose();
    return;
  }
  if (shell->coinPoint() < kHintPrice) {
    offerHint();
    return;
  }
  writeFlag(hintFlag(n));
  playsound("but2");
  if (panel) panel->visible = false;
  shell->setCoinPoint(std::max(0, shell->coinPoint() - kHintPrice));
  shell->Updatefun();
  shell->storeobject1();
  showHint(label);
  armHintClose();
}

void GameClip::movefun39() {
  if (Clip* box = childClip("hintbox")) box->visible = false;
}

}  // namespace keyhole
