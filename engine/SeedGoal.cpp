#include "engine/SeedGoal.h"

#include <algorithm>

#include "engine/GameClip.h"
#include "levelstate/Data.h"

namespace keyhole {

bool SeedGoal::isSeed(int object) const { return std::find(objects.begin(), objects.end(), object) != objects.end(); }

bool SeedGoal::reached() const {
  if (!active()) return false;
  return std::all_of(objects.begin(), objects.end(), [](int n) {
    return n >= Data::obj_taken.first() && n <= Data::obj_taken.last() && Data::obj_taken[n];
  });
}

bool SeedGoal::tryStart(GameClip& game) const {
  // Already under way (a second landing, a second tap): the door goes on as it is.
  if (Data::inputHeldOff() || !reached()) return false;
  DisplayObject* found = game.find(door);
  Clip* clip = found && found->onStage() ? found->asClip() : nullptr;
  if (!clip) return false;
  // Until the end routine nothing may leave this view: a closed view would take the door with it.
  // The hold comes first: a door that ends at once releases it in the end routine.
  Data::holdInputOff();
  clip->gotoAndPlay(2);
  return true;
}

}  // namespace keyhole
