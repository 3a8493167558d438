/*
 * Plays a game clip from its title frame to its end and checks what each stage leaves in the
 * store, in the shared Data flags and on the clip. Most tests prepare a store, by playing or by
 * writing keys, and then load again to see what the title makes of it. The `saved` key decides
 * between a game to resume and mere leftovers of a visit. Once play is under way a timer raises
 * timeCount each second and stores it, so it is watched across pauses, reloads and the end.
 */
#include "engine/TimerDisplay.h"
#include "platform/display/TextField.h"
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"

namespace keyhole::enginetest {
namespace {

class GameClipLifecycleTest : public EngineTest {
 protected:
  // A new game with a save in it: the key picked up, its flight landed.
  void startASavedGame() {
    startNewGame();
    game().clickFunction(testlevel::kKey, "obj_taken1");
    wait(600);
  }
  // The same, left on `view` as a player who quits there.
  void leaveASavedGameOn(const std::string& view) {
    startASavedGame();
    game().gotoAndStop(view);
    leave();
  }
};

TEST_F(GameClipLifecycleTest, AFreshStoreHidesContinueAndPlayReachesTheFirstRoomOneMsAfterSetUp) {
  // An earlier visit without a pick-up left flags and a view behind, but no save.
  store().set("obj_taken3", true);
  store().set("currentlabel", "zoom2");
  store().set("timeCount", 40);
  load();
  EXPECT_EQ(label(), "start");
  EXPECT_FALSE(game().find("continue_btn")->visible);
  EXPECT_FALSE(game().find("continue_btn1")->visible);

  game().playfun();
  EXPECT_EQ(label(), "game");
  EXPECT_EQ(store().size(), 0u) << "play clears what the unsaved visit wrote";
  EXPECT_FALSE(Data::obj_taken[3]);
  // The clock is moved by hand in half milliseconds to bracket the delay: at 0.5 the jump from
  // `game` to `main1` is not yet due, at 1.0 it is.
  scheduler_.setNow(scheduler_.now() + 0.5);
  scheduler_.runDue();
  EXPECT_EQ(label(), "game");
  scheduler_.setNow(scheduler_.now() + 0.5);
  scheduler_.runDue();
  EXPECT_EQ(label(), "main1");
  EXPECT_TRUE(game().timerRunning());
  EXPECT_EQ(game().timeCount, 0);
  EXPECT_EQ(store().get("currentlabel"), Value("main1"));
  EXPECT_EQ(playedSounds(), std::vector<std::string>{"but1"});
}

TEST_F(GameClipLifecycleTest, ASavedGameOffersTheContinuePanel) {
  leaveASavedGameOn("zoom1");

  load();
  EXPECT_TRUE(game().find("continue_btn")->visible);
  EXPECT_TRUE(Data::obj_taken[1]) << "the title frame restored the save";
  // With a save present, play stays on the title and swaps its buttons for the panel, so the
  // player chooses before anything starts.
  game().playfun();
  EXPECT_EQ(label(), "start");
  EXPECT_FALSE(game().find("play_btn")->visible);
  EXPECT_FALSE(game().find("continue_btn")->visible);
  Clip& panel = game().childAs<Clip>("continue_btn1");
  EXPECT_TRUE(panel.visible);
  EXPECT_TRUE(panel.child("continue_btn").hasListener(PointerKind::Click, "continuefun"));
  EXPECT_TRUE(panel.child("play_btn").hasListener(PointerKind::Click, "playfun1"));
}

TEST_F(GameClipLifecycleTest, TheContinuePanelsChoices) {
  struct Case {
    const char* button;
    bool resumes;
  };
  for (Case c : {Case{"continue_btn1.continue_btn", true}, Case{"continue_btn1.play_btn", false}}) {
    SCOPED_TRACE(c.button);
    // Each case saves a game of its own, since the play choice wipes the store and the resumed one
    // keeps its save until the clear below.
    leaveASavedGameOn("zoom1");

    load();
    tap("play_btn");
    tap(c.button);
    EXPECT_EQ(label(), "game");
    wait(50);
    if (c.resumes) {
      EXPECT_EQ(label(), "zoom1");
      EXPECT_TRUE(Data::obj_taken[1]);
      EXPECT_EQ(slot(1).objectId, testlevel::kKey);
      EXPECT_TRUE(store().has("saved"));
    } else {
      EXPECT_EQ(label(), "main1");
      EXPECT_FALSE(Data::obj_taken[1]);
      EXPECT_EQ(slot(1).objectId, 0);
      EXPECT_FALSE(store().has("saved"));
      EXPECT_FALSE(store().has("obj_taken1"));
    }
    leave();
    store().clear();
  }
}

// Minutes are not folded into hours: 3600 gives 60:00, and 6061 is 101 * 60 + 1, so the minutes
// widen to three digits as 101:01.
TEST(PlayTimeText, ShowsWholeMinutesAndSeconds) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  for (Case c : {Case{0, "00:00"}, Case{9, "00:09"}, Case{59, "00:59"}, Case{60, "01:00"}, Case{3600, "60:00"},
                 Case{6000, "100:00"}, Case{6061, "101:01"}}) {
    EXPECT_EQ(formatPlayTime(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(GameClipLifecycleTest, TheTimerCountsSecondsOnlyWhileNotPausedAndSavesEachOne) {
  startNewGame();
  TextField& shown = game().childAs<TextField>("time_txt");
  wait(1050);  // a tick can fall a hair after the second
  EXPECT_EQ(game().timeCount, 1);
  EXPECT_EQ(shown.text, "00:01");
  EXPECT_EQ(store().get("timeCount"), Value(1));

  game().pause_fun();
  // These five seconds are not made up later either: after the second pause_fun the count goes on
  // from 1 to 2, not to 7.
  wait(5000);
  EXPECT_EQ(game().timeCount, 1) << "no count while the pause layer shows";
  EXPECT_EQ(shown.text, "00:01");
  game().pause_fun();
  wait(1050);  // a tick can fall a hair after the second
  EXPECT_EQ(game().timeCount, 2);
  EXPECT_EQ(shown.text, "00:02");
}

TEST_F(GameClipLifecycleTest, AContinuedGameCountsOnFromItsStoredTime) {
  startASavedGame();
  // Written past the running clip, whose own count is still below a second. The leave has to come
  // before its next tick, which would store that count over the 59.
  store().set("timeCount", 59);
  leave();

  continueGame();
  TextField& shown = game().childAs<TextField>("time_txt");
  EXPECT_EQ(game().timeCount, 59);
  EXPECT_EQ(shown.text, "00:00") << "the frame's own text until the first counted tick";
  wait(1050);
  EXPECT_EQ(shown.text, "01:00");
  EXPECT_EQ(store().get("timeCount"), Value(60));
}

TEST_F(GameClipLifecycleTest, TheEndRoutineLeavesAnEmptyStoreAndAResetLevel) {
  startASavedGame();
  game().writeFlag("puzzlesolved2");
  game().gotoAndStop("zoom1");
  // Entering zoom1 has set this flag; without the check, the later EXPECT_FALSE could pass on a
  // flag that was never set.
  ASSERT_TRUE(Data::Clue_saw[1]);

  game().removel1();
  EXPECT_EQ(label(), "end");
  EXPECT_EQ(store().size(), 0u);
  EXPECT_EQ(reopenedValue("saved"), Value()) << "nothing of the save reaches the disk either";
  EXPECT_FALSE(Data::obj_taken[1]);
  EXPECT_FALSE(Data::puzzlesolved[2]);
  EXPECT_FALSE(Data::Clue_saw[1]);
  EXPECT_EQ(Data::currentlabel, "main1");
  EXPECT_FALSE(game().timerRunning());
  EXPECT_FALSE(stage_.hasListener(PointerKind::Click, "zoomfun"));
  EXPECT_FALSE(stage_.hasListener(PointerKind::Release, "upfun"));
  wait(3000);
  EXPECT_EQ(label(), "end") << "without a shell to unload it, the clip stays on its end";
  EXPECT_EQ(store().size(), 0u) << "no timer tick writes after the end";
  leave();

  load();
  EXPECT_FALSE(game().find("continue_btn")->visible) << "the next visit starts a new game";
}

TEST_F(GameClipLifecycleTest, MoreGamesOpensTheDevelopersPage) {
  Settings settings = Settings::loadDefault();
  Runtime r = runtime();
  // The runtime holds just a pointer, so the settings are declared first and outlive the scope
  // that installs them.
  r.settings = &settings;
  RuntimeScope withSettings(r);
  load();
  tap("more1");
  ASSERT_EQ(links_.opened().size(), 1u);
  EXPECT_EQ(links_.opened()[0], settings.string("developerPageLink"));
  EXPECT_EQ(playedSounds(), std::vector<std::string>{"but1"});
}

}  // namespace
}  // namespace keyhole::enginetest
