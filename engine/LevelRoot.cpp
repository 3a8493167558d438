#include "engine/LevelRoot.h"

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/package/ShellServices.h"

namespace keyhole {

namespace {

void hide(DisplayObject* o) {
  if (o) o->visible = false;
}

// A hidden panel's pay choice stands still until the panel opens on one of its two frames; left
// playing, it would swap its two buttons every tick while nobody sees them.
void stopChoice(Clip* panel) {
  DisplayObject* opt = panel ? panel->find("opt") : nullptr;
  if (Clip* choice = opt ? opt->asClip() : nullptr) choice->stop();
}

}  // namespace

void LevelRoot::onCreated() {
  // Every load starts the level state afresh in the level's own form, before the title frame runs.
  GameClip* game = gameMc();
  Data::configure(game ? game->tables().variant : DataVariant::A);
  addFrameScript(1, [this] { firstFrame(); });
}

void LevelRoot::firstFrame() {
  stop();
  listening_ = true;
  hide(skippanel());
  hide(hintpanel());
  stopChoice(skippanel());
  stopChoice(hintpanel());
}

void LevelRoot::onAddedToStage() { onAdded(); }

void LevelRoot::onAdded() {
  if (!listening_) return;
  listening_ = false;
  theParent = findShell(this);
  if (theParent) hide(theParent->LoaderAnim());
}

GameClip* LevelRoot::gameMc() const { return dynamic_cast<GameClip*>(find("gameMc")); }

Clip* LevelRoot::hintpanel() const {
  DisplayObject* o = find("hintpanel");
  return o ? o->asClip() : nullptr;
}

Clip* LevelRoot::skippanel() const {
  DisplayObject* o = find("skippanel");
  return o ? o->asClip() : nullptr;
}

void LevelRoot::skippanelclose_btfun1() {
  hide(skippanel());
  hide(hintpanel());
}

void LevelRoot::btnearn_btfun1() {
  hide(hintpanel());
  hide(skippanel());
  if (theParent) theParent->purchaseEarn();
}

void LevelRoot::armClose(Clip& panel) {
  DisplayObject* close = panel.find("close_bt");
  if (!close) return;
  close->buttonMode = true;
  close->addListener(
      PointerKind::Release, "skippanelclose_btfun1", [this](PointerEvent&) { skippanelclose_btfun1(); }, *this);
}

void LevelRoot::armEarn(Clip& panel) {
  DisplayObject* opt = panel.find("opt");
  DisplayObject* earn = opt && opt->asContainer() ? opt->asContainer()->find("btnearn") : nullptr;
  if (!earn) return;
  earn->buttonMode = true;
  earn->addListener(
      PointerKind::Press, "btnearn_btfun1", [this](PointerEvent&) { btnearn_btfun1(); }, *this);
}

}  // namespace keyhole
