// Level 6's views and scene clips on its scene, with no shell: the attic's and cellar's rules,
// which end the room's set-up at a hotspot of another room; the library's hotspot reveal, which
// flashes the stand drawer's highlight only once both diamonds sit; the openers of the attic's
// close-ups (two that always start closed, one that stays open); puzzle 3's display in the cellar;
// the exit door, which the tenth seed starts only on its own view; and the diamond display beside
// the desk lock.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/GameClip.h"
#include "level06/Level06Fixture.h"
#include "levels/level06/Level06Tables.h"
#include "levelstate/Data.h"
#include "platform/display/Clip.h"
#include "puzzles/HotspotReveal.h"
#include "puzzles/LevelPackage.h"
#include "puzzles/OpenerClip.h"

namespace keyhole::level06 {
namespace {

class Level06Views : public Level06Test {
 protected:
  void SetUp() override { startNewGame(); }

  void setFlags(const std::vector<std::string>& flags) {
    for (const std::string& f : flags) game().writeFlag(f);
  }
  void clearFlags(const std::vector<std::string>& flags) {
    for (const std::string& f : flags) Data::setFlag(f, false);
  }
};

// --- rooms 4 and 5 ---

struct AtticRow {
  std::vector<std::string> flags;
  bool trunk, window, clock;  // zoom17, zoom25, zoom31 shown
};

TEST_F(Level06Views, TheAtticHidesItsSpentSpotsUntilARuleNamesASpotOfAnotherRoom) {
  const std::vector<AtticRow> rows{
      {{}, true, true, true},
      {{"obj_taken8"}, true, true, false},
      {{"obj_taken8", "obj_taken6", "obj_taken29"}, false, false, false},
      // obj_taken14 hides zoom20, which stands in the study: nothing after it is hidden.
      {{"obj_taken14", "obj_taken8", "obj_taken6"}, true, true, true},
      // puzzlesolved4 names zoom4 (the library): obj_taken8 before it still hides the clock.
      {{"obj_taken8", "puzzlesolved4", "obj_taken6"}, true, true, false},
      // obj_taken7 names zoom9, after the trunk's rule and before the window's.
      {{"obj_taken6", "obj_taken7", "obj_taken29"}, false, true, true},
  };
  const std::vector<std::string> all{"obj_taken8",  "obj_taken6",    "obj_taken29",
                                     "obj_taken14", "puzzlesolved4", "obj_taken7"};
  for (const AtticRow& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.flags));
    clearFlags(all);
    setFlags(row.flags);
    revisit("main4");
    EXPECT_EQ(Data::currentlabel, "main4") << "the room records itself before its rules";
    EXPECT_EQ(shown("zoom17"), row.trunk);
    EXPECT_EQ(shown("zom17"), row.trunk);
    EXPECT_EQ(shown("zoom25"), row.window);
    EXPECT_EQ(shown("zoom31"), row.clock);
    EXPECT_TRUE(shown("main3") && shown("main5"));
  }
}

TEST_F(Level06Views, TheCellarRecordsItselfAndShowsPuzzleThreesPanelOnceSolved) {
  revisit("main5");
  EXPECT_EQ(Data::currentlabel, "main5");
  ASSERT_NE(part("paneltwin"), nullptr);
  EXPECT_EQ(part("paneltwin")->currentFrame(), 1);
  EXPECT_TRUE(shown("paneltwin.s13"));

  setFlags({"puzzlesolved3", "puzzlesolved12"});  // puzzlesolved12 names zoom18, absent here
  revisit("main5");
  EXPECT_EQ(Data::currentlabel, "main5");
  EXPECT_EQ(part("paneltwin")->currentFrame(), 2);
  EXPECT_TRUE(shown("paneltwin.object2")) << "the skull can be taken here too";

  setFlags({"obj_taken2"});
  revisit("main5");
  EXPECT_FALSE(shown("paneltwin.object2"));
  EXPECT_TRUE(shown("main4") && shown("main1"));
}

// --- the library's hotspot reveal ---

