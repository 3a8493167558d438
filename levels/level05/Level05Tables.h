#pragma once
// Level 5's definition and its tables: item names, counted items, inspection views, the pick-up
// ranges, the close rules of inspection views, the view tables, the starting stack of seeds and the
// seed goal, in the engine's shapes. Pure data; the engine's game clip is built from the
// definition. The drop rules are in Level05DropRules.cpp.

#include <vector>

#include "engine/DropRules.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/ViewScripts.h"

namespace keyhole::level05 {

inline constexpr int kLevel = 5;
inline constexpr int kCountedSlots = 51;  // checkArr indices 0 to 50
inline constexpr int kKnife = 7;
inline constexpr int kStatue = 14;
inline constexpr int kPumpkinStack = 15;
inline constexpr int kSeeds = 16;
inline constexpr int kStartSeeds = 20;
inline constexpr int kFirstSeedObject = 22;
inline constexpr int kLastSeedObject = 33;

// The whole level: the tables below, the drop chain, the views and the seed rules.
LevelDefinition definition();

// Level 5's drop rules in the order they are tested.
DropTable dropTable();

// Engine tables: level, state form, str_name (18 texts), checkArr and the inspection table.
LevelTables makeTables();

// StackedPickup ranges and CloseInnerRule rows, in table order.
NavigationTables navigationTables();

// "main1" to "main10", in order; rooms 4 to 10 only record themselves.
const std::vector<RoomEntry>& roomEntries();
// "zoom1" to "zoom42" without view 36 (whose label stands on frame 74 and keeps the hint button).
const std::vector<CloseUpEntry>& closeUpEntries();
// "iner1" to "iner10", in order.
const std::vector<InspectionEntry>& inspectionEntries();

}  // namespace keyhole::level05
