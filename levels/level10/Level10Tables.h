#pragma once
// Level 10's definition and its tables: item names, counted items, inspection views, the pick-up
// ranges, the close rules of inspection views, the view tables (what each room hides, what each
// close-up records and how its hint button shows), the starting stack of seeds and the seed goal
// that starts the exit door in the pumpkin. Pure data; the engine's game clip is built from the
// definition. The drop rules are in Level10DropRules.cpp.

#include <vector>

#include "engine/DropRows.h"
#include "engine/DropRules.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/ViewScripts.h"

namespace keyhole::level10 {

inline constexpr int kLevel = 10;
inline constexpr int kCountedSlots = 51;  // checkArr indices 0 to 50
inline constexpr int kKey = 7;
inline constexpr int kKnife = 5;
inline constexpr int kHammer = 8;
inline constexpr int kEye = 9;
inline constexpr int kSward = 13;
inline constexpr int kPumpkin = 14;
inline constexpr int kLiquid = 16;  // the second "Magicliquid", from inside the first
inline constexpr int kBone = 17;
inline constexpr int kStone = 18;
inline constexpr int kWitchCap = 19;
inline constexpr int kSeeds = 20;
inline constexpr int kStartSeeds = 66;
inline constexpr int kFirstSeedObject = 27;  // the five seeds in the pumpkin
inline constexpr int kLastSeedObject = 31;
inline constexpr double kLiquidCheckMs = 1000;

// The whole level: the tables below, the drop chain, the views and the seed rules.
LevelDefinition definition();

// Level 10's drop rules in the order they are tested.
DropTable dropTable();

// Engine tables: level, state form, str_name (22 texts), checkArr and the inspection table.
LevelTables makeTables();

// StackedPickup ranges and CloseInnerRule rows, in table order.
NavigationTables navigationTables();

// "main1" to "main10", in order; rooms 5 to 10 only record themselves.
const std::vector<RoomEntry>& roomEntries();
// "zoom1" to "zoom42".
const std::vector<CloseUpEntry>& closeUpEntries();
// "iner1" to "iner10", in order.
const std::vector<InspectionEntry>& inspectionEntries();

// The hammer: one item for the four skulls (obj_hit21 .. obj_hit24).
ReusableTool hammer();

}  // namespace keyhole::level10
