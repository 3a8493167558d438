#pragma once
// What a level hands its Navigator: the pick-up ranges and the close rules of inspection views, in
// table order. Plain data, built by the level's game clip in makeNavigator; the navigator owns it.

#include <vector>

#include "engine/PickupRules.h"

namespace keyhole {

struct NavigationTables {
  std::vector<StackedPickup> pickups;
  std::vector<CloseInnerRule> closeRules;
};

}  // namespace keyhole
