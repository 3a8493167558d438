#pragma once
// Level 4's definition and its tables: item names, counted items, inspection views, the pick-up
// ranges (six statues, ten seeds), the close rules of the five pumpkins and the view tables (what
// each room hides, what each close-up records and how its hint button shows), in the engine's
// shapes. Pure data; the engine's game clip is built from the definition. The drop rules are in
// Level04DropRules.cpp.

#include <vector>

#include "engine/DropRules.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/ViewScripts.h"

namespace keyhole::level04 {

inline constexpr int kLevel = 4;
inline constexpr int kSeeds = 12;        // the "Seeds" item
inline constexpr int kStatue = 11;       // the "Statue" item
inline constexpr int kSword = 4;         // the "Sward" item, cutting the five pumpkins
inline constexpr int kStartSeeds = 10;   // seeds in slot 1 on a new game
inline constexpr int kStackMarker = 40;  // obj_taken40 records the grant
inline constexpr int kFirstSeed = 17;    // object17 .. object26 are the seed objects
inline constexpr int kLastSeed = 26;

// The whole level: the tables below, the drop chain, the views and the classes of its scene.
LevelDefinition definition();

// Level 4's drop rules in the order they are tested.
DropTable dropTable();

// Engine tables: level, state form, str_name (12 items), checkArr and the inspection table.
LevelTables makeTables();

// StackedPickup ranges and CloseInnerRule rows, in table order.
NavigationTables navigationTables();

// "main1" to "main10", in order; rooms 4 to 10 only record themselves.
const std::vector<RoomEntry>& roomEntries();
// "zoom1" to "zoom42" but "zoom36" (frame 71, the jigsaw, whose entry leaves the hint button).
const std::vector<CloseUpEntry>& closeUpEntries();
// "iner1" to "iner8", in order.
const std::vector<InspectionEntry>& inspectionEntries();

}  // namespace keyhole::level04
