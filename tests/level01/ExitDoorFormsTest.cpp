// The ExitDoor family in the forms the later levels place (level 1's finale plays in its own
// scripts): the own-test form guarded by a one-shot flag, blocking frames and restored slots.
// A small scene of level 1's classes: two doors, one on "main1" and one on "main2".

#include <string>

#include "level01/support/Level01Fixture.h"
#include "levelstate/Data.h"

namespace keyhole::level01 {
namespace {

const char* kScene = R"({
  "symbols": {
    "LevelRoot": { "class": "LevelRoot", "placements": [
      { "name": "gameMc", "symbol": "Game" },
      { "name": "hintpanel", "symbol": "Panel" }, { "name": "skippanel", "symbol": "Panel" } ] },
    "Panel": { "look": { "kind": "box", "w": 10, "h": 10 } },
    "Game": { "class": "Level01Game", "frames": 5,
      "labels": { "start": 1, "game": 2, "main1": 3, "main2": 4, "end": 5 },
      "placements": [
        { "name": "door", "symbol": "SeedDoor", "span": [3, 3],
          "params": { "goal": ["obj_taken1", "obj_taken2"], "oneShotFlag": "puzzlesolved20", "blockingFrames": [3, 4] } },
        { "name": "door", "symbol": "SocketDoor", "span": [4, 4],
          "params": { "goal": ["obj_hit9"], "slots": [3, 4] } } ] },
    "SeedDoor": { "class": "ExitDoor", "frames": 6, "look": { "kind": "box", "w": 100, "h": 100 } },
    "SocketDoor": { "class": "ExitDoor", "frames": 4, "placements": [
      { "name": "s1", "symbol": "Slot", "span": [1, 4] }, { "name": "s2", "symbol": "Slot", "span": [1, 4] } ] },
    "Slot": { "class": "PlainAnim", "frames": 3 }
  },
  "root": "LevelRoot"
})";

class ExitDoorForms : public Level01Test {
 protected:
  void SetUp() override {
    load(kScene, "exitdoor-forms.json");
    ASSERT_FALSE(HasFatalFailure());
  }
  void enter(const std::string& view) {
    game().gotoAndStop(view == "main1" ? "main2" : "main1");
    game().gotoAndStop(view);
  }
  Clip* door() const { return game().findPath("door") ? game().findPath("door")->asClip() : nullptr; }
  bool inputOn() const { return game().mouseChildren; }
};

TEST_F(ExitDoorForms, OwnTestWaitsForItsGoalThenPlaysOnceAndEnds) {
  Data::obj_taken[1] = true;
  enter("main1");
  ASSERT_NE(door(), nullptr);
  EXPECT_EQ(door()->currentFrame(), 1);
  EXPECT_FALSE(Data::puzzlesolved[20]);

  Data::obj_taken[2] = true;
  enter("main1");
  // The one-shot flag is written before the door plays, and its frames block input.
  EXPECT_TRUE(Data::puzzlesolved[20]);
  EXPECT_TRUE(stores_->open("escape1")->has("puzzlesolved20"));
  EXPECT_EQ(door()->currentFrame(), 2);
  loop_->runFrames(1);
  EXPECT_EQ(door()->currentFrame(), 3);
  EXPECT_FALSE(inputOn());
  loop_->runFrames(3);
  EXPECT_EQ(game().currentLabel(), "end");
  EXPECT_TRUE(inputOn());
}

TEST_F(ExitDoorForms, OwnTestWithItsFlagSetEndsAtOnce) {
  Data::puzzlesolved[20] = true;
  enter("main1");
  EXPECT_EQ(game().currentLabel(), "end");
}

TEST_F(ExitDoorForms, SlotsRestoreAndTheGoalEnds) {
  Data::obj_hit[4] = true;
  enter("main2");
  ASSERT_NE(door(), nullptr);
  EXPECT_EQ(door()->currentFrame(), 1);
  EXPECT_EQ(game().findPath("door.s1")->asClip()->currentFrame(), 1);
  EXPECT_EQ(game().findPath("door.s2")->asClip()->currentFrame(), 3);

  Data::obj_hit[9] = true;
  enter("main2");
  EXPECT_EQ(game().currentLabel(), "end");
}

}  // namespace
}  // namespace keyhole::level01
