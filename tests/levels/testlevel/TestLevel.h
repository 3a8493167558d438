#pragma once
// A small level for the engine's tests and benchmark, and a playable showcase of the engine and the
// scene and puzzle clips: three rooms, eight close-ups and three inspection views. The tables hold 30
// item kinds so that the inventory can be filled; items 1 to 8 are placed on the views.
// Built as the package testlevel.khl, as the same package playing level 10 (the shell hosts it in
// play scripts) and as a static library that tests link directly.
//
// Frames of its game clip: 1 "start" (the title, with the chrome clips: a language caption, the
// site, social and walkthrough links), 2 "game", 3 "main1", 4 "main2", 5 "zoom1", 6 "zoom2",
// 7 "zoom3", 8 "iner1", 9 "iner2" (the note, item 8, examined), 10 "main3" (the hall, behind the
// door), 11 "zoom4" (the wheel lock), 12 "zoom5" (the tile panel), 13 "zoom6" (the knocker),
// 14 "zoom7" (the coloured lights), 15 "zoom8" (the sliding board), 16 "iner3" (the colour card,
// item 9, examined), 17 "zoom9" (the later families), 18 "zoom10" (the workbench), 19 "end". The
// content may add views before "end".
//
// The hall (main3): the cabinet (an opener, open20) holds object20, the red gem; the shelf (an
// object holder) holds object21, the blue gem, and shows itself emptied once it is taken; a clock
// (a cursor clip) ticks; a lamp (a one-shot animation, spare flag puzzlesolved21) lights once the
// lock is solved; the "where?" button (a hotspot reveal) flashes the highlights (plain
// animations) of the hall's hotspots; the pedestal zm20 (a socket, obj_hit20) takes the gem once
// the stand zm4 is lit and starts the exit gate zm21 (an exit door, goal obj_hit20), which ends the
// level. The lock (zoom4, a wheel lock, puzzlesolved20, combination 3 2 4, given by the scrap in
// the drawer) can be skipped for coins and reveals object22, the note. Objects: object1 key
// (main1), object3 box (main2), object5 and object6 coins (zoom1, zoom2), object4 gem (iner1),
// object29 and object30 marbles (zoom1, zoom2). Drop targets: zm1 door (main1, the key),
// zm2 coin slot (zoom3, one coin), zm20 pedestal (main3, the gem). Hints: main1, zoom1, iner1,
// zoom3 and zoom4.
//
// Rules for the navigation and drop layers: objects 5 and 6 both give item 2 (coin, counted); the
// box (item 3) opens "iner1" and leaves the inventory once object 4 is taken; the key on zm1 fills
// obj_hit1 and plays the door from frame 2 (its open frame holds the way to main3); a coin on zm2
// fills obj_hit2; the gem on zm20 fills obj_hit20 once obj_hit5 and obj_hit6 are set.
//
// Slot groups: objects 29 (zoom1) and 30 (zoom2) give item 5 (marble, counted), which fills the two
// slots s1, s2 of the tray zm3 on main2 (obj_hit3, obj_hit4), one per release, checked at once;
// items 6 and 7 (red and blue gem, objects 20 and 21 in the hall) each fill their own socket v1, v2
// of the stand zm4 on zoom3 (obj_hit5, obj_hit6), checked 1000 ms after each fill; the complete
// stand goes to frame 2 and takes the note (item 8, object22 behind the lock; examined in "iner2")
// out of the inventory.
//
// The puzzle families' showcase, off the way to the end: the tile panel (zoom5 from main1, a tile
// cycler, puzzlesolved22, pattern 4 2 5 3 painted above its tiles) reveals object23, the colour
// card (item 9), whose inspection view "iner3" shows the order green, red, yellow, blue and sets
// Clue2_saw. The knocker (zoom6 from main2, a step-table tap sequence with a meter,
// puzzlesolved23, B A C C A from its plaque) reveals object24, the brass knob (item 10). The
// coloured lights (zoom7 from main3, an in-order tap sequence over lit tiles, puzzlesolved24,
// guarded by Clue2_saw, uses up the card) reveal object25, the iron knob (item 11). The two knobs
// fill the sockets v1, v2 of the sliding board zm22 (zoom8 from main2; obj_hit21, obj_hit22,
// checked 100 ms after each fill), which then shows its five-node board (puzzlesolved25: 1 2 3
// along the top row) and, solved, reveals object26, the medal (item 12).
//
// The workbench (zoom10 from main1): the hammer (object27, item 13) is a reusable tool on the two
// planks zm30, zm31 (obj_hit30, obj_hit31) and leaves the inventory once both are loose. Objects
// 31 (on the bench) and 32 (on main1) give item 14 (seeds, counted); once both are taken the seed
// goal plays the bench's exit door `door` (an exit door, goal obj_taken31 and obj_taken32), which
// also ends the level. The starting stack and the other forms are for tests to switch on.

