#pragma once
// What a level hands its Navigator: the pick-up ranges and the close rules of inspection views, in
// table order. Plain data, built by the level's game clip in makeNavigator; the navigator owns it.

#include <vector>

#include "engine/PickupRules.h"

namespace keyhole {

struct NavigationTables {
  std::vector<StackedPickup> pickups;
  std::vector<CloseInnerRule> closeRules;
  // Off (the default): every close rule tests the item that was examined. On: each rule tests the
  // item the examined slot holds at its turn, so when a rule removes the examined item, the item
  // that closes up into its slot meets the later rules. Either way each item leaves at most once.
  bool closeRulesReadSlot = false;
};

}  // namespace keyhole
