#pragma once
// Showing the rewarded video from the earn panel's video row and its reward: 30 coins for every
// video watched, whatever the service reports, then the host screen's music goes on as the music
// switch says. A view over Main and the advertising service, made on the spot; it holds nothing.

namespace keyhole::shell {

class Main;

class RewardedVideo {
 public:
  static constexpr int kReward = 30;

  explicit RewardedVideo(Main& main) : main_(main) {}

  // Row 2: showRewardAd, with any failure inside swallowed.
  void showRewardedVideoAd();
  // Shows a loaded video; with none loaded starts a load and shows nothing.
  void showRewardAd();
  // The service's reward event.
  void onRewardRewarded();
  void fullyWatchVideoFunction();
  void watchVideoSuccess();

 private:
  Main& main_;
};

}  // namespace keyhole::shell
