// The pay-to-skip add-on: the button, the panel's offer, the confirm and its checks.

#include "levelstate/Data.h"
#include "platform/display/TextField.h"
#include "support/PuzzleFixture.h"

namespace keyhole::puzzletest {
namespace {

// Follows a paid skip from the puzzle's button to the panel and its confirm, with a fake shell
// that counts coins, updates and saves. A test opens the lid lock or revisits the view so that a
// skip button shows, taps it to open the panel on the root, then taps confirm, earn or close. The
// confirm looks at the puzzle and the balance again when pressed, so several tests change one of
// them while the panel is open.
class PaidSkipTest : public PuzzleTest {
 protected:
  FixtureTiles& lock() { return *as<FixtureTiles>("lidlock"); }
  Clip& opt() { return *skippanel().findPath("opt")->asClip(); }
  std::string panelCoins() { return dynamic_cast<TextField*>(skippanel().find("totalcoins"))->text; }
  bool confirmArmed() {
    // The confirm button may be absent from the offer's current frame, which counts as not armed.
    DisplayObject* ok = skippanel().findPath("opt.btnok");
    return ok && ok->hasListener(PointerKind::Press, PaidSkip::kConfirmKey);
  }
  void openLid() {
    tap("gameMc.lidlock.mc");
    frames(1);
    // The tiles and the skip button are used from frame 2 on. A failed assertion here leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(lock().currentFrame(), 2);
  }
};

struct SkipCase {
  int coins;
  bool offered;
};

class SkipPriceTest : public PaidSkipTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipPriceTest, TwentyFiveCoinsBuyTheSkipFewerOnlyOfferToEarn) {
  const SkipCase c = GetParam();
  start("zoom1");
  shell_->coins = c.coins;
  openLid();
  ASSERT_TRUE(shown("lidlock.skip"));
  tap("gameMc.lidlock.skip");
  ASSERT_TRUE(skippanel().visible);
  EXPECT_EQ(panelCoins(), std::to_string(c.coins));
  // Frame 1 of the offer carries the confirm, frame 2 the way to earn coins.
  EXPECT_EQ(opt().currentFrame(), c.offered ? 1 : 2);
  EXPECT_EQ(confirmArmed(), c.offered);

  if (c.offered) {
    tap("skippanel.opt.btnok");
    // With 25 coins this leaves 0, and with 150 it leaves 125.
    EXPECT_EQ(shell_->coins, c.coins - 25);
    EXPECT_EQ(shell_->updates, 1);
    EXPECT_EQ(shell_->saves, 1);
    EXPECT_FALSE(skippanel().visible);
    EXPECT_FALSE(shown("lidlock.skip"));
    EXPECT_TRUE(Data::puzzlesolved[1]);
    EXPECT_EQ(stored("puzzlesolved1"), Value(true));
    EXPECT_TRUE(inputOn());  // a skip never blocks
    // The skip leaves both tiles armed, and the lock plays to its last frame only after the wait
    // below.
    EXPECT_EQ(lock().armedTiles(), 2);
    wait(250);
    frames(4);
    EXPECT_EQ(lock().currentFrame(), lock().lastFrame());
  } else {
    tap("skippanel.opt.btnearn");
    EXPECT_EQ(shell_->earnOpened, 1);
    EXPECT_FALSE(skippanel().visible);
    EXPECT_EQ(shell_->coins, c.coins);
    EXPECT_FALSE(Data::puzzlesolved[1]);
  }
}

// 25 and 24 stand on either side of the price, so an off-by-one in the comparison would show.
INSTANTIATE_TEST_SUITE_P(Coins, SkipPriceTest,
                         ::testing::Values(SkipCase{25, true}, SkipCase{150, true}, SkipCase{24, false},
                                           SkipCase{0, false}));

TEST_F(PaidSkipTest, TheButtonShowsOnlyWithTheShellAndItsPrerequisite) {
  start("zoom1");
  EXPECT_FALSE(shown("cluetiles.skip"));  // Clue1_saw unset
  Data::Clue_saw[1] = true;
  revisit("zoom1");
  EXPECT_TRUE(shown("cluetiles.skip"));
  // The button's frame is the shell's language number, picked up on the next visit.
  shell_->language = 7;
  revisit("zoom1");
  EXPECT_EQ(clip("cluetiles.skip")->currentFrame(), 7);

  start("zoom1", /*hosted=*/false);
  // The prerequisite is met here, so the missing button can only be due to the missing shell.
  Data::Clue_saw[1] = true;
  revisit("zoom1");
  EXPECT_FALSE(shown("cluetiles.skip"));
  tap("gameMc.lidlock.mc");
  frames(1);
  EXPECT_FALSE(shown("lidlock.skip"));
}

TEST_F(PaidSkipTest, ReopeningThePanelReplacesTheArmedConfirm) {
  start("zoom1");
  Data::Clue_saw[1] = true;
  revisit("zoom1");
  openLid();
  tap("gameMc.lidlock.skip");
  tap("skippanel.close_bt");
  EXPECT_FALSE(skippanel().visible);
  EXPECT_EQ(shell_->coins, 150);

  // The second panel is opened by another puzzle. Had the first confirm stayed armed, this press
  // would charge twice, leaving 100, and solve puzzle 1 as well.
  tap("gameMc.cluetiles.skip");
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 125);  // one charge
  EXPECT_TRUE(Data::puzzlesolved[2]);
  EXPECT_FALSE(Data::puzzlesolved[1]);  // only the puzzle whose panel was confirmed
  EXPECT_FALSE(confirmArmed());
  tap("skippanel.opt.btnok");  // a hidden panel takes no press, and nothing is armed anyway
  EXPECT_EQ(shell_->coins, 125);
}

TEST_F(PaidSkipTest, AConfirmWhosePuzzleIsGoneOrSolvedChargesNothing) {
  start("zoom1");
  openLid();
  tap("gameMc.lidlock.skip");
  revisit("zoom1");  // the panel stays open on the root; its puzzle clip is gone
  ASSERT_TRUE(skippanel().visible);
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 150);
  EXPECT_FALSE(skippanel().visible);
  EXPECT_FALSE(Data::puzzlesolved[1]);

  // Solved by play while its panel stood open.
  openLid();
  tap("gameMc.lidlock.skip");
  skippanel().visible = false;  // out of the way of the tiles
  // One press on the first tile and two on the second solve the lock.
  tap("gameMc.lidlock.s1");
  tap("gameMc.lidlock.s2");
  tap("gameMc.lidlock.s2");
  ASSERT_TRUE(Data::puzzlesolved[1]);
  // Input is turned on again so that the refusal below comes from the solved puzzle and not from a
  // blocked press.
  Data::enabletrue();
  skippanel().visible = true;
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 150);
  EXPECT_FALSE(skippanel().visible);
}

TEST_F(PaidSkipTest, TheConfirmChecksTheBalanceAgain) {
  start("zoom1");
  shell_->coins = 30;
  openLid();
  tap("gameMc.lidlock.skip");
  ASSERT_TRUE(confirmArmed());
  shell_->coins = 10;  // spent elsewhere while the panel stood open
  tap("skippanel.opt.btnok");
  EXPECT_EQ(shell_->coins, 10);
  EXPECT_FALSE(Data::puzzlesolved[1]);
  // A confirm refused for lack of coins keeps the panel open and redraws it as the earn offer with
  // the new balance; a puzzle that is gone or solved closes it.
  EXPECT_TRUE(skippanel().visible);
  EXPECT_EQ(opt().currentFrame(), 2);
  EXPECT_EQ(panelCoins(), "10");
}

}  // namespace
}  // namespace keyhole::puzzletest
