#pragma once
// A small level for the engine's tests and benchmark: two rooms, three close-ups and one inspection
// view, with four items placed (a key, two coins that stack, a box holding a gem). The tables hold
// 30 item kinds so that the inventory can be filled; only the four are placed on the views.
// Built both as the package testlevel.khl and as a static library that tests link directly.
//
// Frames of its game clip: 1 "start", 2 "game", 3 "main1", 4 "main2", 5 "zoom1", 6 "zoom2",
// 7 "zoom3", 8 "iner1", 9 "iner2" (the note, item 8, examined), 10 "end". Objects: object1 key
// (main1), object3 box (main2), object5 and object6 coins (zoom1, zoom2), object4 gem (iner1),
// object29 and object30 marbles (zoom1, zoom2). Drop targets: zm1 door (main1, the key),
// zm2 coin slot (zoom3, one coin). Hints: main1, zoom1, iner1 and zoom3.
//
// Rules for the navigation and drop layers: objects 5 and 6 both give item 2 (coin, counted); the
// box (item 3) opens "iner1" and leaves the inventory once object 4 is taken; the key on zm1 fills
// obj_hit1 and plays the door from frame 2; a coin on zm2 fills obj_hit2.
//
// Slot groups: objects 29 (zoom1) and 30 (zoom2) give item 5 (marble, counted), which fills the two
// slots s1, s2 of the tray zm3 on main2 (obj_hit3, obj_hit4), one per release, checked at once;
// items 6 and 7 (red and blue gem, not placed) each fill their own socket v1, v2 of the stand zm4
// on zoom3 (obj_hit5, obj_hit6), checked 1000 ms after each fill; the complete stand goes to frame
// 2 and takes the note (item 8, not placed; examined in "iner2") out of the inventory.

#include <memory>
#include <string>

#include "engine/DropRules.h"
#include "engine/GameClip.h"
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
inline constexpr double kStandCheckMs = 1000;

LevelTables makeTables();
// The pick-up ranges and the close rule of the box's inspection view.
NavigationTables makeNavigationTables();
// The drop rules in the order they are tested.
DropTable makeDropTable();

// The level's game clip: its tables and view scripts on the engine.
class TestLevelGame : public GameClip {
 public:
  TestLevelGame();
  void onCreated() override;

 protected:
  std::unique_ptr<ViewNavigator> makeNavigator() override;
  std::unique_ptr<ItemDragger> makeDragger() override;

 private:
  void recordView(const std::string& label);
  void hideIf(const std::string& instance, bool condition);
  void showHintButton(bool show);
};

// The level's root built from its scene (the title frame has run). `sceneJson` is the scene file's
// text; `path` names it in errors.
std::shared_ptr<Clip> buildRoot(std::string_view sceneJson, const std::string& path);

#ifdef KEYHOLE_TESTLEVEL_SCENE
// Where the scene file lies in the source tree (tests and the benchmark read it from there).
inline constexpr const char* kScenePath = KEYHOLE_TESTLEVEL_SCENE;
#endif

}  // namespace keyhole::testlevel
