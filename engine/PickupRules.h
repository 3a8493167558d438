#pragma once
// The tap handler's two level-table shapes, filled by each level and read by the Navigator:
// which item a collectible object gives (StackedPickup ranges) and which container leaves the
// inventory when its inspection view closes (CloseInnerRule). Plain data owned by the navigator.

#include <functional>
#include <string>
#include <vector>

namespace keyhole {

class GameClip;

// Objects `first` to `last` all give one item (a counted item); each keeps its own obj_taken flag.
struct StackedPickup {
  int first = 0;
  int last = 0;
  int item = 0;
  // A level's own check run right after a pick-up from this range (the object number is passed).
  std::function<void(GameClip&, int object)> after;

  bool holds(int object) const { return object >= first && object <= last; }
};

// Closing an inspection view while it examines `item` and every flag of `flags` is set: the item
// leaves the inventory (a container whose content was taken).
struct CloseInnerRule {
  int item = 0;
  std::vector<std::string> flags;
};

// The first range (in table order) that holds `object`, or null.
const StackedPickup* pickupRangeFor(const std::vector<StackedPickup>& ranges, int object);
// The item object K gives: its range's item, else K itself.
int itemForObject(const std::vector<StackedPickup>& ranges, int object);

}  // namespace keyhole
