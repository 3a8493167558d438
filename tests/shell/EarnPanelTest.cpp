// The earn panel: what a click on each row leads to by the offers and the day, the row looks, the
// panel reopened in the middle of a tab slide, the counters and their save when one is missing, and
// earn buttons on a screen without the panel.

#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "shell/EarnPanel.h"
#include "shell/PrizeWheel.h"
#include "support/ShellFixture.h"

namespace keyhole::shelltest {
namespace {

using shell::CalendarDay;
using shell::EarnPanel;

class EarnPanelTest : public ShellTest {
 protected:
  void openOnMap(ShellOptions o) {
    start(std::move(o));
    toMap();
    main().purchaseEarn();
    ASSERT_TRUE(shown("purchasepanel"));
  }
  int rowFrame(int row) { return clipAt("purchasepanel.coinoption.mc" + std::to_string(row))->currentFrame(); }
};

TEST_F(EarnPanelTest, ARowLeadsToTheWheelTheNoteOrNothing) {
  enum class Leads { Wheel, Note, Nothing };
  struct Case {
    const char* what;
    int row;
    std::vector<std::pair<std::string, Value>> park;
    int today;
    Leads leads;
  };
  const std::vector<Case> cases = {
      {"gift last taken on another day", 1, {{"giftDay", 4}}, 5, Leads::Wheel},
      {"gift taken today", 1, {{"giftDay", 5}}, 5, Leads::Note},
      {"new player on the 1st: taken", 1, {}, 1, Leads::Note},
      {"new player on another day", 1, {}, 17, Leads::Wheel},
      {"row 3 done from the start", 3, {}, 5, Leads::Note},
      {"row 3 still open", 3, {{"isFacebookAvaiable", false}}, 5, Leads::Nothing},
      {"row 4 open", 4, {}, 5, Leads::Nothing},
      {"row 4 done", 4, {{"isFacebookAvaiable1", true}}, 5, Leads::Note},
      {"row 10 open", 10, {}, 5, Leads::Nothing},
      {"row 10 done", 10, {{"isTwitterAvaiable", true}}, 5, Leads::Note},
      {"row 11 open", 11, {}, 5, Leads::Nothing},
      {"row 11 done", 11, {{"commanShare", true}}, 5, Leads::Note},
      {"no such row", 7, {}, 5, Leads::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dataDir_);  // each case is a new player
    std::filesystem::create_directories(dataDir_);
    ShellOptions o;
    o.park = c.park;
    o.today = CalendarDay{2026, 4, c.today};
    openOnMap(o);
    const int coins = main().coinPoint();
    EarnPanel(main()).purchase_fun(c.row);
    EXPECT_EQ(shown("spinPanel"), c.leads == Leads::Wheel);
    EXPECT_EQ(shown("purchasepanel.giftnotget"), c.leads == Leads::Note);
    EXPECT_TRUE(shown("purchasepanel")) << "the earn panel stays open";
    EXPECT_EQ(main().coinPoint(), coins) << "no row grants coins by itself";
    stop();
  }
}

TEST_F(EarnPanelTest, RowLooksFollowTheOffersAndTheNoteClosesItself) {
  ShellOptions o;
  o.park = {{"giftDay", 9}, {"isFacebookAvaiable", false}, {"commanShare", true}};
  o.today = CalendarDay{2026, 4, 9};
  openOnMap(o);
  EXPECT_EQ(rowFrame(1), 2);
  EXPECT_EQ(rowFrame(3), 1);
  EXPECT_EQ(rowFrame(4), 1);
  EXPECT_EQ(rowFrame(10), 1);
  EXPECT_EQ(rowFrame(11), 2);
  EXPECT_EQ(clipAt("purchasepanel.coinoption.mc2.coin")->currentFrame(), 2);
  EXPECT_EQ(clipAt("purchasepanel.bt1")->currentFrame(), 2);

  // A tap on the taken gift shows the note; its close answers once and disarms itself.
  play("tap mc1\nexpect visible giftnotget\ntap shell.purchasepanel.giftnotget.close_bt\nexpect hidden giftnotget");
  EXPECT_FALSE(at("purchasepanel.giftnotget.close_bt")->hasListener(PointerKind::Press, "close_btfun1"));
}

TEST_F(EarnPanelTest, ReopeningDuringATabSlideStopsTheSlideUnderTab1) {
  ShellOptions o;
  o.today = CalendarDay{2026, 4, 5};
  openOnMap(o);
  play("tap bt3\nframes 3");
  DisplayObject* strip = at("purchasepanel.coinoption");
  ASSERT_LT(strip->x, EarnPanel::tabX(1));
  ASSERT_GT(strip->x, EarnPanel::tabX(3));
  main().purchaseEarn();
  EXPECT_EQ(strip->x, EarnPanel::tabX(1));
  wait(1000);
  EXPECT_EQ(strip->x, EarnPanel::tabX(1)) << "the old slide must not carry the strip on";
  EXPECT_EQ(clipAt("purchasepanel.bt1")->currentFrame(), 2);
  EXPECT_EQ(clipAt("purchasepanel.bt3")->currentFrame(), 1);
  // A press during a slide starts a new one from where the strip stands.
  play("tap bt3\nframes 3\ntap bt2\nwait 600");
  EXPECT_EQ(strip->x, EarnPanel::tabX(2));
}

TEST_F(EarnPanelTest, ClosingOnTheMapSavesTheCoinsAndAnEarnButtonWithoutAPanelDoesNothing) {
  ShellOptions o;
  o.today = CalendarDay{2026, 4, 5};
  openOnMap(o);
  main().park.coinPoint = 321;
  main().Updatefun();
  EXPECT_EQ(text("totalcoins"), "321");
  EXPECT_EQ(text("purchasepanel.totalcoins"), "321");
  EXPECT_EQ(stored("park", "coinPoint"), Value(150)) << "the counters alone save nothing";
  play("tap shell.purchasepanel.close_bt\nexpect hidden purchasepanel");
  EXPECT_EQ(stored("park", "coinPoint"), Value(321));

  // The main page has no earn panel: its earn buttons do nothing, and a refresh there saves.
  play("tap backbt\nexpect label shell mainpage1");
  main().earn_btfun();
  main().purchaseEarn();
  main().park.coinPoint = 400;
  main().Updatefun();
  EXPECT_EQ(stored("park", "coinPoint"), Value(400));
  play("tap shell.menubtn.mc\ntap shell.optionPanel.earn_bt\nexpect label shell mainpage1");
}

TEST_F(EarnPanelTest, CoinsNeverGoBelowZero) {
  start();
  main().setCoinPoint(-15);
  EXPECT_EQ(main().coinPoint(), 0);
  main().setCoinPoint(10);
  EXPECT_EQ(main().coinPoint(), 10);
  EXPECT_EQ(shell::addCoins(std::numeric_limits<int>::max() - 10, 100), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace keyhole::shelltest
