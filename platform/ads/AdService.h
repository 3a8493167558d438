#pragma once
// A stand-in for the device's advertising service and its tracking-authorisation request: the
// operations the shell calls and the events it listens for, answered as the "ads" settings say
// (AdBehaviour). Answers are never given inside the call: they are queued and delivered by poll(),
// which the frame loop calls every tick, after the behaviour's response delay in the virtual time
// of `nowMs`, each to the listeners of its kind under the Domain that added the listener.
// Every request is logged with the request settings in force (requests()). While a video plays,
// the service shows its own panel through an AdOverlay. The front end owns the one instance
// (Runtime::ads).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdBehaviour.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Domain.h"

namespace keyhole {

enum class AdEventKind {
  Initialised,
  TrackingAnswered,
  ConsentUpdateSucceeded,
  ConsentUpdateFailed,
  ConsentFormLoaded,
  ConsentFormLoadFailed,
  ConsentFormDismissed,
  VideoLoaded,
  VideoFailed,    // a rewarded video failed to load
  VideoShown,     // a rewarded video started playing
  VideoRewarded,  // the player watched enough of it
  VideoClosed,
};

struct AdEvent {
  AdEventKind kind;
  std::string message;                                      // why, for the failure events
  TrackingStatus tracking = TrackingStatus::NotDetermined;  // TrackingAnswered
  double rewardAmount = 0;                                  // VideoRewarded
  std::string rewardType;                                   // VideoRewarded
};

// The settings every request carries. Unset until the caller applies them.
struct AdRequestConfiguration {
  std::optional<bool> childDirected;      // tag for child-directed treatment
  std::optional<bool> underAgeOfConsent;  // tag for users under the age of consent
  std::string maxContentRating;           // "" (unset), "G", "PG", "T" or "MA"
  bool operator==(const AdRequestConfiguration&) const = default;
};

struct ConsentRequestParameters {
  std::optional<bool> underAgeOfConsent;
  bool operator==(const ConsentRequestParameters&) const = default;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

enum class AdOperation {
  Setup,
  Initialise,
  TrackingAuthorisation,
  ConsentUpdate,
  ConsentFormLoad,
  ConsentFormShow,
  VideoLoad,
  VideoShow,
};

// One logged request: what was asked and the request settings in force when it was asked.
struct AdRequest {
  AdOperation operation;
  AdRequestConfiguration configuration;
  ConsentRequestParameters consentParameters;  // ConsentUpdate
  std::string unitId;                          // VideoLoad, VideoShow
  double atMs = 0;
};

class AdService {
 public:
  using Listener = std::function<void(const AdEvent&)>;

  // `overlay` may be null (no panel); it must outlive the service.
  AdService(AdBehaviour behaviour, std::function<double()> nowMs, AdOverlay* overlay = nullptr);
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // Adds a listener for one kind of event, owned by the current domain; returns a token.
  int listen(AdEventKind kind, Listener listener);
  void unlisten(int token);

  // The service.
  bool isSupported() const;  // on this device, and for the network
  void setup();              // set up for the network
  AdRequestConfiguration requestConfiguration() const { return configuration_; }
  void setRequestConfiguration(const AdRequestConfiguration& configuration);
  void initialise();  // Initialised follows, on a supported device whose initialisation works
  bool initialised() const { return initialised_; }
  bool rewardedVideoSupported() const;

  // The device's advertising-identifier authorisation; TrackingAnswered follows.
  void requestTrackingAuthorisation();

  // The rewarded video: one per service.
  bool createRewardedVideo();  // false where the service offers none
  bool hasRewardedVideo() const { return videoCreated_; }
  void setRewardedVideoUnit(const std::string& unitId);
  // Starts a load with a new plain request; VideoLoaded or VideoFailed follows. False (and nothing
  // requested) when there is no video or no unit id.
  bool loadRewardedVideo();
  bool rewardedVideoLoaded() const { return videoLoaded_; }
  // Plays the loaded video: VideoShown, then after the play length VideoRewarded and VideoClosed.
  // False when none is loaded or one is playing.
  bool showRewardedVideo();
  bool videoPlaying() const { return videoPlaying_; }

  // Consent.
  void requestConsentUpdate(const ConsentRequestParameters& parameters);
  bool consentFormAvailable() const { return formAvailable_; }
  void loadConsentForm();
  ConsentStatus consentStatus() const { return consentStatus_; }
  // Shows the loaded form; ConsentFormDismissed follows. False when no form is loaded.
  bool showConsentForm();
  bool consentFormShowing() const { return formShowing_; }

  // Delivers the answers that are due. Answers that fall due while it runs wait for the next call.
  void poll();

  const std::vector<AdRequest>& requests() const { return requests_; }
  const AdBehaviour& behaviour() const { return behaviour_; }

 private:
  struct Pending {
    double dueMs;
    long sequence;
    std::function<void()> apply;  // changes the service's state and sends the event
  };
  struct Registered {
    AdEventKind kind;
    DomainId owner;
    Listener listener;
  };

  void record(AdOperation operation, const ConsentRequestParameters& parameters = {});
  void after(double delayMs, std::function<void()> apply);
  void send(const AdEvent& event);
  void updateOverlay();

  AdBehaviour behaviour_;
  std::function<double()> nowMs_;
  AdOverlay* overlay_;

  std::map<int, Registered> listeners_;
  int nextToken_ = 1;
  int cancellerToken_ = 0;

  std::vector<Pending> pending_;
  long nextSequence_ = 0;
  std::vector<AdRequest> requests_;

  AdRequestConfiguration configuration_;
  bool setUp_ = false;
  bool initialised_ = false;
  bool initialising_ = false;

  bool videoCreated_ = false;
  std::string unitId_;
  bool videoLoaded_ = false;
  long videoLoadGeneration_ = 0;
  bool videoPlaying_ = false;
  double videoEndsAtMs_ = 0;
  int overlaySeconds_ = -1;

  ConsentStatus consentStatus_ = ConsentStatus::Unknown;
  bool formAvailable_ = false;
  bool formLoaded_ = false;
  bool formShowing_ = false;
};

}  // namespace keyhole
