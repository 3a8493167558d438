/*
 * Starts the rewarded video and pays for it. A request goes through showRewardedVideoAd to
 * showRewardAd, which shows a loaded video or starts a load; the reward event enters separately
 * through onRewardRewarded, adds the coins and then hands over to the options panel for the sound.
 */
#include "shell/RewardedVideo.h"

#include <exception>

#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "shell/Adverts.h"
#include "shell/Main.h"
#include "shell/OptionsPanel.h"
#include "shell/PrizeWheel.h"

namespace keyhole::shell {

void RewardedVideo::showRewardedVideoAd() {
  // A failure in the service ends here as a debug line, so the caller goes on as if no video had
  // been available.
  try {
    showRewardAd();
  } catch (const std::exception& e) {
    log::debug(std::string("rewarded video: ") + e.what());
  }
}

void RewardedVideo::showRewardAd() {
  AdService* ads = Adverts::service();
  Adverts* adverts = main_.adverts();
  // No service, no video made for this run (no unit id, never initialised): nothing happens.
  if (!ads || !adverts || !ads->rewardedVideoSupported() || !adverts->videoCreated()) return;
  if (ads->rewardedVideoLoaded()) {
    ads->showRewardedVideo();
    return;
  }
  adverts->rewardVideoLoadNewOne();
}

void RewardedVideo::onRewardRewarded() { fullyWatchVideoFunction(); }

void RewardedVideo::fullyWatchVideoFunction() {
  watchVideoSuccess();
  OptionsPanel(main_).soundcontinueFun();
}

void RewardedVideo::watchVideoSuccess() {
  main_.park.coinPoint = addCoins(main_.park.coinPoint, kReward);
  main_.Updatefun();
}

}  // namespace keyhole::shell
