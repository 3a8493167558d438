// The daily prize wheel: armed when opened, disarmed while it turns, and at its stop the day is
// stored at once while the 100 coins wait in memory for the next full save (on the map, the close
// of the earn panel; on the host screen, the return to the map).

#include <gtest/gtest.h>

#include "shell/PrizeWheel.h"
#include "support/ShellFixture.h"

namespace keyhole::shelltest {
namespace {

using shell::CalendarDay;

class PrizeWheelTest : public ShellTest {
 protected:
  bool closeArmed() { return at("spinPanel.close_bt")->hasListener(PointerKind::Press, "spinclose_btfun1"); }
  bool wheelArmed() { return at("spinPanel.spinbt")->hasListener(PointerKind::Press, "spinOpen"); }
  Clip* wheel() { return clipAt("spinPanel.spinbt"); }
};

TEST_F(PrizeWheelTest, OneSpinStoresTheDayAtOnceAndTheCoinsAtTheNextFullSave) {
  ShellOptions o;
  o.park = {{"giftDay", 3}, {"coinPoint", 40}};
  o.today = CalendarDay{2026, 7, 21};
  start(o);
  toMap();
  play("tap earn_bt\ntap mc1\nexpect visible spinPanel");
  EXPECT_TRUE(closeArmed());
  EXPECT_TRUE(wheelArmed());
  EXPECT_EQ(wheel()->currentFrame(), 1);

  play("tap spinbt");
  EXPECT_FALSE(closeArmed());
  EXPECT_FALSE(wheelArmed());
  EXPECT_TRUE(wheel()->isPlaying());
  tick(shell::PrizeWheel::kStopFrame - 5);  // the tap's own tick turned it once
  EXPECT_EQ(main().coinPoint(), 40) << "nothing before the wheel stops";
  EXPECT_EQ(stored("park", "giftDay"), Value(3));
  play("tap spinbt\ntap shell.spinPanel.close_bt\nexpect visible spinPanel");

  tick(3);
  EXPECT_EQ(wheel()->currentFrame(), shell::PrizeWheel::kStopFrame);
  EXPECT_FALSE(wheel()->isPlaying());
  EXPECT_EQ(main().coinPoint(), 140);
  EXPECT_EQ(main().park.giftDay, 21);
  EXPECT_EQ(stored("park", "giftDay"), Value(21));
  EXPECT_EQ(stored("park", "coinPoint"), Value(40)) << "the day's writer holds no coins";
  EXPECT_EQ(text("purchasepanel.totalcoins"), "140");
  EXPECT_EQ(text("totalcoins"), "140");
  EXPECT_EQ(clipAt("purchasepanel.coinoption.mc1")->currentFrame(), 2);
  EXPECT_TRUE(closeArmed());
  EXPECT_FALSE(wheelArmed()) << "the wheel stays spent";

  play("tap shell.spinPanel.close_bt\nexpect hidden spinPanel\ntap mc1\nexpect visible giftnotget");
  play("tap shell.purchasepanel.giftnotget.close_bt\ntap shell.purchasepanel.close_bt");
  EXPECT_EQ(stored("park", "coinPoint"), Value(140));
}

TEST_F(PrizeWheelTest, CoinsWonOnTheHostScreenReachTheStoreBackOnTheMap) {
  putBuiltLevel(10);
  ShellOptions o;
  o.today = CalendarDay{2026, 7, 21};
  start(o);
  toMap();
  hostLevel(10);
  play("tap testplay\ntap mc1store\ntap shell.purchasepanel.coinoption.mc1\ntap spinbt\nframes 20");
  EXPECT_EQ(main().coinPoint(), 250);
  EXPECT_EQ(text("totalcoins"), "250");
  EXPECT_EQ(stored("park", "giftDay"), Value(21));
  EXPECT_EQ(stored("park", "coinPoint"), Value(150));
  play("tap shell.spinPanel.close_bt\ntap shell.purchasepanel.close_bt\nexpect label shell game");
  EXPECT_EQ(stored("park", "coinPoint"), Value(150)) << "closing on the host screen saves nothing";
  play("tap shell.home_bt.mc\nexpect label shell levelpage1\nframes 1");
  EXPECT_EQ(stored("park", "coinPoint"), Value(250));
}

}  // namespace
}  // namespace keyhole::shelltest
