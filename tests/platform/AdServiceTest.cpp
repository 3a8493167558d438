/*
 * Drives an AdService on a virtual clock and checks which events it sends and in what order.
 * start() builds the service from an AdBehaviour and attaches a recorder for the listed event
 * kinds; run() then moves the clock and polls, which is when answers arrive. A test makes a
 * request, runs past the response delay, and compares events_, the panel and the service's own
 * state. Without initialise() a video load ends in VideoFailed. Tests that loop over cases clear
 * events_ and call start() for each, because the fixture's record outlives the service it
 * replaces.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/Domain.h"
#include "platform/settings/Settings.h"

namespace keyhole {
namespace {

using K = AdEventKind;

// start() listens only to the kinds listed here, so a kind left out would never appear in events_
// and an unexpected one could pass unnoticed.
const std::vector<K> kAllKinds = {K::Initialised,          K::TrackingAnswered,  K::ConsentUpdateSucceeded,
                                  K::ConsentUpdateFailed,  K::ConsentFormLoaded, K::ConsentFormLoadFailed,
                                  K::ConsentFormDismissed, K::VideoLoaded,       K::VideoFailed,
                                  K::VideoShown,           K::VideoRewarded,     K::VideoClosed};

// Must stay equal to what initialise() applies; the request log is compared against it.
const AdRequestConfiguration kChildSafe{true, true, "G"};

// hide() keeps the texts, so texts.back() is still the last thing shown after the panel has gone.
struct PanelLog : AdOverlay {
  void show(const std::string& text) override {
    shown = true;
    texts.push_back(text);
  }
  void hide() override { shown = false; }
  bool shown = false;
  std::vector<std::string> texts;
};

// A service on virtual time, with every event it sends written down in order.
class AdServiceTest : public ::testing::Test {
 protected:
  // Replaces any earlier service, together with its listeners. The clock is not set back, so a
  // later case simply starts at a later time. The recorders are attached before a test adds
  // listeners of its own.
  void start(const AdBehaviour& behaviour) {
    ads_ = std::make_unique<AdService>(
        behaviour, [this] { return now_; }, &panel_);
    for (K kind : kAllKinds) {
      ads_->listen(kind, [this](const AdEvent& e) {
        events_.push_back(e.kind);
        // Keeps the whole event, for tests that need more than its kind, such as the tracking
        // answer.
        last_ = e;
      });
    }
  }
  // Advances virtual time frame by frame (24 a second), polling as the frame loop does.
  void run(double ms) {
    // A frame is about 41.7 ms and the last step is cut to land exactly on the end: run(100) polls
    // at about 41.7, 83.3 and 100 ms after the start. run(0) does not poll at all.
    const double end = now_ + ms;
    while (now_ < end) {
      now_ = std::min(end, now_ + 1000.0 / 24);
      ads_->poll();
    }
  }
  // The start-up the shell performs: set-up with the request settings, then initialise.
  void initialise() {
    // The settings go in before initialise(), so that the initialise request already carries them.
    // The configuration is read, changed and handed back, which leaves its other fields as they
    // were.
    ads_->setup();
    AdRequestConfiguration c = ads_->requestConfiguration();
    c.childDirected = true;
    c.underAgeOfConsent = true;
    c.maxContentRating = "G";
    ads_->setRequestConfiguration(c);
    ads_->initialise();
  }

  double now_ = 0;
  // Declared before ads_, so it is destroyed after the service that holds a pointer to it.
  PanelLog panel_;
  std::unique_ptr<AdService> ads_;
  std::vector<K> events_;
  AdEvent last_{};
};

TEST_F(AdServiceTest, BehaviourComesFromTheSettings) {
  // Overrides three values on top of the app's real settings file, so the keys are read in the
  // form the app uses.
  Settings s = Settings::load(std::string(KEYHOLE_SOURCE_DIR) + "/assets/settings.json")
                   .with("ads.consentRequired", true)
                   .with("ads.videoPlayMs", 1234)
                   .with("ads.trackingAnswer", "authorised");
  AdBehaviour b = AdBehaviour::fromSettings(s);
  EXPECT_TRUE(b.consentRequired);
  EXPECT_DOUBLE_EQ(b.videoPlayMs, 1234);
  EXPECT_EQ(b.trackingAnswer, TrackingStatus::Authorised);
}

// What the consent flow sees, for each way the service can answer. The flow is driven as the shell
// drives it: update; on success load a form when one is available; once loaded show it when
// consent is required.
TEST_F(AdServiceTest, ConsentFlowFollowsTheSettings) {
  struct Case {
    const char* what;
    bool supported, required, formAvailable, updateFails, formLoadFails;
    std::vector<K> events;
    ConsentStatus status;
    bool panelShown;
  };
  // In the "required" case the update succeeds, the form loads and is shown, and its dismissal
  // turns the status from Required to Obtained. With no form on offer, or one that fails to load,
  // the status stays Required. A failed update leaves it Unknown, and so does a missing service.
  const Case cases[] = {
      {"not required",
       true,
       false,
       true,
       false,
       false,
       {K::ConsentUpdateSucceeded, K::ConsentFormLoaded},
       ConsentStatus::NotRequired,
       false},
      {"required",
       true,
       true,
       true,
       false,
       false,
       {K::ConsentUpdateSucceeded, K::ConsentFormLoaded, K::ConsentFormDismissed},
       ConsentStatus::Obtained,
       true},
      {"required, no form",
       true,
       true,
       false,
       false,
       false,
       {K::ConsentUpdateSucceeded},
       ConsentStatus::Required,
       false},
      {"update fails", true, true, true, true, false, {K::ConsentUpdateFailed}, ConsentStatus::Unknown, false},
      {"form fails to load",
       true,
       true,
       true,
       false,
       true,
       {K::ConsentUpdateSucceeded, K::ConsentFormLoadFailed},
       ConsentStatus::Required,
       false},
      {"no service", false, true, true, false, false, {K::ConsentUpdateFailed}, ConsentStatus::Unknown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdBehaviour b;
    b.serviceSupported = c.supported;
    b.consentRequired = c.required;
    b.consentFormAvailable = c.formAvailable;
    b.consentUpdateFails = c.updateFails;
    b.consentFormLoadFails = c.formLoadFails;
    events_.clear();
    panel_ = PanelLog{};
    start(b);
    // The panel is gone again by the time run() returns, so whether it appeared has to be noted
    // inside the callback.
    bool panelSeen = false;
    // Each step is started from the answer to the one before, so a single run() carries the whole
    // flow through.
    ads_->listen(K::ConsentUpdateSucceeded, [&](const AdEvent&) {
      if (ads_->consentFormAvailable()) ads_->loadConsentForm();
    });
    ads_->listen(K::ConsentFormLoaded, [&](const AdEvent&) {
      // A form also loads when consent is not required, but then it must not be shown.
      if (ads_->consentStatus() == ConsentStatus::Required) {
        EXPECT_TRUE(ads_->showConsentForm());
        panelSeen = panel_.shown;
      }
    });

    ads_->requestConsentUpdate({});
    EXPECT_TRUE(events_.empty()) << "answers come from poll, never inside the call";
    // Long enough for every answer in the chain and for the form's own showing time.
    run(10000);
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(ads_->consentStatus(), c.status);
    EXPECT_EQ(panelSeen, c.panelShown);
    EXPECT_FALSE(panel_.shown) << "the form's panel is gone once dismissed";
  }
}

TEST_F(AdServiceTest, AFormIsShownOnceAndOnlyWhenLoaded) {
  AdBehaviour b;
  b.consentRequired = true;
  start(b);
  EXPECT_FALSE(ads_->showConsentForm());
  // Loading before any update is not refused on the spot; the failure arrives as an event.
  ads_->loadConsentForm();
  run(1000);
  EXPECT_EQ(events_, std::vector<K>{K::ConsentFormLoadFailed}) << "no update has offered a form yet";
  ads_->requestConsentUpdate({});
  run(1000);
  ads_->loadConsentForm();
  run(1000);
  EXPECT_TRUE(ads_->showConsentForm());
  EXPECT_TRUE(ads_->consentFormShowing());
  EXPECT_FALSE(ads_->showConsentForm());
  // Running for exactly the showing time must be enough to dismiss the form.
  run(b.consentFormShowMs);
  EXPECT_FALSE(ads_->consentFormShowing());
  // Showing used the form up, so another needs a new load.
  EXPECT_FALSE(ads_->showConsentForm());
}

TEST_F(AdServiceTest, InitialisationAndVideoSupportFollowTheSettings) {
  struct Case {
    const char* what;
    bool supported, videos, initialiseFails;
    bool initialised, videoCreated;
  };
  // Creating a video depends on the service and its video support, not on initialisation: the
  // third case never gets an answer and can still create one.
  const Case cases[] = {
      {"full service", true, true, false, true, true},
      {"no rewarded videos", true, false, false, true, false},
      {"initialisation never answers", true, true, true, false, true},
      {"no service", false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdBehaviour b;
    b.serviceSupported = c.supported;
    b.rewardedVideoSupported = c.videos;
    b.initialiseFails = c.initialiseFails;
    events_.clear();
    start(b);
    EXPECT_EQ(ads_->isSupported(), c.supported);
    initialise();
    run(5000);
    EXPECT_EQ(ads_->initialised(), c.initialised);
    // A failing initialisation sends no event at all, so the expected list is empty and not a
    // failure.
    EXPECT_EQ(events_, c.initialised ? std::vector<K>{K::Initialised} : std::vector<K>{});
    EXPECT_EQ(ads_->createRewardedVideo(), c.videoCreated);
  }
}

TEST_F(AdServiceTest, AVideoLoadsPlaysForItsLengthRewardsAndCloses) {
  AdBehaviour b;
  b.videoPlayMs = 3000;
  b.responseDelayMs = 200;
  start(b);
  initialise();
  // Passes the 200 ms response delay, so initialisation has answered before the video is used.
  run(500);
  ASSERT_TRUE(ads_->createRewardedVideo());
  ads_->setRewardedVideoUnit("keyhole-unit-0000000000000001/0000000001");
  EXPECT_FALSE(ads_->showRewardedVideo()) << "nothing loaded yet";
  // Drops the Initialised event, leaving only video events in the comparisons below.
  events_.clear();

  ASSERT_TRUE(ads_->loadRewardedVideo());
  EXPECT_FALSE(ads_->rewardedVideoLoaded()) << "a load answers later";
  run(100);
  EXPECT_TRUE(events_.empty());
  // 250 ms have now passed since the load, beyond the 200 ms delay; the 100 ms before were not
  // enough.
  run(150);
  EXPECT_EQ(events_, std::vector<K>{K::VideoLoaded});
  EXPECT_TRUE(ads_->rewardedVideoLoaded());

  ASSERT_TRUE(ads_->showRewardedVideo());
  EXPECT_TRUE(panel_.shown) << "the service's own panel covers the stage";
  EXPECT_EQ(panel_.texts.back(), "Advert: rewarded video (3 s)");
  EXPECT_FALSE(ads_->rewardedVideoLoaded()) << "showing uses the loaded video up";
  EXPECT_FALSE(ads_->showRewardedVideo()) << "one video at a time";
  // A single poll is enough to deliver VideoShown.
  run(1);
  EXPECT_EQ(events_, (std::vector<K>{K::VideoLoaded, K::VideoShown}));

  // 2901 ms of the 3000 have now gone by.
  run(2900);
  EXPECT_EQ(events_.size(), 2u) << "no reward before the video has played its length";
  EXPECT_TRUE(ads_->videoPlaying());
  // About 100 ms are left and the panel says 1 s, so the remaining time is rounded up.
  EXPECT_EQ(panel_.texts.back(), "Advert: rewarded video (1 s)");

  // Takes the time to 3101 ms, past the end. The reward must come before the close.
  run(200);
  EXPECT_EQ(events_, (std::vector<K>{K::VideoLoaded, K::VideoShown, K::VideoRewarded, K::VideoClosed}));
  EXPECT_FALSE(ads_->videoPlaying());
  EXPECT_FALSE(panel_.shown);
  EXPECT_FALSE(ads_->showRewardedVideo()) << "nothing loads a new video by itself";
  run(5000);
  EXPECT_EQ(events_.size(), 4u);
}

TEST_F(AdServiceTest, LoadFailuresAreEventsAndALoadThatCannotStartRequestsNothing) {
  struct Case {
    const char* what;
    bool initialiseFirst;
    bool loadFails;
    std::string unit;
    bool started;
    std::vector<K> events;
  };
  const std::string unit = "keyhole-unit-0000000000000001/0000000001";
  // Only an empty unit stops a load from starting: the call returns false, logs no request and
  // sends no event. A malformed unit or a missing initialisation still starts a load, which then
  // ends in VideoFailed.
  const Case cases[] = {
      {"loads", true, false, unit, true, {K::VideoLoaded}},
      {"the network has no video", true, true, unit, true, {K::VideoFailed}},
      {"before initialisation", false, false, unit, true, {K::VideoFailed}},
      {"a malformed unit", true, false, "unit-1/2", true, {K::VideoFailed}},
      {"no unit", true, false, "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdBehaviour b;
    b.videoLoadFails = c.loadFails;
    events_.clear();
    start(b);
    if (c.initialiseFirst) {
      initialise();
      run(1000);
      // Initialisation leaves its own event behind, which is not part of the case.
      events_.clear();
    }
    ASSERT_TRUE(ads_->createRewardedVideo());
    ads_->setRewardedVideoUnit(c.unit);
    // Cases that initialise have already logged requests, so only the growth is compared.
    const std::size_t before = ads_->requests().size();
    EXPECT_EQ(ads_->loadRewardedVideo(), c.started);
    EXPECT_EQ(ads_->requests().size(), before + (c.started ? 1 : 0));
    run(1000);
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(ads_->rewardedVideoLoaded(), c.events == std::vector<K>{K::VideoLoaded});
  }
}

TEST_F(AdServiceTest, EveryRequestCarriesTheSettingsInForceWhenItWasMade) {
  AdBehaviour b;
  b.consentRequired = true;
  start(b);
  // Made early on purpose, to show that a logged request keeps the configuration of its own moment
  // and is not updated later.
  ads_->requestTrackingAuthorisation();  // before the settings are applied
  initialise();
  ads_->requestTrackingAuthorisation();
  run(500);
  EXPECT_EQ(last_.kind, K::TrackingAnswered);
  EXPECT_EQ(last_.tracking, b.trackingAnswer);
  ads_->requestConsentUpdate({true});
  run(500);
  ads_->loadConsentForm();
  run(500);
  ads_->showConsentForm();
  // Lets the form run its time and close before the video part begins.
  run(b.consentFormShowMs);
  ASSERT_TRUE(ads_->createRewardedVideo());
  ads_->setRewardedVideoUnit("keyhole-unit-0000000000000001/0000000001");
  ads_->loadRewardedVideo();
  run(500);
  ads_->showRewardedVideo();
  run(b.videoPlayMs + 100);

  const auto& requests = ads_->requests();
  // The nine are tracking, setup, initialise, tracking again, consent update, form load, form
  // show, video load and video show. Creating the video and setting its unit are not logged.
  ASSERT_EQ(requests.size(), 9u);
  EXPECT_EQ(requests[0].operation, AdOperation::TrackingAuthorisation);
  EXPECT_EQ(requests[0].configuration, AdRequestConfiguration{}) << "logged as it was, unset";
  EXPECT_EQ(requests[1].operation, AdOperation::Setup);
  EXPECT_EQ(requests[2].operation, AdOperation::Initialise);
  // Starts at 2 because the first tracking request and the setup both come before the settings are
  // applied.
  for (std::size_t i = 2; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].configuration, kChildSafe) << "request " << i;
  }
  EXPECT_EQ(requests[4].operation, AdOperation::ConsentUpdate);
  EXPECT_EQ(requests[4].consentParameters.underAgeOfConsent, true);
  EXPECT_EQ(requests[7].operation, AdOperation::VideoLoad);
  EXPECT_EQ(requests[7].unitId, "keyhole-unit-0000000000000001/0000000001");
  EXPECT_EQ(requests[8].operation, AdOperation::VideoShow);
  EXPECT_GT(requests[8].atMs, requests[7].atMs);
}

TEST_F(AdServiceTest, EventsReachListenersUnderTheirDomainUntilItIsCancelled) {
  start(AdBehaviour{});
  const DomainId level = domain::create("level");
  std::vector<DomainId> seenIn;
  {
    // The scope covers only the listen call, so this listener belongs to the level while the
    // others belong to the app.
    DomainScope scope(level);
    ads_->listen(K::TrackingAnswered, [&](const AdEvent&) { seenIn.push_back(domain::current()); });
  }
  int selfRemoving = 0;
  // Declared ahead of the listener, which captures it by reference. It is assigned by the time an
  // event arrives, because events come only from poll.
  int token = 0;
  token = ads_->listen(K::TrackingAnswered, [&](const AdEvent&) {
    ++selfRemoving;
    // Removing a listener from inside its own call must work, and it must not be called for the
    // second request.
    ads_->unlisten(token);
  });

  ads_->requestTrackingAuthorisation();
  run(1000);
  EXPECT_EQ(seenIn, std::vector<DomainId>{level});
  EXPECT_EQ(selfRemoving, 1);

  domain::cancel(level);
  ads_->requestTrackingAuthorisation();
  run(1000);
  EXPECT_EQ(seenIn.size(), 1u) << "a cancelled domain's listener is gone";
  EXPECT_EQ(selfRemoving, 1);
  // One event for each of the two requests, since the recorders were attached outside the level's
  // domain.
  EXPECT_EQ(events_.size(), 2u) << "the app's own listeners still hear";
}

TEST_F(AdServiceTest, ADelayOfZeroStillAnswersInTheNextPoll) {
  AdBehaviour b;
  b.responseDelayMs = 0;
  start(b);
  int answers = 0;
  // A listener that asks again at once must not keep one poll busy for ever.
  ads_->listen(K::TrackingAnswered, [&](const AdEvent&) {
    ++answers;
    ads_->requestTrackingAuthorisation();
  });
  ads_->requestTrackingAuthorisation();
  // Even with no delay, the answer does not arrive inside the request call.
  EXPECT_EQ(answers, 0);
  ads_->poll();
  // The request made by the listener during this poll has to wait for the next one, so each poll
  // gives exactly one answer.
  EXPECT_EQ(answers, 1);
  ads_->poll();
  EXPECT_EQ(answers, 2);
}

}  // namespace
}  // namespace keyhole
