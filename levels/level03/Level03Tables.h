#pragma once
// Level 3's definition and its tables: item names, counted items, inspection views, the pick-up
// ranges, the close rules of inspection views and the view tables (what each room hides, what each
// close-up records and how its hint button shows), in the engine's shapes. Pure data; the engine's
// game clip is built from the definition. The drop rules are in Level03DropRules.cpp, its one clip
// of its own in Level03Clips.h.

#include <vector>

#include "engine/DropRules.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/ViewScripts.h"

namespace keyhole::level03 {

inline constexpr int kLevel = 3;

// Item ids the drop chain and the tests name.
inline constexpr int kBanana = 1;
inline constexpr int kSkull = 3;
inline constexpr int kHammer = 4;
inline constexpr int kSword = 6;
inline constexpr int kSeeds = 16;
inline constexpr int kButton = 17;
inline constexpr int kEndSkull = 18;
inline constexpr int kFirstBone = 20;  // the bones are items 20 to 23, one per slot of zm11

// The whole level: the tables below, the drop chain, the views and the classes of its scene.
LevelDefinition definition();

// Level 3's drop rules in the order they are tested.
DropTable dropTable();

// Engine tables: level, state form, str_name (25 texts), checkArr and the inspection table.
LevelTables makeTables();

// StackedPickup ranges and CloseInnerRule rows, in table order.
NavigationTables navigationTables();

// "main1" to "main10", in order; rooms 5 to 10 only record themselves.
const std::vector<RoomEntry>& roomEntries();
// "zoom1" to "zoom42", in order.
const std::vector<CloseUpEntry>& closeUpEntries();
// "iner1" to "iner13", in order.
const std::vector<InspectionEntry>& inspectionEntries();

}  // namespace keyhole::level03
