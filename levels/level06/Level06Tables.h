#pragma once
// Level 6's definition and its tables: item names, counted items, inspection views, the pick-up
// ranges, the close rules of the pumpkins' inspection views and the view tables (what each room
// hides, what each close-up records and how its hint button shows), in the engine's shapes, with
// the starting stack of seeds and the seed goal that starts the exit door. Pure data; the engine's
// game clip is built from the definition. The drop rules are in Level06DropRules.cpp.

#include <vector>

#include "engine/DropRows.h"
#include "engine/DropRules.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/ViewScripts.h"

namespace keyhole::level06 {

inline constexpr int kLevel = 6;
inline constexpr int kCountedSlots = 51;  // checkArr indices 0 to 50
inline constexpr int kSeedItem = 17;
inline constexpr int kSeedStart = 32;  // a new game's seeds
inline constexpr int kFirstSeed = 21;  // the seed objects 21 .. 30 open the exit door
inline constexpr int kLastSeed = 30;
inline constexpr int kSword = 5;

// The whole level: the tables below, the drop chain, the views and the classes of its scene.
LevelDefinition definition();

// Level 6's drop rules in the order they are tested.
DropTable dropTable();

// Engine tables: level, state form, str_name (19 texts), checkArr and the inspection table.
LevelTables makeTables();

// StackedPickup ranges and CloseInnerRule rows, in table order.
NavigationTables navigationTables();

// "main1" to "main10", "zoom1" to "zoom42" and "iner1" to "iner12", in order.
const std::vector<RoomEntry>& roomEntries();
const std::vector<CloseUpEntry>& closeUpEntries();
const std::vector<InspectionEntry>& inspectionEntries();

// The sword: one item for the seven pumpkins (obj_hit2, obj_hit3, obj_hit21 .. obj_hit25).
ReusableTool sword();

}  // namespace keyhole::level06
