#pragma once
// The shell's side of the advertising service: the set-up at start-up with the child-directed
// request settings on every request, the one rewarded video (created once the service has
// initialised, loaded then and on a tap that finds none loaded), the consent flow of the first
// screen, and the debug log `alertmsg` that advert notices go to (nothing shows it). Owned by Main
// for the run; every failure of the service is swallowed and leaves the app running.

#include <string>

#include "platform/ads/AdService.h"

namespace keyhole::shell {

class Main;

class Adverts {
 public:
  explicit Adverts(Main& main) : main_(main) {}

  // The three request settings applied to `base`: child-directed, under the age of consent, rated G.
  static AdRequestConfiguration withRequestSettings(AdRequestConfiguration base);

  // From the shell's construction: the unit id, then (on a device with the service) set-up, the
  // request settings and initialise.
  void initAds();
  void initialisedHandler();
  // Creates the rewarded video when there is a unit id and the service offers videos.
  void initAdmob();
  // Starts a load with a new plain request; nothing when there is no unit id or no video.
  void rewardVideoLoadNewOne();

  // The first screen's requests, once per run: tracking authorisation, then the consent update.
  void startConsentFlow();
  void consentInformation_updateSuccessHandler();
  void consentInformation_updateFailureHandler();
  void ump_loadFormSuccessHandler();
  void ump_loadFormFailureHandler();
  void formDismissedHandler();

  // Appends `text` and a line break to the debug log.
  void adNotify(const std::string& text);

  const std::string& rewardId() const { return _rewardId; }
  // The rewarded video exists (made by initAdmob).
  bool videoCreated() const { return videoCreated_; }

  // The service of this run, or null on a device without one.
  static AdService* service();

 private:
  // Listens for one kind of the service's events with a handler of this object (while Main lives).
  void on(AdEventKind kind, void (Adverts::*handler)());

  Main& main_;
  std::string _rewardId;
  bool videoCreated_ = false;
  bool consentStarted_ = false;
  AdService* consentInformation = nullptr;
  ConsentRequestParameters params;
};

}  // namespace keyhole::shell
