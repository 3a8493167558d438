#pragma once
// Level 2's definition and its tables: item names, counted items, inspection views, the pick-up
// ranges, the close rules of inspection views and the view tables (what each room hides, what each
// close-up records and how its hint button shows), in the engine's shapes, and its own clips
// (Level02Clips.h). Pure data; the engine's game clip is built from the definition. The drop rules
// are in Level02DropRules.cpp.

#include <vector>

#include "engine/DropRules.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/ViewScripts.h"

namespace keyhole::level02 {

inline constexpr int kLevel = 2;
inline constexpr int kItems = 19;

// The whole level: the tables below, the drop chain, the views and the classes of its scene.
LevelDefinition definition();

// Level 2's drop rules in the order they are tested.
DropTable dropTable();

// Engine tables: level, state form, str_name (21 texts), checkArr and the inspection table.
LevelTables makeTables();

// StackedPickup ranges and CloseInnerRule rows, in table order.
NavigationTables navigationTables();

// "main1" to "main10", in order; rooms 6 to 10 only record themselves.
const std::vector<RoomEntry>& roomEntries();
// "zoom1" to "zoom42", in order.
const std::vector<CloseUpEntry>& closeUpEntries();
// "iner1" to "iner6", in order.
const std::vector<InspectionEntry>& inspectionEntries();

}  // namespace keyhole::level02
