#include "puzzles/DragJigsaw.h"

#include "engine/ViewNumber.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

puzzles::ParamKeys DragJigsaw::paramKeys() {
  using puzzles::ParamKind;
  // No lid and no prerequisites: the pieces are the whole puzzle.
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleSuccessParams())
      .with(puzzles::paidSkipParams())
      .key("pieces", ParamKind::Positive)
      .require("flag");
  return s;
}

void DragJigsaw::onCreated() {
  PuzzleClip::onCreated();
  pieces_ = puzzles::positiveParam(*this, "pieces");
  if (pieces_ == 0) pieces_ = static_cast<int>(puzzles::numberedParts(*this, "s").size());
}

DisplayObject* DragJigsaw::piece(int k) const {
  if (destroyed()) return nullptr;
  DisplayObject* p = find("s" + std::to_string(k));
  return p && !p->destroyed() ? p : nullptr;
}

DisplayObject* DragJigsaw::slot(int m) const {
  if (destroyed()) return nullptr;
  DisplayObject* s = find("ss" + std::to_string(m));
  return s && !s->destroyed() ? s : nullptr;
}

const DisplayObject& DragJigsaw::hitOf(const DisplayObject& p) const {
  // Every drop test uses the piece's small `hit`; a piece drawn without one tests its whole self.
  if (Container* c = const_cast<DisplayObject&>(p).asContainer()) {
    if (DisplayObject* hit = c->find("hit")) return *hit;
  }
  return p;
}

Point DragJigsaw::startOf(int k) const {
  return k >= 1 && k < static_cast<int>(starts_.size()) ? starts_[static_cast<std::size_t>(k)] : Point{};
}

void DragJigsaw::entrySteps() {
  dragging_ = 0;
  starts_.assign(static_cast<std::size_t>(pieces_ + 1), Point{});
  for (int k = 1; k <= pieces_; ++k) {
    if (DisplayObject* p = piece(k)) {
      starts_[static_cast<std::size_t>(k)] = {p->x, p->y};
    } else {
      log::warn(puzzles::describe(*this, "DragJigsaw") + ": no piece s" + std::to_string(k));
    }
    if (!slot(k)) log::warn(puzzles::describe(*this, "DragJigsaw") + ": no slot ss" + std::to_string(k));
  }
  for (const std::string& line : layoutFaults()) log::warn(puzzles::describe(*this, "DragJigsaw") + ": " + line);
}

void DragJigsaw::armParts() {
  for (int k = 1; k <= pieces_; ++k) {
    if (DisplayObject* p = piece(k)) {
      puzzles::armTap(*this, *p, PointerKind::Press, "itemfun1", [this, k] { itemfun1(k); });
    }
  }
  if (DisplayObject* reset = find("resetbt")) {
    puzzles::armTap(*this, *reset, PointerKind::Press, "resetfun1", [this] { resetfun1(); });
  }
}

void DragJigsaw::disarmParts() {
  for (int k = 1; k <= pieces_; ++k) puzzles::disarmTap(piece(k), PointerKind::Press, "itemfun1");
}

void DragJigsaw::itemfun1(int k) {
  DisplayObject* p = piece(k);
  // Without a stage no drop could ever end the drag: nothing starts.
  if (!p || dragging_ != 0 || solving() || !stage()) return;
  dragging_ = k;
  from_ = {p->x, p->y};
  raiseToTop(p);
  p->startDrag(true);
  listenForDrop();
}

void DragJigsaw::listenForDrop() {
  Stage* st = stage();
  if (!st) return;
  listeningOn_ = st;
  // Bound to this clip, which is held while they run (a drop may send the game clip to another view).
  st->addListener(
      PointerKind::Release, kDropKey, [this](PointerEvent&) { itemfuns2(); }, *this);
  // The stage ends a drag by itself when the pointer leaves it: the piece goes back.
  st->addLeaveListener(
      kDropKey,
      [this] {
        if (dragging_ != 0) resetfun();
      },
      *this);
}

