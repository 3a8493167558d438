/*
 * Drives the advertising service through two chains of events. initAds configures and initialises
 * the service, and the initialised event leads to creating and loading a rewarded video.
 * startConsentFlow asks for tracking permission, updates the consent information, then loads a
 * form and shows it if consent is required. Listeners reach this object through a weak pointer to
 * Main, so an event arriving after Main is gone does nothing.
 */
#include "shell/Adverts.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/settings/Settings.h"
#include "shell/Main.h"
#include "shell/RewardedVideo.h"

namespace keyhole::shell {

// Takes the current configuration and overrides three fields, so whatever else the service has set
// is carried through when callers write the result back.
AdRequestConfiguration Adverts::withRequestSettings(AdRequestConfiguration base) {
  base.childDirected = true;
  base.underAgeOfConsent = true;
  base.maxContentRating = "G";
  return base;
}

AdService* Adverts::service() { return runtime().ads; }

void Adverts::adNotify(const std::string& text) {
  main_.alertmsg += text;
  main_.alertmsg += "\n";
  log::debug("alertmsg: " + text);
}

void Adverts::on(AdEventKind kind, void (Adverts::*handler)()) {
  AdService* ads = service();
  if (!ads) return;
  // The listener holds Main weakly and looks the Adverts up again at each event, so it neither
  // prolongs Main's life nor keeps a pointer to an Adverts that may have been replaced.
  std::weak_ptr<DisplayObject> self = main_.weak_from_this();
  ads->listen(kind, [self, handler](const AdEvent&) {
    auto alive = self.lock();
    if (!alive) return;
    if (Adverts* adverts = static_cast<Main*>(alive.get())->adverts()) (adverts->*handler)();
  });
}

void Adverts::initAds() {
  adNotify("initAds");
  // Without this setting _rewardId is left as it was; while it is empty, no rewarded video is
  // created or loaded.
  if (const Settings* settings = runtime().settings; settings && settings->has("rewardedVideoUnit")) {
    _rewardId = settings->string("rewardedVideoUnit");
  }
  AdService* ads = service();
  if (!ads) return;
  // Applied before anything is asked, so that every request of the run carries the settings
  // (the tracking and consent requests too, on a device without the service).
  ads->setRequestConfiguration(withRequestSettings(ads->requestConfiguration()));
  if (!ads->isSupported()) {
    adNotify("initAds: no advertising service on this device");
    return;
  }
  ads->setup();
  ads->setRequestConfiguration(withRequestSettings(ads->requestConfiguration()));
  // Registered before initialise, so the event is not missed even if it is raised during that
  // call.
  on(AdEventKind::Initialised, &Adverts::initialisedHandler);
  ads->initialise();
}

void Adverts::initialisedHandler() {
  adNotify("initialisedHandler");
  initAdmob();
}

void Adverts::initAdmob() {
  adNotify("initAdmob");
  AdService* ads = service();
  // videoCreated_ makes a repeated initialised event harmless: the video is not created twice and
  // the listeners below are not added twice.
  if (!ads || videoCreated_ || _rewardId.empty() || !ads->rewardedVideoSupported()) return;
  if (!ads->createRewardedVideo()) return;
  // Must be set before rewardVideoLoadNewOne, which returns at once while it is false. A failed
  // creation leaves it false, so a later call can try again.
  videoCreated_ = true;
  ads->setRequestConfiguration(withRequestSettings(ads->requestConfiguration()));
  ads->setRewardedVideoUnit(_rewardId);
  rewardVideoLoadNewOne();
  std::weak_ptr<DisplayObject> self = main_.weak_from_this();
  ads->listen(AdEventKind::VideoLoaded, [](const AdEvent&) {});
  ads->listen(AdEventKind::VideoFailed, [](const AdEvent& e) { log::debug("rewarded video: " + e.message); });
  // The reward is handled by a RewardedVideo built around Main just for this call, so nothing can
  // be kept in that object between rewards.
  ads->listen(AdEventKind::VideoRewarded, [self](const AdEvent&) {
    if (auto alive = self.lock()) RewardedVideo(*static_cast<Main*>(alive.get())).onRewardRewarded();
  });
}

void Adverts::rewardVideoLoadNewOne() {
  AdService* ads = service();
  if (_rewardId.empty() || !ads || !videoCreated_) return;
  ads->loadRewardedVideo();  // a load that cannot start is ignored; the next tap tries again
}

void Adverts::startConsentFlow() {
  if (consentStarted_) return;
  // Set before the service is looked up, so the first call uses up the attempt even when there is
  // no service.
  consentStarted_ = true;
  AdService* ads = service();
  if (!ads) return;
  ads->requestTrackingAuthorisation();  // the answer is not used
  if (!ads->isSupported()) return;      // no consent part without the service
  // Later consent handlers work through this pointer and return early while it is null, so it must
  // be set before their events can arrive.
  consentInformation = ads;
  params = ConsentRequestParameters{};
  params.underAgeOfConsent = true;
  on(AdEventKind::ConsentUpdateSucceeded, &Adverts::consentInformation_updateSuccessHandler);
  on(AdEventKind::ConsentUpdateFailed, &Adverts::consentInformation_updateFailureHandler);
  consentInformation->requestConsentUpdate(params);
}

void Adverts::consentInformation_updateSuccessHandler() {
  // With no form available the flow ends here and nothing is shown.
  if (!consentInformation || !consentInformation->consentFormAvailable()) return;
  on(AdEventKind::ConsentFormLoaded, &Adverts::ump_loadFormSuccessHandler);
  on(AdEventKind::ConsentFormLoadFailed, &Adverts::ump_loadFormFailureHandler);
  consentInformation->loadConsentForm();
}

void Adverts::consentInformation_updateFailureHandler() {}

void Adverts::ump_loadFormSuccessHandler() {
  // A loaded form is shown only while the status is Required; with any other status it stays
  // unshown.
  if (!consentInformation || consentInformation->consentStatus() != ConsentStatus::Required) return;
  on(AdEventKind::ConsentFormDismissed, &Adverts::formDismissedHandler);
  consentInformation->showConsentForm();
}

void Adverts::ump_loadFormFailureHandler() {}

void Adverts::formDismissedHandler() {}

// --- Main's entry points ---

void Main::initAds() {
  // Stored before its own initAds runs, because the event listeners find the object through Main.
  adverts_ = std::make_shared<Adverts>(*this);
  adverts_->initAds();
}

void Main::requestTrackingAndConsent() {
  // Does nothing until initAds has created the Adverts, so initAds has to come first.
  if (adverts_) adverts_->startConsentFlow();
}

}  // namespace keyhole::shell