TEST_F(Level06Views, TheLibraryRevealFlashesTheDrawerHighlightOnlyOnceBothDiamondsSit) {
  struct Row {
    std::vector<std::string> flags;
    bool drawerFlashes;
  };
  const std::vector<Row> rows{
      {{}, false}, {{"obj_hit15"}, false}, {{"obj_hit16"}, false}, {{"obj_hit15", "obj_hit16"}, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.flags));
    clearFlags({"obj_hit15", "obj_hit16"});
    setFlags(row.flags);
    revisit("main2");
    auto* reveal = part<HotspotReveal>("reveal2");
    ASSERT_NE(reveal, nullptr);
    reveal->revealFun();
    frames(3);
    EXPECT_TRUE(Data::open[37]);
    EXPECT_GT(part("zom4")->currentFrame(), 1) << "the painting's highlight always flashes";
    EXPECT_EQ(part("zom23")->currentFrame() > 1, row.drawerFlashes);
    wait(500);
  }
}

// --- the attic's openers ---

TEST_F(Level06Views, TheTrunkAndTheWindowStartClosedOnEveryVisitAndTheClockStaysOpen) {
  struct Row {
    std::string view;
    std::string opener;
    int flag;
    int last;
    bool staysOpen;
  };
  const std::vector<Row> rows{
      {"zoom17", "opener1", 1, 12, false}, {"zoom25", "opener2", 2, 6, false}, {"zoom31", "opener7", 7, 6, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.opener);
    revisit(row.view);
    auto* opener = part<OpenerClip>(row.opener);
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->currentFrame(), 1);
    opener->movefun(row.flag);
    EXPECT_TRUE(Data::open[row.flag]);
    EXPECT_EQ(stored("open" + std::to_string(row.flag)), Value(true));
    wait(1000);
    EXPECT_EQ(opener->currentFrame(), row.last);
    EXPECT_TRUE(inputOn());

    revisit(row.view);
    opener = part<OpenerClip>(row.opener);
    EXPECT_EQ(opener->currentFrame(), row.staysOpen ? row.last : 1);
    EXPECT_EQ(shown(row.opener + ".mc"), !row.staysOpen) << "a closed opener can be tapped again";
  }
}

// --- the exit door in the hall ---

TEST_F(Level06Views, TheTenthSeedOffTheHallStartsNothingAndTheHallThenOpensTheDoorAndEnds) {
  for (int n = kFirstSeed; n < kLastSeed; ++n) game().writeFlag("obj_taken" + std::to_string(n));
  revisit("zoom10");
  ASSERT_TRUE(game().clickFunction(kSeedItem, "obj_taken30"));
  wait(3000);
  EXPECT_EQ(game().currentLabel(), "zoom10") << "no door here: the goal holds but nothing plays";
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(stored("saved"), Value("saved"));

  visit("main1");
  wait(100);
  EXPECT_EQ(game().currentLabel(), "main1") << "the door opens before the level ends";
  EXPECT_GE(frameOf("door"), 2);
  EXPECT_FALSE(inputOn()) << "the opening door keeps input closed";
  wait(2000);
  EXPECT_EQ(game().currentLabel(), "end");
  EXPECT_TRUE(storeEmpty());
}

// --- the diamond display beside the desk lock ---

TEST_F(Level06Views, TheDiamondDisplayShowsEachPlacedDiamondAndBothAsItsLastFrame) {
  struct Row {
    std::vector<std::string> flags;
    int s1, s2, clipFrame;
  };
  const std::vector<Row> rows{
      {{}, 1, 1, 1}, {{"obj_hit15"}, 4, 1, 1}, {{"obj_hit16"}, 1, 4, 1}, {{"obj_hit15", "obj_hit16"}, 4, 4, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.flags));
    clearFlags({"obj_hit15", "obj_hit16"});
    setFlags(row.flags);
    revisit("zoom13");
    EXPECT_EQ(part("diamonds.s1")->currentFrame(), row.s1);
    EXPECT_EQ(part("diamonds.s2")->currentFrame(), row.s2);
    EXPECT_EQ(part("diamonds")->currentFrame(), row.clipFrame);
  }
}

}  // namespace
}  // namespace keyhole::level06
