/*
 * Finds an object's item by a linear search of the level's ranges: with 3 to 5 giving 9, object 4
 * gives 9 and object 6 gives 6.
 */
#include "engine/PickupRules.h"

namespace keyhole {

const StackedPickup* pickupRangeFor(const std::vector<StackedPickup>& ranges, int object) {
  for (const StackedPickup& r : ranges) {
    if (r.holds(object)) return &r;
  }
  return nullptr;
}

int itemForObject(const std::vector<StackedPickup>& ranges, int object) {
  const StackedPickup* r = pickupRangeFor(ranges, object);
  return r ? r->item : object;
}

}  // namespace keyhole
