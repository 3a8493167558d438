/*
 * Lets the pointer carry a handle along one axis and tests where it is let go. Creation parses the
 * rules and the playable flags; a press adds move, release and leave listeners to the stage, moves
 * pass through the rules, and the release leads to the overlap test and the success. Release,
 * leaving pointer and removal from the stage all finish in endDrag, so the listeners and the drag
 * state are cleared together.
 */
#include "puzzles/DragSlider.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "puzzles/ClipParts.h"
#include "puzzles/RuleParams.h"

namespace keyhole {

puzzles::ParamKeys DragSlider::paramKeys() {
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams())
      .oneOf("axis", {"x", "y"})
      .key("band", nullptr)  // checked by the rules below
      .key("playable", puzzles::ParamKind::Flags)
      .require("band")
      .whole(puzzles::rulesCheck([](const nlohmann::json& p) { (void)puzzles::DragSliderRules::read(p); }));
  return s;
}

void DragSlider::onCreated() {
  PuzzleClip::onCreated();
  const std::string who = puzzles::describe(*this, "DragSlider");
  try {
    rules_ = puzzles::DragSliderRules::read(params());
  } catch (const std::invalid_argument& e) {
    // rules_ stays empty here, and armParts, itemfun1 and movefun each return early on that.
    log::warn(who + ": params " + e.what() + "; the slider takes no presses");
  }
  playable_ = puzzles::FlagCondition::read(params(), "playable", who);
}

void DragSlider::onRemovedFromStage() {
  endDrag();
  PuzzleClip::onRemovedFromStage();
}

DisplayObject* DragSlider::handle() const {
  DisplayObject* v = destroyed() ? nullptr : find("v1");
  return v && !v->destroyed() ? v : nullptr;
}

// The clip's name keeps sliders with different names apart on the shared stage. Adding and
// removing must build the same key.
std::string DragSlider::stageKey(const char* handler) const { return std::string(handler) + ":" + name(); }

void DragSlider::entrySteps() {
  if (playable_.allSet()) gotoAndStop(playingFrame());
}

void DragSlider::armParts() {
  DisplayObject* v = handle();
  if (!rules_) return;
  if (!v) {
    log::warn(puzzles::describe(*this, "DragSlider") + ": no handle v1");
    return;
  }
  puzzles::armTap(*this, *v, PointerKind::Press, "itemfun1", [this] { itemfun1(); });
}

void DragSlider::disarmParts() { puzzles::disarmTap(handle(), PointerKind::Press, "itemfun1"); }

void DragSlider::itemfun1() {
  DisplayObject* v = handle();
  Stage* st = stage();
  if (!rules_ || !v || !st || solving() || solved()) return;
  if (Container* p = v->parent()) p->raiseToTop(v);
  // A second press during a drag only raises the handle; the listeners are not added twice.
  if (dragging_) return;
  dragging_ = true;
  dragStage_ = st;
  // Bound to this clip: they go with it, and hold it while they run.
  st->addListener(
      PointerKind::Move, stageKey("movefun"), [this](PointerEvent& e) { movefun(e.stageX, e.stageY); }, *this);
  st->addListener(
      PointerKind::Release, stageKey("itemfuns2"), [this](PointerEvent&) { itemfuns2(); }, *this);
  // A pointer that leaves the stage brings no release: the drag ends untested.
  st->addLeaveListener(
      stageKey("leave"), [this] { endDrag(); }, *this);
}

void DragSlider::movefun(double stageX, double stageY) {
  DisplayObject* v = handle();
  if (!dragging_ || !rules_ || !v) return;
  // The band and the handle's place are in the clip's own coordinates, so the stage point is
  // converted before it is compared.
  const Point at = globalToLocal({stageX, stageY});
  if (rules_->axis() == puzzles::DragSliderRules::Axis::Y) {
    // With a band of [10, 200], a pointer at 250 leaves the handle where it stood rather than at
    // 200.
    v->y = rules_->follow(v->y, at.y);
  } else {
    v->x = rules_->follow(v->x, at.x);
  }
}

void DragSlider::endDrag() {
  // Uses the stage remembered at the press, not the current one, so the listeners come off where
  // they were added. Without a drag this does nothing, so it can be called at any time.
  if (dragStage_) {
    dragStage_->removeListener(PointerKind::Move, stageKey("movefun"));
    dragStage_->removeListener(PointerKind::Release, stageKey("itemfuns2"));
    dragStage_->removeLeaveListener(stageKey("leave"));
  }
  dragStage_ = nullptr;
  dragging_ = false;
}

void DragSlider::itemfuns2() {
  if (!dragging_) return;
  // The drag ends before the test, so no stage listener of this drag is left when the success
  // runs.
  endDrag();
  DisplayObject* v = handle();
  DisplayObject* hit = destroyed() ? nullptr : find("hitmc");
  if (!v || !hit) {
    if (!hit) log::warn(puzzles::describe(*this, "DragSlider") + ": no hit area hitmc");
    return;
  }
  if (v->hitTestObject(*hit)) successfun();
}

void DragSlider::successfun() {
  // Prerequisites count at the release: without them an overlap solves nothing, and the handle
  // stays where it was dropped.
  if (solving() || solved() || !prerequisites_.allSet()) return;
  puzzleSuccess();
}

}  // namespace keyhole