void DragJigsaw::stopListening() {
  if (!listeningOn_) return;
  listeningOn_->removeListener(PointerKind::Release, kDropKey);
  listeningOn_->removeLeaveListener(kDropKey);
  listeningOn_ = nullptr;
}

void DragJigsaw::endDrag() {
  if (DisplayObject* p = piece(dragging_)) p->stopDrag();
  stopListening();
}

void DragJigsaw::onRemovedFromStage() {
  // Leaving the view mid-drag: the drag and the stage listeners go with the clip.
  if (dragging_ != 0) endDrag();
  dragging_ = 0;
  stopListening();
  PuzzleClip::onRemovedFromStage();
}

void DragJigsaw::itemfuns2() {
  const int k = dragging_;
  DisplayObject* p = piece(k);
  if (!p) {
    stopListening();
    dragging_ = 0;
    return;
  }
  const DisplayObject& hit = hitOf(*p);
  bool sentBack = false;
  for (int j = 1; j <= pieces_ && !sentBack; ++j) {
    DisplayObject* other = j == k ? nullptr : piece(j);
    if (other && other->visible && other->hitTestObject(hit)) {
      resetfun();
      sentBack = true;
    }
  }
  if (!sentBack) {
    bool snapped = false;
    for (int m = 1; m <= pieces_ && !snapped; ++m) {
      DisplayObject* s = slot(m);
      if (s && s->hitTestObject(hit)) {
        // Snap: the drag ends first so the stage does not move the piece again.
        endDrag();
        p->x = s->x;
        p->y = s->y;
        snapped = true;
      }
    }
    if (!snapped) resetfun();
  }
  dragging_ = 0;
  if (allPlaced()) {
    if (!solving() && !solved()) puzzleSuccess();
    return;
  }
  armParts();
}

bool DragJigsaw::allPlaced() const {
  if (pieces_ == 0) return false;
  for (int m = 1; m <= pieces_; ++m) {
    DisplayObject* s = slot(m);
    DisplayObject* p = piece(m);
    if (!s || !p || !s->hitTestObject(hitOf(*p))) return false;
  }
  return true;
}

void DragJigsaw::resetfun() {
  DisplayObject* p = piece(dragging_);
  endDrag();
  if (p) {
    p->visible = true;
    p->x = from_.x;
    p->y = from_.y;
  }
  dragging_ = 0;
}

void DragJigsaw::resetfun1() {
  if (dragging_ != 0) resetfun();
  for (int k = 1; k <= pieces_; ++k) {
    if (DisplayObject* p = piece(k)) {
      p->x = startOf(k).x;
      p->y = startOf(k).y;
    }
  }
}

std::vector<std::string> DragJigsaw::layoutFaults() {
  std::vector<std::string> faults;
  std::vector<Point> now(static_cast<std::size_t>(pieces_ + 1));
  for (int k = 1; k <= pieces_; ++k) {
    DisplayObject* p = piece(k);
    DisplayObject* s = slot(k);
    if (!p || !s) return faults;  // missing parts are reported on their own
    now[static_cast<std::size_t>(k)] = {p->x, p->y};
    p->x = s->x;
    p->y = s->y;
  }
  // Every piece on its own slot: each slot meets its piece's hit, and no piece meets another's.
  for (int m = 1; m <= pieces_; ++m) {
    const DisplayObject& hit = hitOf(*piece(m));
    if (!slot(m)->hitTestObject(hit))
      faults.push_back("slot ss" + std::to_string(m) + " does not meet the hit of s" + std::to_string(m));
    for (int k = 1; k <= pieces_; ++k) {
      if (k != m && piece(k)->hitTestObject(hit)) {
        faults.push_back("s" + std::to_string(k) + " on its slot meets the hit of s" + std::to_string(m) +
                         " on its slot: that correct drop would be sent back");
      }
    }
  }
  for (int k = 1; k <= pieces_; ++k) {
    piece(k)->x = now[static_cast<std::size_t>(k)].x;
    piece(k)->y = now[static_cast<std::size_t>(k)].y;
  }
  return faults;
}

}  // namespace keyhole
