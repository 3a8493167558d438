#pragma once
// Level 9's definition and its tables: item names, counted items, inspection views, the pick-up
// ranges (with the seed pairs of the pumpkin board), the close rule of the envelope's inspection
// view, the view tables, the starting stack of seeds and the seed goal that starts the exit door,
// in the engine's shapes. Pure data; the engine's game clip is built from the definition. The drop
// rules are in Level09DropRules.cpp.

#include <vector>

#include "engine/DropRows.h"
#include "engine/DropRules.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "engine/ViewScripts.h"

namespace keyhole::level09 {

inline constexpr int kLevel = 9;
inline constexpr int kItems = 25;  // str_name entries 0 to 25 (0 and 25 are empty texts)
inline constexpr int kHammer = 9;
inline constexpr int kSeedItem = 24;
inline constexpr int kSeedStart = 56;   // a new game's seeds
inline constexpr int kSeedMarker = 43;  // obj_taken43: no object of the level uses it
inline constexpr int kFirstSeed = 33;   // the seed objects 33 .. 42 open the exit door
inline constexpr int kLastSeed = 42;
inline constexpr int kPairs = 5;  // seed-pair clips puzz.v1 .. puzz.v5
inline constexpr int kPairEndFrame = 9;

// The whole level: the tables below, the drop chain, the views and the seed rules.
LevelDefinition definition();

// Level 9's drop rules in the order they are tested.
DropTable dropTable();

// Engine tables: level, state form, str_name (26 texts), checkArr and the inspection table.
LevelTables makeTables();

// StackedPickup ranges and the CloseInnerRule row, in table order.
NavigationTables navigationTables();

// "main1" to "main10", in order; rooms 5 to 10 only record themselves.
const std::vector<RoomEntry>& roomEntries();
// The close-ups with content, "zoom1" to "zoom36" (the level leaves "zoom37" to "zoom39" unbuilt);
// "zoom40" to "zoom42" stand on frames 73 to 75 and are view steps of their own.
const std::vector<CloseUpEntry>& closeUpEntries();
// "iner1" to "iner7" (frames 58 to 62, 65 and 66).
const std::vector<InspectionEntry>& inspectionEntries();

// The hammer: one item for the two wall targets zm2 and zm3.
ReusableTool hammer();

// The seed-pair display of a seed pick-up of `object` (its flag already set): every pair clip of
// the pumpkin board shown whose two seeds were both taken before this pick-up goes to its end
// look. Nothing when the board is not on the view shown.
void showEmptiedPairs(GameClip& game, int object);

// Frame 66 ("iner7"): the pumpkin board shows exactly the pumpkins picked up (objects 15 to 19).
void showPickedPumpkins(GameClip& game);

}  // namespace keyhole::level09
