/*
 * Restores scenery that holds collectible parts: frame 1 hides what was already taken and, when
 * nothing is left, jumps to the last frame if that is an emptied look.
 */
#include "puzzles/ObjectHolder.h"

#include "engine/ViewNumber.h"
#include "levelstate/Data.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void ObjectHolder::onCreated() {
  objects_ = paramInts("objects");
  if (objects_.empty()) {
    for (DisplayObject* object : puzzles::numberedParts(*this, "object"))
      objects_.push_back(numberAfter(object->name(), "object"));
  }
  // A one-frame clip has no separate emptied look, so the setting is dropped and frame 1 keeps its
  // own script.
  emptied_ = puzzles::boolParam(*this, "emptied", false) && totalFrames() > 1;
  addFrameScript(1, [this] { firstFrame(); });
  if (emptied_) addFrameScript(totalFrames(), [this] { emptiedFrame(); });
}

bool ObjectHolder::allTaken() const {
  // Without this test an empty list would fall through the loop and count as all taken.
  if (objects_.empty()) return false;
  for (int n : objects_) {
    if (!Data::obj_taken.has(n) || !Data::obj_taken[n]) return false;
  }
  return true;
}

void ObjectHolder::firstFrame() {
  stop();
  Data::enabletrue();
  puzzles::hideTakenObjects(*this);
  if (emptied_ && allTaken()) gotoAndStop(totalFrames());
}

void ObjectHolder::showEmptied() {
  if (emptied_) gotoAndStop(totalFrames());
}

void ObjectHolder::emptiedFrame() {
  stop();
  Data::enabletrue();
}

puzzles::ParamKeys ObjectHolder::paramKeys() {
  puzzles::ParamKeys s;
  s.key("emptied", puzzles::ParamKind::Bool).key("objects", puzzles::ParamKind::ObjTakens);
  return s;
}

}  // namespace keyhole
