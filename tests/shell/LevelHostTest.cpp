// The host screen: where each level comes from, the percentage bar, the integrity check of remote
// packages, attaching, the in-level controls, completion bookkeeping, leaving at every stage, the
// music after the attach, the pause switch, and that an unload leaves nothing of the level running.

#include <gtest/gtest.h>

#include "platform/package/PackageChecks.h"
#include "platform/tween/Tweens.h"
#include "shell/LevelLocation.h"
#include "support/ShellFixture.h"
#include "tests/platform/support/LoopbackHttpServer.h"

namespace keyhole::shelltest {
namespace {

using keyhole::testing::LoopbackHttpServer;
using keyhole::testing::LoopbackRoute;

// The in-level controls that controlsShown counts: 0 means all of them are hidden, 6 that all are
// up.
const char* const kControls[] = {"walk_bt", "home_bt", "menu_mc", "totalcoins", "mc1", "mc1store"};

class LevelHostTest : public ShellTest {
 protected:
  shell::LevelHost& host() { return main().levelHost(); }
  bool retryShown() const { return shown("LoaderAnim.refresh_bt"); }
  int controlsShown() const {
    int n = 0;
    for (const char* c : kControls) n += shown(c);
    return n;
  }
  // Serves the built package of `level` as /levels/level<N>.khl; the table entry as given.
  ShellOptions remote(LoopbackHttpServer& server, int level, const std::string& digest, LoopbackRoute route = {}) {
    auto bytes = readFile(builtLevel(level));
    // Only the body is replaced here, so a status, drop, hang or trickle set by the caller stays
    // in force while the real package is served.
    route.body.assign(bytes.begin(), bytes.end());
    server.serve("/levels/level" + std::to_string(level) + ".khl", route);
    ShellOptions o;
    o.remoteBase = server.url("/levels/");
    // The word "match" enters the true hash of the built package. Other non-empty text is entered
    // as it stands, and an empty string leaves the level without a table entry.
    if (digest == "match") o.digests.set(level, sha256Hex(bytes));
    else if (!digest.empty()) o.digests.set(level, digest);
    return o;
  }
  // From the map to the host screen of `level` without waiting for the attach.
  void choose(int level) {
    main().levelMap().continuefun(level);
    ASSERT_EQ(main().currentLabel(), "game");
  }
  // Leaves the way a handler does: the map's fill follows in the same turn.
  void leave() {
    host().levelSelectfun();
    tick();
  }
  // Ends on success and on failure alike, so a caller must still check which one it got. A retry
  // button left showing from an earlier failure would end the wait at once, so a retry has to hide
  // it first.
  bool settled() {
    return tickUntil([this] { return host().attached() || retryShown(); }, 3000);
  }
};

TEST(LevelLocationTest, LocalLevelsComeFromTheFolderAndTheRestFromTheRemoteBase) {
  Settings s = Settings::load(std::string(KEYHOLE_SOURCE_DIR) + "/assets/settings.json")
                   .with("levelFolder", "/opt/keyhole/levels")
                   .with("remoteBaseLocation", "https://files.example.net/keyhole/");
  struct Case {
    int level;
    const char* url;
    bool remote;
  };
  // Levels 10 and 11 stand on either side of the change from folder to remote base, and 1 and 82
  // are the outer ends; 0 and 83 below have no location. The folder is given without a closing
  // slash and the base with one, yet both give a well-formed path.
  const Case cases[] = {{1, "/opt/keyhole/levels/level1.khl", false},
                        {10, "/opt/keyhole/levels/level10.khl", false},
                        {11, "https://files.example.net/keyhole/level11.khl", true},
                        {82, "https://files.example.net/keyhole/level82.khl", true}};
  for (const Case& c : cases) {
    auto where = shell::levelLocation(s, c.level);
    ASSERT_TRUE(where) << c.level;
    EXPECT_EQ(where->url, c.url);
    EXPECT_EQ(where->remote, c.remote);
  }
  EXPECT_FALSE(shell::levelLocation(s, 0));
  EXPECT_FALSE(shell::levelLocation(s, 83));
}

TEST(LevelHostBarTest, TheBarFrameStaysWithinItsHundredFrames) {
  struct Case {
    std::uint64_t loaded;
    std::optional<std::uint64_t> total;
    int frame;
  };
  // 1 of 1000 is 0.1 percent but still gives frame 1, the lowest there is, and 995 of 1000 is 99.5
  // percent and gives 100, so the fraction is not cut off. An unknown or zero total gives frame 1,
  // and 150 of 100 is held at 100.
  const Case cases[] = {{0, 100, 1},      {50, 100, 50},        {100, 100, 100}, {1, 1000, 1},
                        {995, 1000, 100}, {5, std::nullopt, 1}, {5, 0, 1},       {150, 100, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(shell::LevelHost::barFrame(c.loaded, c.total), c.frame)
        << c.loaded << " of " << (c.total ? std::to_string(*c.total) : "unknown");
  }
}

TEST_F(LevelHostTest, ProgressReportsDriveTheBarAndHideTheRetryButton) {
  start();
  toMap();
  choose(5);  // no such file: the screen stays loading
  for (auto [loaded, total, frame] : {std::tuple<int, int, int>{0, 200, 1}, {100, 200, 50}, {200, 200, 100}}) {
    // Forced on before every report, so that the check at the end of the loop proves this report
    // hid it.
    at("LoaderAnim.refresh_bt")->visible = true;
    host().progressHandler(loaded, static_cast<std::uint64_t>(total));
    EXPECT_EQ(clipAt("LoaderAnim.loder")->currentFrame(), frame);
    EXPECT_DOUBLE_EQ(at("LoaderAnim.loder.barfill")->scaleX, frame / 100.0) << "the bar is drawn to its fraction";
    EXPECT_EQ(text("LoaderAnim.loder.pct"), std::to_string(frame) + "%");
    EXPECT_FALSE(retryShown());
  }
  // The last report left the bar at 100, so frame 1 here shows that an unknown total sends it back
  // rather than leaving it where it was.
  host().progressHandler(300, std::nullopt);
  EXPECT_EQ(clipAt("LoaderAnim.loder")->currentFrame(), 1);
}

TEST_F(LevelHostTest, Level10ComesFromTheLevelFolderAndRunsItsTitleBeforeTheAttach) {
  putBuiltLevel(10);
  start();
  toMap();
  choose(10);
  EXPECT_EQ(host().location(), (levelDir_ / "level10.khl").string());
  EXPECT_TRUE(shown("LoaderAnim"));
  EXPECT_EQ(controlsShown(), 0);
  ASSERT_TRUE(settled());
  ASSERT_TRUE(host().attached());
  // The level logs this line from its own first frame, which therefore ran before the shell was
  // given to it.
  EXPECT_EQ(logCount("hostpkg 10: first frame, shell absent"), 1);
  EXPECT_FALSE(shown("LoaderAnim"));
  EXPECT_EQ(at("mc")->asContainer()->numChildren(), 1);
  play("expect label start");
  // Three frames pass on the title to show that the controls stay hidden by rule and not merely
  // because no frame has run yet. One frame after the tap all six must be up.
  tick(3);
  EXPECT_EQ(controlsShown(), 0) << "hidden while the title shows";
  play("tap testplay\nframes 1\nexpect label play");
  EXPECT_EQ(controlsShown(), 6);
}

TEST_F(LevelHostTest, Level11ComesFromTheRemoteBaseWhenItsDigestMatches) {
  LoopbackHttpServer server;
  start(remote(server, 11, "match"));
  toMap();
  choose(11);
  EXPECT_EQ(host().location(), server.url("/levels/level11.khl"));
  ASSERT_TRUE(settled());
  EXPECT_TRUE(host().attached());
  EXPECT_EQ(logCount("hostpkg 11: first frame"), 1);
}

TEST_F(LevelHostTest, ARemotePackageThatFailsItsCheckNeverRunsAndCanBeRetried) {
  // A level without a table entry is refused just as one with a wrong digest is; the absence of a
  // digest does not mean that the check is skipped.
  for (const char* digest : {"0000000000000000000000000000000000000000000000000000000000000000", ""}) {
    SCOPED_TRACE(*digest ? "mismatch" : "no table entry");
    LoopbackHttpServer server;
    start(remote(server, 11, digest));
    toMap();
    choose(11);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(host().attached());
    EXPECT_TRUE(retryShown());
    EXPECT_TRUE(shown("LoaderAnim"));
    EXPECT_EQ(logCount("hostpkg 11"), 0) << "no code of the package ran";
    // Taken after the first failure, so a higher count later means a new connection and not a
    // second look at the refused bytes.
    const int before = server.connections();
    play("tap shell.LoaderAnim.refresh_bt");
    EXPECT_EQ(main().currentLabel(), "game");
    // The tap must hide the button before the wait that follows, since settled would otherwise
    // return on the old failure.
    EXPECT_FALSE(retryShown());
    ASSERT_TRUE(settled());
    EXPECT_GT(server.connections(), before) << "the retry fetched again";
    EXPECT_TRUE(retryShown());
    EXPECT_EQ(logCount("hostpkg 11"), 0);
    stop();
  }
}

// A fetch that fails while the network is up never leaves the player on a bare loading screen:
// the retry button shows, and once the server is mended the retry loads the level.
TEST_F(LevelHostTest, AFailedOrStalledFetchShowsTheRetryButtonAndARetryLoadsOnceMended) {
  struct Case {
    const char* what;
    int status;
    bool drop;
    bool hang;
    bool dead;
  };
  const Case cases[] = {{"404", 404, false, false, false},
                        {"server error", 500, false, false, false},
                        {"dies mid-transfer", 200, true, false, false},
                        {"stalls", 200, false, true, false},
                        {"nobody listening", 200, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is emptied for each case because the checks below expect exactly one line of a kind.
    log_.clear();
    LoopbackHttpServer server;
    LoopbackRoute broken;
    broken.status = c.status;
    broken.drop = c.drop;
    broken.hang = c.hang;
    if (c.drop || c.hang) broken.trickleBytes = 1024;
    // The digest is that of the whole package even though the route is broken, so the failure
    // comes from the fetch and the later retry can pass its check.
    ShellOptions o = remote(server, 11, "match", broken);
    if (c.status != 200) server.serve("/levels/level11.khl", broken);  // an error page, not the package
    // Replaces the base that remote filled in with a port nobody listens on. The base is fixed
    // once the run starts, so this case cannot be mended and skips the retry.
    if (c.dead) o.remoteBase = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/levels/";
    start(o);
    toMap();
    choose(11);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(retryShown());
    EXPECT_TRUE(shown("LoaderAnim"));
    // For the stalled case this shows that the host gives up by itself, as the server never
    // finishes the answer.
    EXPECT_FALSE(host().fetching()) << "the fetch has ended";
    EXPECT_EQ(logCount("could not be fetched"), 1);
    if (!c.dead) {
      // Serves the same path again with a default route. The returned options are dropped because
      // the run is already under way; its digest table still fits, as the package bytes are the
      // same.
      remote(server, 11, "match");  // mended: the package, whole
      play("tap shell.LoaderAnim.refresh_bt");
      ASSERT_TRUE(settled());
      EXPECT_TRUE(host().attached());
      EXPECT_EQ(logCount("hostpkg 11: first frame"), 1);
    }
    stop();
  }
}

TEST_F(LevelHostTest, AnOversizedBodyIsAbandonedLikeAFailedCheck) {
  LoopbackHttpServer server;
  ShellOptions o = remote(server, 11, "match");
  // The digest matches, so the cap of 4096 bytes is the only thing that can turn this package
  // away.
  o.sizeCap = 4096;
  start(o);
  toMap();
  choose(11);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(retryShown());
  EXPECT_FALSE(host().attached());
  EXPECT_EQ(logCount("hostpkg 11"), 0);
}

TEST_F(LevelHostTest, BadBytesLeaveTheLoadingAnimationWithItsRetryButton) {
  // Level 5 is read from the level folder, so these bytes do arrive, and the failure lies in
  // opening them as a package.
  putLevel(5, std::vector<std::uint8_t>(2000, 0x5a));
  start();
  toMap();
  choose(5);
  // Taken after the level is chosen, so the difference below counts only what the failed load
  // logs.
  const std::size_t before = log_.size();
  ASSERT_TRUE(settled());
  EXPECT_TRUE(retryShown());
  EXPECT_TRUE(shown("LoaderAnim"));
  EXPECT_EQ(log_.size() - before, 1u) << "one line says why";
}

TEST_F(LevelHostTest, CompletionRecordsTheLevelAndReturnsToTheMap) {
  struct Case {
    int level;
    int index;
    int indexAfter;
  };
  // Index moves on only when the finished level is the one it points at: 10 becomes 11 and 82
  // becomes 83. With Index at 3 or 40, finishing level 10 leaves it alone.
  const Case cases[] = {{10, 10, 11}, {10, 3, 3}, {10, 40, 40}, {82, 82, 83}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " with Index " + std::to_string(c.index));
    LoopbackHttpServer server;
    ShellOptions o = c.level > 10 ? remote(server, c.level, "match") : ShellOptions{};
    o.park = {{"Index", c.index}};
    // The next level is closed beforehand, so finding it open afterwards is the work of the
    // completion. Level 82 has no stored next level to close.
    if (c.level < 82) o.park.push_back({"levelopen_" + std::to_string(c.level + 1), false});
    if (c.level <= 10) putBuiltLevel(c.level);
    start(o);
    toMap();
    choose(c.level);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(host().attached());
    play("tap testplay\ntap testend\nframes 2");
    EXPECT_EQ(main().currentLabel(), "levelpage1");
    EXPECT_FALSE(host().attached());
    EXPECT_EQ(at("mc"), nullptr);
    const std::string n = std::to_string(c.level), next = std::to_string(c.level + 1);
    EXPECT_EQ(stored("park", "Index"), Value(c.indexAfter));
    EXPECT_EQ(stored("park", "flevelopen_" + n), Value(true));
    EXPECT_EQ(stored("park", "wlevelopen_" + n), Value(true));
    // Checked in memory for every case, including 83 after level 82, so levelopen needs room for
    // index 83 although that entry is never stored.
    EXPECT_TRUE(main().park.levelopen[static_cast<std::size_t>(c.level + 1)]);
    if (c.level < 82) {
      EXPECT_EQ(stored("park", "levelopen_" + next), Value(true));
    } else {
      EXPECT_TRUE(stored("park", "levelopen_83").isNull()) << "only 1 to 82 are stored";
      EXPECT_EQ(clipAt("dragger.dragger.S83.checkl")->currentFrame(), 1) << "the map still shows 82 levels";
    }
    // Frame 4 is the mark of a finished level, where one that was only visited shows frame 3.
    EXPECT_EQ(clipAt("dragger.dragger.S" + n + ".checkl")->currentFrame(), 4);
    stop();
  }
}

TEST_F(LevelHostTest, LeavingAtAnyStageRecordsNothingAndAttachesNothingLater) {
  // The three stages are a package still arriving, one fetched but not yet attached, and a level
  // already in play.
  for (const char* stage : {"fetch", "load", "level"}) {
    SCOPED_TRACE(stage);
    LoopbackHttpServer server;
    LoopbackRoute slow;
    const std::string when = stage;
    if (when == "fetch") {
      // The server holds back the rest of the answer, so the fetch cannot end before the level is
      // left.
      slow.trickleBytes = 512;
      slow.hang = true;
    }
    start(remote(server, 11, "match", slow));
    toMap();
    choose(11);
    if (when == "fetch") {
      // Waiting for a connection makes sure the request has really gone out; the five ticks after
      // it show that the fetch is still open when the leave comes.
      ASSERT_TRUE(tickUntil([this, &server] { return host().fetching() && server.connections() > 0; }));
      tick(5);
      ASSERT_TRUE(host().fetching());
    } else if (when == "load") {
      ASSERT_TRUE(tickUntil([this] { return host().loading(); }));
      EXPECT_FALSE(host().attached());
    } else {
      ASSERT_TRUE(settled());
      play("tap testplay");
    }
    // Called directly and not through leave, so the checks below see the state in the same turn,
    // before any tick has run.
    main().levelHost().levelSelectfun();
    EXPECT_EQ(main().currentLabel(), "levelpage1");
    EXPECT_FALSE(host().fetching());
    EXPECT_FALSE(host().loading());
    // Long enough for a late attach to happen and for the music, due a second after an attach, to
    // start, if anything had survived the leave.
    wait(3000);
    tick(5);
    EXPECT_FALSE(host().attached());
    EXPECT_EQ(main().currentLabel(), "levelpage1");
    EXPECT_EQ(stored("park", "flevelopen_11"), Value(false));
    EXPECT_EQ(stored("park", "Index"), Value(1));
    EXPECT_FALSE(audio_.musicPlaying());
    if (when == "level") {
      EXPECT_EQ(stored("escape11", "played"), Value(true)) << "the level's store keeps what it wrote";
    }
    stop();
  }
}

TEST_F(LevelHostTest, EveryLoadHasFreshStatics) {
  putBuiltLevel(10);
  start();
  toMap();
  hostLevel(10);
  leave();
  hostLevel(10);
  // The level numbers its roots in a static. Two lines with 1 mean that each load began with new
  // statics; a line with 2 would mean the first load's statics were still in use.
  EXPECT_EQ(logCount("hostpkg 10: root 1"), 2);
  EXPECT_EQ(logCount("hostpkg 10: root 2"), 0);
}

TEST_F(LevelHostTest, UnloadingStopsEverythingTheLevelStarted) {
  putBuiltLevel(10);
  start();
  toMap();
  hostLevel(10);
  play("tap testplay\nwait 1100\ntap shell.walk_bt.walk_bt");
  // The timer, the frame listener, the stage listener and the sound must each be seen at work
  // first, or their silence after the leave would prove nothing.
  ASSERT_EQ(logCount("hostpkg 10: timer"), 1);
  ASSERT_GE(logCount("hostpkg 10: enter frame"), 1);
  ASSERT_GE(logCount("hostpkg 10: stage click"), 1);
  bool sounding = false;
  for (const auto& e : audio_.sounding()) sounding = sounding || e.name == "but1";
  ASSERT_TRUE(sounding);

  // Marks the end of the log, so the loop below counts only lines written after the level was
  // left.
  const std::size_t before = log_.size();
  host().levelSelectfun();
  // Ten seconds reach past the level's longer delay and tween, which have not ended yet at the
  // leave. The tap then gives the stage a click that a leftover listener would log.
  play("wait 10000\ntap backbt");
  for (const char* what : {"timer", "delay", "tween", "enter frame", "stage click"}) {
    int after = 0;
    for (std::size_t i = before; i < log_.size(); ++i)
      after += log_[i].find(std::string("hostpkg 10: ") + what) != std::string::npos;
    EXPECT_EQ(after, 0) << what;
  }
  EXPECT_TRUE(audio_.sounding().empty());
  EXPECT_EQ(tweens_->count(), 0u);
}

TEST_F(LevelHostTest, TheMusicStartsASecondAfterTheAttachUnlessMutedOrLeft) {
  struct Case {
    bool muted;
    bool effectsOff;
    bool leaveEarly;
  };
  for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{false, false, true}}) {
    SCOPED_TRACE(std::string(c.muted ? "muted" : "music on") + (c.leaveEarly ? ", left early" : ""));
    putBuiltLevel(10);
    start();
    // Set before the level is hosted, because the option icons and the music are expected to
    // follow these values on the host screen.
    main().muteVar = c.muted;
    main().soundfxOff = c.effectsOff;
    toMap();
    hostLevel(10);
    // Read after the attach, so that only starts caused by this level are counted.
    const int base = musicStarts();
    // The two waits stand on either side of the one-second mark: nothing may start by 900 ms, and
    // by 1100 ms the music must be on. An early leave falls between them, while the start is still
    // pending.
    wait(900);
    EXPECT_EQ(musicStarts(), base);
    if (c.leaveEarly) leave();
    wait(200);
    const bool expectMusic = !c.muted && !c.leaveEarly;
    EXPECT_EQ(audio_.musicPlaying(), expectMusic);
    EXPECT_EQ(musicStarts() - base, expectMusic ? 1 : 0);
    if (expectMusic) {
      // The shipped recording, looped without end.
      const AudioCall& music = lastMusicCall();
      EXPECT_EQ(music.name, "bgSound");
      EXPECT_TRUE(music.loop);
      EXPECT_EQ(std::filesystem::path(music.file).filename(), "bgSound.ogg");
    }
    // Checked only while the host screen is still up. Frame 2 is the switched-off look of both
    // icons.
    if (!c.leaveEarly) {
      EXPECT_EQ(clipAt("optionPanel.sound_mc")->currentFrame(), c.effectsOff ? 2 : 1);
      EXPECT_EQ(clipAt("optionPanel.mute_mc")->currentFrame(), c.muted ? 2 : 1);
    }
    stop();
  }
}

TEST_F(LevelHostTest, ThePauseLayerSwitchesTheMusicAndALevelWithoutOneLeavesItAlone) {
  putBuiltLevel(10);
  putBuiltLevel(3);
  start();
  toMap();
  hostLevel(10);
  play("tap testplay\nwait 1100");
  ASSERT_TRUE(audio_.musicPlaying());
  play("tap testpause");
  EXPECT_FALSE(audio_.musicPlaying());
  play("tap testpause");
  EXPECT_TRUE(audio_.musicPlaying());
  // One start came after the attach and one from the second tap, so resuming starts the music
  // anew.
  EXPECT_EQ(musicStarts(), 2);

  leave();
  hostLevel(3);
  play("tap testplay\nwait 1100");
  const int starts = musicStarts();
  audio_.clearCalls();
  play("tap testpause\ntap testpause");
  EXPECT_TRUE(audio_.musicPlaying());
  EXPECT_EQ(musicStarts(), starts);
  // Music playing at the end could also follow a stop and a restart, so the calls themselves are
  // searched for a stop.
  for (const auto& call : audio_.calls()) EXPECT_NE(call.op, AudioCall::Op::StopMusic);
}

TEST_F(LevelHostTest, TheMapButtonLeavesTheLevel) {
  putBuiltLevel(10);
  start();
  toMap();
  hostLevel(10);
  play("tap testplay\ntap shell.home_bt.mc\nexpect label shell levelpage1");
  EXPECT_FALSE(host().attached());
  // Going home by the button is no completion, so the finished mark of level 10 stays false in the
  // store.
  EXPECT_EQ(stored("park", "flevelopen_10"), Value(false));
}

}  // namespace
}  // namespace keyhole::shelltest
