#pragma once
// How the stand-in advert service answers, read from the "ads" settings. Owned by whoever builds
// the AdService (a front end or a test), which takes a copy.

#include <string>

namespace keyhole {

class Settings;

enum class TrackingStatus { Authorised, Denied, Restricted, NotDetermined };

struct AdBehaviour {
  bool serviceSupported = true;        // the device has the service and it supports the network
  bool rewardedVideoSupported = true;  // the service offers rewarded videos
  bool consentRequired = false;        // the consent update reports that consent is required
  bool consentFormAvailable = true;    // the consent update reports a form to load
  bool consentUpdateFails = false;
  bool consentFormLoadFails = false;
  bool initialiseFails = false;  // initialise never reports back
  bool videoLoadFails = false;
  double videoPlayMs = 5000;        // virtual time a shown video plays before it is rewarded
  double responseDelayMs = 250;     // virtual time every asynchronous answer takes
  double consentFormShowMs = 2000;  // virtual time until the shown consent form is dismissed
  TrackingStatus trackingAnswer = TrackingStatus::Denied;

  // Reads the "ads.*" settings; throws SettingsError as the getters do.
  static AdBehaviour fromSettings(const Settings& settings);
};

}  // namespace keyhole