#include <memory>
#include <string>

#include "engine/DropRules.h"
#include "engine/GameClip.h"
#include "engine/LevelDefinition.h"
#include "engine/LevelTables.h"
#include "engine/NavigationTables.h"
#include "platform/timeline/ClassRegistry.h"

namespace keyhole::testlevel {

inline constexpr int kLevel = 99;
inline constexpr int kItemKinds = 30;
inline constexpr int kKey = 1;
inline constexpr int kCoin = 2;
inline constexpr int kBox = 3;
inline constexpr int kGem = 4;
inline constexpr int kMarble = 5;
inline constexpr int kRedGem = 6;
inline constexpr int kBlueGem = 7;
inline constexpr int kNote = 8;
inline constexpr int kCard = 9;
inline constexpr int kBrassKnob = 10;
inline constexpr int kIronKnob = 11;
inline constexpr int kMedal = 12;
inline constexpr int kHammer = 13;
inline constexpr int kSeeds = 14;
inline constexpr int kHammerObject = 27;
inline constexpr int kBenchSeedObject = 31;  // on the workbench, where the door stands
inline constexpr int kHallSeedObject = 32;   // on main1, without a door
inline constexpr double kStandCheckMs = 1000;
inline constexpr int kRedGemObject = 20;
inline constexpr int kBlueGemObject = 21;
inline constexpr int kNoteObject = 22;
inline constexpr int kLockFlag = 20;     // puzzlesolved20
inline constexpr int kCabinetFlag = 20;  // open20
inline constexpr int kLampFlag = 21;     // puzzlesolved21, the lamp's spare flag
inline constexpr int kCardObject = 23;   // the showcase's revealed objects, 23 .. 26
inline constexpr int kBrassKnobObject = 24;
inline constexpr int kIronKnobObject = 25;
inline constexpr int kMedalObject = 26;
inline constexpr int kCardClue = 2;          // Clue2_saw: the colour card was examined
inline constexpr int kBoardSocketFlag = 21;  // obj_hit21, obj_hit22: the board's knob sockets
inline constexpr double kBoardCheckMs = 100;

LevelTables makeTables();
// The pick-up ranges and the close rule of the box's inspection view.
NavigationTables makeNavigationTables();
// The drop rules in the order they are tested.
DropTable makeDropTable();

// The whole level: the tables above, its views and the classes of its scene (the game clip
// "TestLevelGame" is the engine's, made from this definition).
LevelDefinition definition();

// The level's root built from its scene (the title frame has run). `sceneJson` is the scene file's
// text; `path` names it in errors.
std::shared_ptr<Clip> buildRoot(std::string_view sceneJson, const std::string& path);
// The same with another definition (a test's variant of this one).
std::shared_ptr<Clip> buildRoot(LevelDefinition definition, std::string_view sceneJson, const std::string& path);

#ifdef KEYHOLE_TESTLEVEL_SCENE
// Where the scene file lies in the source tree (tests and the benchmark read it from there).
inline constexpr const char* kScenePath = KEYHOLE_TESTLEVEL_SCENE;
#endif

}  // namespace keyhole::testlevel
