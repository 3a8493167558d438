// The rewarded video from the earn panel's video row: with none loaded a tap starts a load and
// shows nothing; with one loaded it shows, its reward adds 30 coins, and the music then follows
// the screen and the music switch.

#include <gtest/gtest.h>

#include "support/ShellFixture.h"

namespace keyhole::shelltest {
namespace {

class RewardedVideoTest : public ShellTest {
 protected:
  int count(AdOperation op) const {
    int n = 0;
    for (const AdRequest& r : ads_->requests()) n += r.operation == op;
    return n;
  }
};

TEST_F(RewardedVideoTest, ATapWithNoVideoLoadedStartsALoadAndALaterTapShowsIt) {
  AdBehaviour b;
  b.responseDelayMs = 3000;  // still loading when the player reaches the map
  ShellOptions o;
  o.ads = b;
  start(o);
  toMap();
  ASSERT_TRUE(ads_->hasRewardedVideo());
  ASSERT_FALSE(ads_->rewardedVideoLoaded());
  ASSERT_EQ(count(AdOperation::VideoLoad), 1);

  play("tap earn_bt\ntap mc2");
  EXPECT_EQ(count(AdOperation::VideoLoad), 2);
  EXPECT_EQ(count(AdOperation::VideoShow), 0);
  EXPECT_FALSE(ads_->videoPlaying());
  EXPECT_TRUE(clipAt("purchasepanel.coinoption.mc2")->isPlaying()) << "the row plays its animation";

  wait(3100);
  ASSERT_TRUE(ads_->rewardedVideoLoaded());
  play("tap mc2");
  EXPECT_EQ(count(AdOperation::VideoShow), 1);
  EXPECT_EQ(main().coinPoint(), 150);
  wait(b.videoPlayMs + b.responseDelayMs);
  EXPECT_EQ(main().coinPoint(), 180);
  EXPECT_EQ(text("purchasepanel.totalcoins"), "180");
  EXPECT_EQ(count(AdOperation::VideoLoad), 2) << "no load of its own after a reward";

  // Shown once: the next tap finds none loaded and starts a load again.
  play("tap mc2");
  EXPECT_EQ(count(AdOperation::VideoLoad), 3);
  EXPECT_EQ(count(AdOperation::VideoShow), 1);
}

TEST_F(RewardedVideoTest, AfterTheRewardTheMusicFollowsTheScreenAndTheSwitch) {
  struct Case {
    bool host;
    bool muted;
    bool music;       // playing after the reward
    int mutePicture;  // the host screen's music switch, 0 where there is none
  };
  const Case cases[] = {
      {true, false, true, 1},
      {true, true, false, 2},
      {false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host ? "host" : "map") + (c.muted ? " muted" : " music on"));
    std::filesystem::remove_all(dataDir_);  // each case is a new player
    std::filesystem::create_directories(dataDir_);
    putBuiltLevel(10);
    ShellOptions o;
    o.ads = AdBehaviour{};
    start(o);
    toMap();
    main().muteVar = c.muted;
    if (c.host) {
      hostLevel(10);
      play("tap testplay\nwait 1100\ntap mc1store");
      clipAt("optionPanel.mute_mc")->gotoAndStop(1);
      audio_.stopAll();  // so a start after the reward shows
    } else {
      play("tap earn_bt");
    }
    const int starts = musicStarts();
    play("tap mc2\nwait 5500");
    EXPECT_EQ(main().coinPoint(), 180);
    EXPECT_EQ(audio_.musicPlaying(), c.music);
    EXPECT_EQ(musicStarts() - starts, c.music ? 1 : 0);
    if (c.mutePicture) {
      EXPECT_EQ(clipAt("optionPanel.mute_mc")->currentFrame(), c.mutePicture);
    }
    stop();
  }
}

}  // namespace
}  // namespace keyhole::shelltest
