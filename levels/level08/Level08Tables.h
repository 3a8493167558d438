#pragma once
// Level 8's definition and its tables: item names, counted items, inspection views, the pick-up
// ranges, the close rules of the inspection views and the view tables (what each room hides, what
// each close-up records and how its hint button shows), in the engine's shapes, with the starting
// stack of seeds and the seed goal that starts the exit door. Pure data; the engine's game clip is
// built from the definition. The drop rules are in Level08DropRules.cpp, the level's own clips in
// Level08Clips.h.

#include <vector>

#include "engine/DropRows.h"
#include "engine/DropRules.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/ViewScripts.h"

namespace keyhole::level08 {

inline constexpr int kLevel = 8;
inline constexpr int kCountedSlots = 51;  // checkArr indices 0 to 50
inline constexpr int kSeedItem = 22;
inline constexpr int kSeedStart = 50;  // a new game's seeds
inline constexpr int kFirstSeed = 30;  // the seed objects 30 .. 35 open the exit door
inline constexpr int kLastSeed = 35;
inline constexpr int kSward = 13;  // the tool that cuts the three pumpkins

// The whole level: the tables below, the drop chain, the views and the classes of its scene.
LevelDefinition definition();

// Level 8's drop rules in the order they are tested.
DropTable dropTable();

// Engine tables: level, state form, str_name (24 texts), checkArr and the inspection table.
LevelTables makeTables();

// StackedPickup ranges and CloseInnerRule rows, in table order.
NavigationTables navigationTables();

// "main1" to "main10"; rooms 5 to 10 only record themselves.
const std::vector<RoomEntry>& roomEntries();
// "zoom1" to "zoom42" without view 36 (whose label stands on frame 74 and keeps the hint button).
const std::vector<CloseUpEntry>& closeUpEntries();
// "iner1" to "iner11", in order.
const std::vector<InspectionEntry>& inspectionEntries();

// The Sward of the pumpkins: one item for the three cuts (obj_hit21 .. obj_hit23).
ReusableTool sward();

}  // namespace keyhole::level08
