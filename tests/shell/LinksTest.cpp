// The links out: each level's walkthrough from the table of 82 (level 25 a page of the maker's
// site, level 26 a video), free and unrecorded; the rate-us and more-games buttons.

#include <gtest/gtest.h>
#include <set>

#include "shell/Links.h"
#include "support/ShellFixture.h"

namespace keyhole::shelltest {
namespace {

using shell::Links;

// The cases need nothing beyond the shared fixture, whose links_ records each link opened, in
// order, until cleared.
class LinksTest : public ShellTest {};

TEST_F(LinksTest, EveryLevelHasItsOwnWalkthroughAndOutsideLevelsOpenNothing) {
  start();
  const std::vector<std::string> table = settings_->stringList("walkthroughLinks");
  ASSERT_EQ(table.size(), 82u);
  std::set<std::string> distinct(table.begin(), table.end());
  // The set drops duplicates, so a size of 82 proves that no two levels share a link.
  EXPECT_EQ(distinct.size(), 82u);
  struct Case {
    int level;
    const char* holds;  // "" when nothing opens
  };
  const Case cases[] = {{25, "www.example.com/walkthrough/"},
                        {26, "video.example.org/watch"},
                        {1, "video.example.org"},
                        {82, "video.example.org"},
                        {0, ""},
                        {83, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Emptied for each case, since the checks below expect at most one link.
    links_.clear();
    main().lev = c.level;
    Links(main()).walkfuncomman();
    // An empty string ends this case here: nothing was opened to read, and level 0 would turn into
    // index -1, which wraps to a huge std::size_t.
    if (*c.holds == 0) {
      EXPECT_TRUE(links_.opened().empty());
      continue;
    }
    ASSERT_EQ(links_.opened().size(), 1u);
    EXPECT_EQ(links_.opened()[0], table[static_cast<std::size_t>(c.level - 1)]);
    EXPECT_NE(links_.opened()[0].find(c.holds), std::string::npos) << links_.opened()[0];
  }
}

TEST_F(LinksTest, TheHostScreensWalkthroughButtonCostsAndRecordsNothing) {
  putBuiltLevel(10);
  start();
  toMap();
  hostLevel(10);
  play("tap testplay\ntap shell.walk_bt.walk_bt");
  ASSERT_EQ(links_.opened().size(), 1u);
  // The table counts from 0, so level 10 is entry 9, while flevelopen below is indexed by the
  // level number itself.
  EXPECT_EQ(links_.opened()[0], settings_->stringList("walkthroughLinks")[9]);
  // 150 is the balance of a fresh start, so an unchanged total means no coins were taken.
  EXPECT_EQ(main().coinPoint(), 150);
  EXPECT_EQ(main().currentLabel(), "game");
  EXPECT_FALSE(main().park.flevelopen[10]);
}

TEST_F(LinksTest, StoreButtonsOpenTheirLinksAtOnce) {
  start();
  wait(4500);
  play("tap continue_btn");
  const std::string rateUs = settings_->string("rateUsLink");
  const std::vector<std::string> more = settings_->stringList("moreGamesLinks");
  // A press alone must open the link here; the other buttons get a full tap. The list expected
  // below therefore begins with rateUs twice, once for rateus1 and once for rateus2.
  play("press shell.rateus1.mc");
  play("tap rateus2\ntap moregames1\ntap moregames2\ntap moregames3");
  EXPECT_EQ(links_.opened(), (std::vector<std::string>{rateUs, rateUs, more[0], more[1], more[2]}));
  for (const auto& call : audio_.calls()) EXPECT_NE(call.op, AudioCall::Op::Play) << "no sound";
  play("tap shell.langpanel.nexttxt\ntap rateus3");
  EXPECT_EQ(links_.opened().back(), rateUs);
}

}  // namespace
}  // namespace keyhole::shelltest
