// The level map: paging with the slide and its ignored presses, a slot pressed mid-slide, the page
// kept between visits, the slot marks, a slot tap's bookkeeping and the alert of slots 83 to 100.

#include <gtest/gtest.h>

#include "shell/LevelMap.h"
#include "support/ShellFixture.h"

namespace keyhole::shelltest {
namespace {

class LevelMapTest : public ShellTest {
 protected:
  double stripX() const { return at("dragger.dragger")->x; }
  void expectPage(int page) {
    EXPECT_EQ(main().levelMap().aa, page);
    EXPECT_DOUBLE_EQ(stripX(), -760.0 * (page - 1));
    EXPECT_EQ(shown("prevlevel"), page > 1);
    EXPECT_EQ(shown("nextlevel"), page < 4);
  }
};

TEST_F(LevelMapTest, PagesForwardToTheLastPageAndBackToTheFirst) {
  start();
  toMap();
  expectPage(1);
  for (int page = 2; page <= 4; ++page) {
    play("tap nextlevel\nwait 600");
    expectPage(page);
  }
  for (int page = 3; page >= 1; --page) {
    play("tap prevlevel\nwait 600");
    expectPage(page);
  }
}

TEST_F(LevelMapTest, APressDuringASlideIsIgnored) {
  start();
  toMap();
  play("tap nextlevel\nwait 200");
  EXPECT_LT(stripX(), 0);
  EXPECT_GT(stripX(), -760);
  EXPECT_TRUE(shown("nextlevel")) << "the buttons stay visible during the slide";
  EXPECT_FALSE(at("nextlevel")->buttonMode);
  play("tap nextlevel\nwait 600");
  expectPage(2);
}

TEST_F(LevelMapTest, ASlotPressedMidSlideOpensItsLevelAndTheNextVisitShowsTheTargetPage) {
  start();
  toMap();
  play("tap nextlevel\nwait 600\ntap nextlevel\nwait 100");  // heading for page 3, on page 2 still mostly
  const double midX = stripX();
  ASSERT_GT(midX, -1520);
  // Slot 30 is on page 2 and still on the stage.
  play("tap S30");
  EXPECT_EQ(main().currentLabel(), "game");
  EXPECT_EQ(main().lev, 30);
  wait(1000);  // the slide ends with the map gone: nothing of the map is touched
  main().levelHost().levelSelectfun();
  tick();
  EXPECT_EQ(main().currentLabel(), "levelpage1");
  expectPage(3);
  play("tap prevlevel\nwait 600");
  expectPage(2);
}

TEST_F(LevelMapTest, MarksFollowIndexVisitedAndFinished) {
  struct Case {
    int level;
    int index;
    bool open, visited, finished;
    int frame;
  };
  const Case cases[] = {
      {5, 1, true, false, false, 2},
      {5, 1, true, true, false, 3},
      {5, 1, true, true, true, 4},
      {5, 1, true, false, true, 4},
      {5, 9, false, false, false, 2},
      {5, 1, false, false, false, 1},
      {5, 1, false, true, false, 3},
      // Index counts the levels open from the first: its own level is open, the next is not.
      {5, 5, false, false, false, 2},
      {5, 4, false, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " Index " + std::to_string(c.index) + " open " +
                 std::to_string(c.open) + " visited " + std::to_string(c.visited) + " finished " +
                 std::to_string(c.finished));
    ShellOptions o;
    const std::string k = std::to_string(c.level);
    o.park = {{"Index", c.index},
              {"levelopen_" + k, c.open},
              {"wlevelopen_" + k, c.visited},
              {"flevelopen_" + k, c.finished}};
    start(o);
    EXPECT_EQ(main().levelMap().markFor(c.level), c.frame == 1 ? 0 : c.frame);
    toMap();
    EXPECT_EQ(clipAt("dragger.dragger.S" + k + ".checkl")->currentFrame(), c.frame);
    stop();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_ / "park.store", ec);
  }
}

TEST_F(LevelMapTest, ASlotTapRecordsTheChoiceAndGoesToTheHostScreen) {
  ShellOptions o;
  o.park = {{"levelopen_7", false}};
  start(o);
  toMap();
  play("tap S7");
  EXPECT_EQ(main().lev, 7);
  EXPECT_EQ(main().currentLabel(), "game");
  EXPECT_EQ(stored("park", "wlevelopen_7"), Value(true));
  EXPECT_EQ(stored("park", "levelopen_7"), Value(true));
  EXPECT_EQ(stored("park", "flevelopen_7"), Value(false));
  EXPECT_EQ(stored("park", "coinPoint"), Value(150));
}

TEST_F(LevelMapTest, Slot90OpensOnlyTheAlert) {
  start();
  toMap();
  for (int i = 0; i < 3; ++i) play("tap nextlevel\nwait 600");
  play("tap S90");
  EXPECT_EQ(main().currentLabel(), "levelpage1");
  EXPECT_TRUE(shown("alertpanel"));
  EXPECT_EQ(text("dragger.dragger.S90.ttx"), "90");
  EXPECT_EQ(clipAt("dragger.dragger.S90.checkl")->currentFrame(), 1);
  EXPECT_EQ(main().lev, 1);
  EXPECT_FALSE(stored("park", "wlevelopen_1") == Value(true));
  play("tap shell.alertpanel.close_bt");
  EXPECT_FALSE(shown("alertpanel"));
  play("tap S90\nexpect visible alertpanel\ntap backbt\ntap shell.langpanel.nexttxt\nexpect hidden alertpanel");
}

// A scene whose map lacks its strip says so in one line, and the map's other controls still work.
TEST_F(LevelMapTest, AMapWithoutItsStripWarnsOnceAndGoesOn) {
  ShellOptions o;
  o.editScene = [](nlohmann::json& scene) {
    auto& placements = scene["symbols"]["MapClip"]["placements"];
    for (auto it = placements.begin(); it != placements.end();) {
      it = (*it)["name"] == "dragger" ? placements.erase(it) : it + 1;
    }
  };
  start(o);
  toMap();
  EXPECT_EQ(at("dragger.dragger"), nullptr);
  EXPECT_EQ(logCount("dragger.dragger"), 1);
  EXPECT_EQ(logCount("missing"), 1) << "one line, nothing else missing";
  play("expect visible shell.nextlevel\ntap shell.nextlevel\nwait 600\ntap backbt\nexpect label shell mainpage1");
  EXPECT_EQ(logCount("dragger.dragger"), 1);
}

}  // namespace
}  // namespace keyhole::shelltest
