// Level chrome: language captions read one tick late, link buttons open their settings' pages.

#include "engine/chrome/LanguageCaption.h"
#include "support/PuzzleFixture.h"

namespace keyhole::puzzletest {
namespace {

using ChromeClipsTest = PuzzleTest;

// The caption's frame number is the language number: language 7 shows frame 7 after one tick. The
// fixture's start leaves the caption on frame 1, and the shell is asked only in the tick that
// follows.
TEST_F(ChromeClipsTest, CaptionsShowTheLanguageOneTickLateAndFollowAChangeOnTheNextVisit) {
  shell_->language = 7;
  start("zoom6");
  EXPECT_EQ(clip("caption")->currentFrame(), 1);  // never at once
  frames(1);
  EXPECT_EQ(clip("caption")->currentFrame(), 7);

  shell_->language = 3;
  // Two ticks are more than the one a caption needs to read the language, so a second read by the
  // same instance would show here.
  frames(2);
  EXPECT_EQ(clip("caption")->currentFrame(), 7);  // read once per instance
  revisit("zoom6");
  frames(1);
  EXPECT_EQ(clip("caption")->currentFrame(), 3);

  shell_->language = 25;  // no such language: the first frame
  revisit("zoom6");
  frames(1);
  EXPECT_EQ(clip("caption")->currentFrame(), 1);

  start("zoom6", /*hosted=*/false);
  frames(2);
  EXPECT_EQ(clip("caption")->currentFrame(), 1);
}

// For a page of 0 or more, settingsKey names a list and page is the zero-based entry: the two
// walkthrough buttons share one key and differ only in 0 and 1.
struct LinkCase {
  const char* tap;
  const char* settingsKey;
  int page;  // -1: a plain string setting
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class LinkButtonTest : public ChromeClipsTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkButtonTest, EachTapPlaysAndOpensOneWindow) {
  const LinkCase c = GetParam();
  // The expected target is read from the same settings, so editing a link there needs no change
  // here. The sign is tested before the cast, since -1 as a size_t would be a huge index.
  const std::string expected = c.page < 0 ? settings_->string(c.settingsKey)
                                          : settings_->stringList(c.settingsKey)[static_cast<std::size_t>(c.page)];
  for (bool hosted : {true, false}) {
    SCOPED_TRACE(hosted ? "hosted" : "on its own");
    // Both runs share this record, so without the clear the second would also see the two links of
    // the first.
    links_.clear();
    start("zoom6", hosted);
    tap(c.tap);
    tap(c.tap);
    EXPECT_EQ(links_.opened(), (std::vector<std::string>{expected, expected}));
    // Hosted, two taps give two but1 sounds; on its own the clip must stay silent and still open
    // both links.
    const std::vector<std::string> sounds =
        hosted ? std::vector<std::string>{"but1", "but1"} : std::vector<std::string>{};
    EXPECT_EQ(playedSounds(), sounds);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, LinkButtonTest,
                         ::testing::Values(LinkCase{"gameMc.site1", "siteHomeLink", -1},
                                           LinkCase{"gameMc.site2", "siteRootLink", -1},
                                           LinkCase{"gameMc.social.tweeterBtn", "tweeterPageLink", -1},
                                           LinkCase{"gameMc.social.faceBtn", "facePageLink", -1},
                                           LinkCase{"gameMc.walk1.walkthrough", "levelWalkthroughPages.1", 0},
                                           LinkCase{"gameMc.walk2.walkthrough", "levelWalkthroughPages.1", 1}));

TEST_F(ChromeClipsTest, OnlyTheRootPageSiteButtonShowsTheHandCursor) {
  start("zoom6");
  EXPECT_FALSE(at("site1")->buttonMode);
  EXPECT_TRUE(at("site2")->buttonMode);
}

}  // namespace
}  // namespace keyhole::puzzletest
