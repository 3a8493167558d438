#pragma once
// Level 7's definition and its tables: item names, counted items, inspection views, the pick-up
// ranges, the close rules of the clue note and the four pumpkins, and the view tables (what each
// room hides, what each close-up records and how its hint button shows), in the engine's shapes,
// with the starting stack of seeds. Level 7 has no seed goal: it ends through the bone sockets of
// close-up 30 and the end clip of the fourth room. Pure data; the engine's game clip is built from
// the definition. The drop rules (with the groups checked a second after a release) are in
// Level07DropRules.cpp.

#include <vector>

#include "engine/DropRows.h"
#include "engine/DropRules.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/ViewScripts.h"

namespace keyhole::level07 {

inline constexpr int kLevel = 7;
inline constexpr int kCountedSlots = 51;  // checkArr indices 0 to 50
inline constexpr int kHorn = 3;
inline constexpr int kNoteClue = 7;  // dropped on zm4 in "iner3"
inline constexpr int kMagicLiquid = 8;
inline constexpr int kSkull = 14;
inline constexpr int kAnt = 15;
inline constexpr int kEye = 16;
inline constexpr int kSeeds = 17;
inline constexpr int kSeedStart = 42;  // a new game's seeds
inline constexpr int kBone = 18;
// From every release of a skull, an ant or the magic liquid to the check of its group.
inline constexpr double kGroupCheckMs = 1000;

// The whole level: the tables below, the drop chain, the views and the classes of its scene.
LevelDefinition definition();

// Level 7's drop rules in the order they are tested.
DropTable dropTable();

// Engine tables: level, state form, str_name (20 texts), checkArr and the inspection table.
LevelTables makeTables();

// StackedPickup ranges and CloseInnerRule rows, in table order.
NavigationTables navigationTables();

// "main1" to "main10", "zoom1" to "zoom42" (view 36 on frame 74) and "iner1" to "iner10".
const std::vector<RoomEntry>& roomEntries();
const std::vector<CloseUpEntry>& closeUpEntries();
const std::vector<InspectionEntry>& inspectionEntries();

// The magic liquid: one item for the five slots of zm11 (obj_hit11 .. obj_hit15).
ReusableTool magicLiquid();

}  // namespace keyhole::level07
