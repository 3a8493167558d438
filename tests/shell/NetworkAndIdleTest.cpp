// The network monitor's reports on each screen (the no-network panel and the loading retry button),
// the newest probe rule, and the sound rules for idle and background.

#include <gtest/gtest.h>

#include "support/ShellFixture.h"
#include "tests/platform/support/LoopbackHttpServer.h"

namespace keyhole::shelltest {
namespace {

using keyhole::testing::LoopbackHttpServer;
using keyhole::testing::LoopbackRoute;

class NetworkAndIdleTest : public ShellTest {
 protected:
  void report(bool available) { main().announceStatus(main().probeGeneration(), available); }
  bool retryShown() const { return shown("LoaderAnim.refresh_bt"); }
  // Settings whose remote level 11 never finishes arriving (a failed fetch would show the retry
  // button by itself): the host screen stays loading.
  ShellOptions stillLoading() {
    server_ = std::make_unique<LoopbackHttpServer>();
    LoopbackRoute slow;
    slow.body.assign(4096, 'x');
    slow.trickleBytes = 512;
    slow.hang = true;
    server_->serve("/levels/level11.khl", slow);
    ShellOptions o;
    o.remoteBase = server_->url("/levels/");
    return o;
  }
  std::unique_ptr<LoopbackHttpServer> server_;
};

TEST_F(NetworkAndIdleTest, ReportsShowThePanelAndTheRetryButtonByScreen) {
  struct Case {
    const char* screen;  // splash, map, loading (host before attach), playing (host, level attached)
    bool available;
    bool panel;
    bool retry;
  };
  const Case cases[] = {
      {"splash", false, true, false},   {"splash", true, false, false},  {"map", false, true, false},
      {"map", true, false, false},      {"loading", false, true, true},  {"loading", true, false, false},
      {"playing", false, false, false}, {"playing", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + (c.available ? " available" : " missing"));
    start(stillLoading());
    const std::string screen = c.screen;
    if (screen != "splash") toMap();
    if (screen == "loading") play("tap S11");
    if (screen == "playing") {
      putBuiltLevel(10);
      hostLevel(10);
    }
    report(c.available);
    EXPECT_EQ(shown("netcheck"), c.panel);
    if (screen == "loading" || screen == "playing") {
      EXPECT_EQ(retryShown(), c.retry);
    }
    stop();
  }
}

// Shown while the level loads, the badge goes when the level is attached (it is never over a running
// level, whose bar lies where it sits) and a later report does not bring it back.
TEST_F(NetworkAndIdleTest, APanelShownWhileTheLevelLoadsGoesWhenTheLevelIsAttached) {
  putBuiltLevel(10);
  start();
  toMap();
  play("tap S10");
  report(false);
  ASSERT_TRUE(shown("netcheck"));
  ASSERT_TRUE(tickUntil([this] { return main().levelHost().attached(); }));
  EXPECT_FALSE(shown("netcheck"));
  report(false);
  EXPECT_FALSE(shown("netcheck"));
}

// The badge covers no page title and no part of the room area on any screen it can show on.
TEST_F(NetworkAndIdleTest, TheBadgeCoversNoTitleAndNoRoom) {
  start();
  const auto badge = [this] {
    DisplayObject* b = main().find("netcheck");
    return b ? b->bounds() : Rect{};
  };
  // The words of a title lie in the middle of its box.
  const auto words = [this](const char* title) {
    DisplayObject* page = main().find(title);
    const Rect box = page ? page->bounds() : Rect{};
    return Rect{box.x + box.w / 3, box.y, box.w / 3, box.h};
  };
  ASSERT_FALSE(badge().empty());
  EXPECT_FALSE(badge().intersects(Rect{8, 56, 704, 361})) << "the room area";
  EXPECT_FALSE(words("splashBg").empty());
  EXPECT_FALSE(badge().intersects(words("splashBg")));
  wait(4500);
  play("tap continue_btn");
  EXPECT_FALSE(words("mainTitle").empty());
  EXPECT_FALSE(badge().intersects(words("mainTitle")));
  play("tap shell.langpanel.nexttxt\nexpect label shell levelpage1");
  EXPECT_FALSE(words("mapTitle").empty());
  EXPECT_FALSE(badge().intersects(words("mapTitle")));
}

// The panel may stay up for a whole run without a network, so it must neither hide nor swallow the
// controls under it: each tap below is at a control's centre, refused if anything covers it.
TEST_F(NetworkAndIdleTest, ThePanelLeavesTheControlsUnderItUsable) {
  struct Case {
    const char* screen;  // main page, map, loading
    const char* tap;
    const char* expectLine;
  };
  const Case cases[] = {
      {"main", "shell.langpanel.bt8", "expect store park langvar 8"},
      {"main", "shell.langpanel.nexttxt", "expect label shell levelpage1"},
      {"map", "S13", "expect label shell game"},
      {"loading", "shell.LoaderAnim.refresh_bt", "expect hidden shell.LoaderAnim.refresh_bt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.tap);
    start(stillLoading());
    const std::string screen = c.screen;
    if (screen == "main") {
      wait(4500);
      play("tap continue_btn");
    } else {
      toMap();
    }
    if (screen == "loading") play("tap S11");
    report(false);
    ASSERT_TRUE(shown("netcheck"));
    if (screen == "loading") {
      ASSERT_TRUE(retryShown());
    }
    play(std::string("tap ") + c.tap + "\n" + c.expectLine);
    stop();
  }
}

TEST_F(NetworkAndIdleTest, OnlyTheNewestProbeCounts) {
  start();
  toMap();
  const int first = main().probeGeneration();
  main().monitorConnection();
  ASSERT_GT(main().probeGeneration(), first);
  main().announceStatus(first, false);  // late report of the older probe
  EXPECT_FALSE(shown("netcheck"));
  report(false);
  EXPECT_TRUE(shown("netcheck"));
}

TEST_F(NetworkAndIdleTest, NetworkChangesRestartTheMonitorAndReachThePanel) {
  start();
  toMap();
  play("network down\nframes 2\nexpect visible netcheck\nnetwork up\nframes 2\nexpect hidden netcheck");
}

TEST_F(NetworkAndIdleTest, IdleAndReturnFollowTheMusicSwitchAndTheScreen) {
  struct Case {
    bool onHost;
    bool muted;
    const char* leave;  // "idle" or "deactivate"
    bool musicBack;
  };
  const Case cases[] = {
      {true, false, "idle", true},       {true, false, "deactivate", true}, {true, true, "idle", false},
      {true, true, "deactivate", false}, {false, false, "idle", false},     {false, false, "deactivate", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.onHost ? "host " : "map ") + (c.muted ? "muted " : "music on ") + c.leave);
    putBuiltLevel(10);
    start();
    toMap();
    main().muteVar = c.muted;
    if (c.onHost) {
      hostLevel(10);
      wait(1100);
      EXPECT_EQ(audio_.musicPlaying(), !c.muted);
    }
    audio_.clearCalls();
    const int before = musicStarts();
    play(c.leave);
    EXPECT_FALSE(audio_.musicPlaying());
    bool stoppedAll = false;
    for (const auto& call : audio_.calls()) stoppedAll = stoppedAll || call.op == AudioCall::Op::StopAll;
    EXPECT_TRUE(stoppedAll);
    if (std::string(c.leave) == "idle") {
      // Any input ends idle.
      loop_->queuePointerMove(400, 470);
      tick();
    } else {
      play("activate");
    }
    EXPECT_EQ(audio_.musicPlaying(), c.musicBack);
    EXPECT_EQ(musicStarts() - before, c.musicBack ? 1 : 0);
    stop();
  }
}

}  // namespace
}  // namespace keyhole::shelltest
