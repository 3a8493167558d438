#pragma once
// Level 1's definition and its tables: item names, counted items, inspection views, the pick-up
// ranges, the close rules of inspection views and the view tables (what each room hides, what each
// close-up records and how its hint button shows), in the engine's shapes, and its own clips
// (Level01Clips.h). Pure data; the engine's game clip is built from the definition. The drop rules
// are in Level01DropRules.cpp.

#include <vector>

#include "engine/DropRules.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/ViewScripts.h"

namespace keyhole::level01 {

inline constexpr int kLevel = 1;
inline constexpr int kCountedSlots = 51;  // checkArr indices 0 to 50

// The whole level: the tables below, the drop chain, the views and the classes of its scene.
LevelDefinition definition();

// Level 1's drop rules in the order they are tested.
DropTable dropTable();

// Engine tables: level, state form, str_name (30 texts), checkArr and the inspection table.
LevelTables makeTables();

// StackedPickup ranges and CloseInnerRule rows, in table order.
NavigationTables navigationTables();

// "main1" to "main10", in order; rooms 6 to 10 only record themselves.
const std::vector<RoomEntry>& roomEntries();
// "zoom1" to "zoom42", in order.
const std::vector<CloseUpEntry>& closeUpEntries();
// "iner1" to "iner13", in order.
const std::vector<InspectionEntry>& inspectionEntries();

}  // namespace keyhole::level01
