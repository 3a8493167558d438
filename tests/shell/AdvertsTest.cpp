// The advertising set-up and the consent flow: the consent form shows only when the service reports
// that consent is required, every request carries the child-directed, under-age and G-rating
// settings, an empty unit id means no video at all, and a run without the service goes on.

#include <gtest/gtest.h>

#include "shell/Adverts.h"
#include "support/ShellFixture.h"

namespace keyhole::shelltest {
namespace {

class AdvertsTest : public ShellTest {
 protected:
  int count(AdOperation op) const {
    int n = 0;
    // The comparison adds 1 for a matching request and 0 for another.
    for (const AdRequest& r : ads_->requests()) n += r.operation == op;
    return n;
  }
};

TEST_F(AdvertsTest, TheConsentFormShowsOnlyWhenConsentIsRequired) {
  struct Case {
    const char* what;
    bool supported;
    bool updateFails;
    bool formAvailable;
    bool required;
    bool formShown;
  };
  // Each of the first four rows breaks just one condition for the form, with the other three met,
  // so a failure points at the condition that was ignored. The last row meets all four.
  const Case cases[] = {
      {"service absent", false, false, true, true, false}, {"update fails", true, true, true, true, false},
      {"no form", true, false, false, true, false},        {"not required", true, false, true, false, false},
      {"required", true, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdBehaviour b;
    b.serviceSupported = c.supported;
    b.consentUpdateFails = c.updateFails;
    b.consentFormAvailable = c.formAvailable;
    b.consentRequired = c.required;
    ShellOptions o;
    o.ads = b;
    start(o);
    wait(4500);
    EXPECT_EQ(count(AdOperation::TrackingAuthorisation), 1);
    EXPECT_EQ(count(AdOperation::ConsentFormShow), c.formShown ? 1 : 0);
    // The form may still be up or may already have been answered by now, so either state counts as
    // having been shown.
    EXPECT_EQ(ads_->consentFormShowing() || ads_->consentStatus() == ConsentStatus::Obtained, c.formShown);
    // The run goes on either way.
    play("tap continue_btn\ntap shell.langpanel.nexttxt\nexpect label shell levelpage1");
    // Counted after the walk to the map, so a second request made on the way would show as 2.
    // Without the service no request is made at all.
    EXPECT_EQ(count(AdOperation::ConsentUpdate), c.supported ? 1 : 0) << "asked once per run";
    stop();
  }
}

TEST_F(AdvertsTest, EveryRequestCarriesTheChildDirectedSettings) {
  putBuiltLevel(10);
  AdBehaviour b;
  b.consentRequired = true;
  ShellOptions o;
  o.ads = b;
  start(o);
  toMap();
  hostLevel(10);
  play("tap testplay\ntap mc1store\ntap mc2\nwait 6000");  // a load at start-up, then a show
  // These counts come first because the loop below passes trivially for an operation that was
  // never requested.
  ASSERT_GE(count(AdOperation::VideoLoad), 1);
  ASSERT_EQ(count(AdOperation::VideoShow), 1);
  ASSERT_EQ(count(AdOperation::ConsentFormShow), 1);
  for (const AdRequest& r : ads_->requests()) {
    SCOPED_TRACE(static_cast<int>(r.operation));
    EXPECT_EQ(r.configuration.childDirected, std::optional<bool>(true));
    EXPECT_EQ(r.configuration.underAgeOfConsent, std::optional<bool>(true));
    EXPECT_EQ(r.configuration.maxContentRating, "G");
    if (r.operation == AdOperation::ConsentUpdate) {
      EXPECT_EQ(r.consentParameters.underAgeOfConsent, std::optional<bool>(true));
    }
    if (r.operation == AdOperation::VideoLoad || r.operation == AdOperation::VideoShow) {
      EXPECT_EQ(r.unitId, settings_->string("rewardedVideoUnit"));
    }
  }
  // Each notice is searched for on its own, so their order in alertmsg is not checked.
  for (const char* notice : {"initAds\n", "initialisedHandler\n", "initAdmob\n"}) {
    EXPECT_NE(main().alertmsg.find(notice), std::string::npos) << notice;
  }
}

TEST_F(AdvertsTest, AnEmptyUnitIdOrNoServiceMeansNoVideoAndNothingElseChanges) {
  // With the service on, only the unit id is emptied. In the other run ads stays unset, and the
  // checks on ads_ are left out.
  for (bool service : {true, false}) {
    SCOPED_TRACE(service ? "empty unit id" : "no advertising service");
    ShellOptions o;
    if (service) {
      o.ads = AdBehaviour{};
      o.settings = {{"rewardedVideoUnit", ""}};
    }
    start(o);
    toMap();
    // The second tap shows that a first one without a video neither pays nor blocks the panel: the
    // balance is still 150 and the panel still open after both.
    play("tap earn_bt\ntap mc2\nwait 6000\ntap mc2\nwait 6000");
    EXPECT_EQ(main().coinPoint(), 150);
    EXPECT_TRUE(shown("purchasepanel"));
    if (service) {
      EXPECT_FALSE(ads_->hasRewardedVideo());
      EXPECT_EQ(count(AdOperation::VideoLoad), 0);
      EXPECT_EQ(count(AdOperation::VideoShow), 0);
    }
    // The adverts object exists in both runs; it is only the video inside it that is never
    // created.
    ASSERT_TRUE(main().adverts());
    EXPECT_FALSE(main().adverts()->videoCreated());
    stop();
  }
}

}  // namespace
}  // namespace keyhole::shelltest
