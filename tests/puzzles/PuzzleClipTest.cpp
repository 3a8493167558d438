// The life every puzzle clip shares: entry, lid, success, delayed reveal, solved end.

#include "levelstate/Data.h"
#include "support/PuzzleFixture.h"

namespace keyhole::puzzletest {
namespace {

class PuzzleClipTest : public PuzzleTest {
 protected:
  FixtureTiles& lock() { return *as<FixtureTiles>("lidlock"); }
  FixtureTiles& clue() { return *as<FixtureTiles>("cluetiles"); }
  // Opens the lid and sets the lock's tiles to their pattern (2, 3).
  void solveLock() {
    tap("gameMc.lidlock.mc");
    frames(1);
    ASSERT_EQ(lock().currentFrame(), 2);
    tap("gameMc.lidlock.s1");
    tap("gameMc.lidlock.s2");
    tap("gameMc.lidlock.s2");
  }
};

TEST_F(PuzzleClipTest, EntryWithTheFlagSetShowsTheSolvedEndWithTakenObjectsHidden) {
  start("main1");
  Data::puzzlesolved[1] = true;
  Data::obj_taken[27] = true;
  Data::puzzlesolved[2] = true;
  Data::obj_taken[4] = true;
  Data::enablefalse();
  visit("zoom1");

  EXPECT_EQ(lock().currentFrame(), lock().lastFrame());
  EXPECT_FALSE(lock().isPlaying());
  EXPECT_FALSE(shown("lidlock.object27"));
  EXPECT_EQ(at("lidlock.mc"), nullptr);  // no lid to open on the solved end

  EXPECT_EQ(clue().currentFrame(), 3);
  EXPECT_FALSE(shown("cluetiles.object4"));
  EXPECT_TRUE(shown("cluetiles.object5"));  // not taken yet: the engine's pick-up takes it
  EXPECT_TRUE(inputOn());
}

// A puzzle of any family behind a socket stage ("slots"): frame 1 waits for its obj_hit flags, a
// drop that fills the last moves it to the playing frame, and a later visit goes there by itself.
TEST_F(PuzzleClipTest, ASocketStageWaitsForItsDropsAndArmsThePuzzleOnItsPlayingFrame) {
  struct Case {
    const char* what;
    std::vector<int> filled;  // obj_hit flags set before the visit
    int frame;                // where the visit rests
    int armed;                // tiles armed there
  };
  const Case cases[] = {
      {"no socket filled", {}, 1, 0},
      {"one of two", {40}, 1, 0},
      {"both", {40, 41}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start("main1");
    for (int n : c.filled) Data::obj_hit[n] = true;
    visit("zoom2");
    FixtureTiles& socketed = *as<FixtureTiles>("socketlock");
    EXPECT_EQ(socketed.playingFrame(), 2) << "a socket stage puts the puzzle on frame 2";
    EXPECT_EQ(socketed.currentFrame(), c.frame);
    EXPECT_EQ(socketed.armedTiles(), c.armed);
  }
  // The drop that fills the last socket moves the puzzle itself; it arms there and can be solved.
  start("main1");
  Data::obj_hit[40] = true;
  visit("zoom2");
  FixtureTiles& socketed = *as<FixtureTiles>("socketlock");
  Data::obj_hit[41] = true;
  socketed.gotoAndStop(2);
  EXPECT_EQ(socketed.armedTiles(), 2);
  tap("gameMc.socketlock.s1");
  tap("gameMc.socketlock.s2");
  tap("gameMc.socketlock.s2");
  EXPECT_TRUE(Data::puzzlesolved[4]);
}

TEST_F(PuzzleClipTest, TheLidClosesAgainOnEveryUnsolvedVisitAndOneTapOpensIt) {
  start("zoom1");
  ASSERT_EQ(lock().currentFrame(), 1);
  EXPECT_EQ(lock().armedTiles(), 0);  // nothing to press behind a closed lid

  tap("gameMc.lidlock.mc");
  EXPECT_TRUE(Data::open[10]);
  EXPECT_EQ(stored("open10"), Value(true));
  frames(3);
  EXPECT_EQ(lock().currentFrame(), 2);  // the playing frame stops the clip
  EXPECT_EQ(lock().armedTiles(), 2);

  revisit("zoom1");
  EXPECT_EQ(lock().currentFrame(), 1);
  EXPECT_EQ(lock().armedTiles(), 0);
  tap("gameMc.lidlock.mc");
  frames(1);
  EXPECT_EQ(lock().currentFrame(), 2);
  EXPECT_EQ(lock().armedTiles(), 2);
  // The lid's tap is silent; each press on a part sounds "but2".
  tap("gameMc.lidlock.s1");
  EXPECT_EQ(playedSounds(), std::vector<std::string>{"but2"});
}

TEST_F(PuzzleClipTest, HalfSetPartsStartOverOnTheNextVisit) {
  start("zoom1");
  Data::Clue_saw[1] = true;
  tap("gameMc.cluetiles.s1");
  EXPECT_EQ(clip("cluetiles.s1")->currentFrame(), 2);
  revisit("zoom1");
  EXPECT_EQ(clip("cluetiles.s1")->currentFrame(), 1);
  EXPECT_FALSE(Data::puzzlesolved[2]);
}

TEST_F(PuzzleClipTest, SuccessSetsTheFlagThenRevealsAfterTheDelay) {
  start("zoom1");
  solveLock();
  EXPECT_TRUE(Data::puzzlesolved[1]);
  EXPECT_EQ(stored("puzzlesolved1"), Value(true));
  EXPECT_FALSE(inputOn());            // this family blocks input from its success
  EXPECT_EQ(lock().armedTiles(), 0);  // parts detached at once

  // A press during the delay changes nothing.
  const auto before = playedSounds().size();
  tap("gameMc.lidlock.s1");
  EXPECT_EQ(clip("lidlock.s1")->currentFrame(), 2);
  EXPECT_EQ(playedSounds().size(), before);

  wait(150);
  EXPECT_EQ(lock().currentFrame(), 2);  // still waiting for the reveal
  wait(100);
  EXPECT_GE(lock().currentFrame(), 3);
  frames(5);
  EXPECT_EQ(lock().currentFrame(), 5);
  EXPECT_FALSE(lock().isPlaying());
  EXPECT_TRUE(inputOn());
  EXPECT_TRUE(shown("lidlock.object27"));
}

TEST_F(PuzzleClipTest, LeavingDuringTheDelayStillCountsAndTheLateRevealTouchesNoOldClip) {
  start("zoom1");
  solveLock();
  std::shared_ptr<DisplayObject> old = lock().shared_from_this();
  auto* oldLock = static_cast<FixtureTiles*>(old.get());
  // The level (not the player: input is blocked) moves on before the reveal.
  visit("main1");
  wait(300);
  EXPECT_EQ(oldLock->currentFrame(), 2);  // the gone clip is not played
  EXPECT_TRUE(inputOn());                 // and its block does not outlive it
  EXPECT_TRUE(Data::puzzlesolved[1]);
  EXPECT_EQ(stored("puzzlesolved1"), Value(true));

  visit("zoom1");
  EXPECT_EQ(lock().currentFrame(), 5);
}

TEST_F(PuzzleClipTest, ARevealSentToThePlayingFrameShowsTheSolvedEndWithoutAnimation) {
  start("zoom1");
  FixtureTiles& quick = *as<FixtureTiles>("quicklock");
  tap("gameMc.quicklock.mc");
  frames(1);
  ASSERT_EQ(quick.currentFrame(), 2);
  tap("gameMc.quicklock.s1");
  ASSERT_TRUE(Data::puzzlesolved[3]);
  EXPECT_TRUE(inputOn());  // this instance does not block
  wait(200);
  EXPECT_EQ(quick.currentFrame(), quick.lastFrame());
  EXPECT_FALSE(quick.isPlaying());
  EXPECT_TRUE(shown("quicklock.object28"));
}

TEST_F(PuzzleClipTest, ThePatternWithAPrerequisiteUnsetDoesNotSolve) {
  start("zoom1");
  tap("gameMc.cluetiles.s1");
  tap("gameMc.cluetiles.s1");
  EXPECT_EQ(clip("cluetiles.s1")->currentFrame(), 3);
  EXPECT_FALSE(Data::puzzlesolved[2]);
  EXPECT_FALSE(stored("puzzlesolved2").has_value());

  Data::Clue_saw[1] = true;  // too late for this visit's set tiles: the test runs after a press
  revisit("zoom1");
  tap("gameMc.cluetiles.s1");
  tap("gameMc.cluetiles.s1");
  EXPECT_TRUE(Data::puzzlesolved[2]);
}

}  // namespace
}  // namespace keyhole::puzzletest
