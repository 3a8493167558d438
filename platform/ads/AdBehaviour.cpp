/*
 * Copies the "ads" settings into an AdBehaviour, turning the tracking answer's text into its enum
 * value.
 */
#include "platform/ads/AdBehaviour.h"

#include "platform/settings/Settings.h"

namespace keyhole {

AdBehaviour AdBehaviour::fromSettings(const Settings& s) {
  AdBehaviour b;
  b.serviceSupported = s.boolean("ads.serviceSupported");
  b.rewardedVideoSupported = s.boolean("ads.rewardedVideoSupported");
  b.consentRequired = s.boolean("ads.consentRequired");
  b.consentFormAvailable = s.boolean("ads.consentFormAvailable");
  b.consentUpdateFails = s.boolean("ads.consentUpdateFails");
  b.consentFormLoadFails = s.boolean("ads.consentFormLoadFails");
  b.initialiseFails = s.boolean("ads.initialiseFails");
  b.videoLoadFails = s.boolean("ads.videoLoadFails");
  b.videoPlayMs = s.number("ads.videoPlayMs");
  b.responseDelayMs = s.number("ads.responseDelayMs");
  b.consentFormShowMs = s.number("ads.consentFormShowMs");
  // The comparison is exact and case matters. A text that matches none of the three falls through
  // to Denied, so "Authorised" with a capital gives Denied while "authorised" gives Authorised.
  const std::string answer = s.string("ads.trackingAnswer");
  if (answer == "authorised") b.trackingAnswer = TrackingStatus::Authorised;
  else if (answer == "restricted") b.trackingAnswer = TrackingStatus::Restricted;
  else if (answer == "notDetermined") b.trackingAnswer = TrackingStatus::NotDetermined;
  else b.trackingAnswer = TrackingStatus::Denied;
  return b;
}

}  // namespace keyhole
