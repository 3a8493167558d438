/*
 * Checks what a request for a hint costs and what it shows, with the shell's counters as the
 * player's balance. A request takes one hint point if there is one; otherwise it opens a panel
 * that sells the hint for 15 coins or, with fewer, offers a way to earn some. Paying sets the
 * zoomhint flag of the view's number, in Data and in the store, and later requests under that
 * number are free.
 */
#include "support/EngineFixture.h"

namespace keyhole::enginetest {
namespace {

class HintsTest : public EngineTest {
 public:
  Clip& hintbox() { return game().childAs<Clip>("hintbox"); }
  Clip& panel() { return *root().hintpanel(); }
  Clip& opt() { return panel().childAs<Clip>("opt"); }
  void press(DisplayObject& o) {
    Point c = o.bounds().centre();
    // Down and up are both queued before the tick, so one frame delivers a whole click at the
    // object's centre.
    loop_->queuePointerDown(c.x, c.y);
    loop_->queuePointerUp(c.x, c.y);
    loop_->tick();
  }
  void pressOk() { press(opt().child("btnok")); }
  // The label is compared too, since a box left open from another view would also be visible.
  bool hintShowing(const std::string& view) { return hintbox().visible && hintbox().currentLabel() == view; }
};

TEST_F(HintsTest, WhatAHintCosts) {
  struct Case {
    const char* what;
    int points;
    int coins;
    bool bought;  // zoomhint1 set before asking
    // after asking on zoom1 (and confirming when the panel offers a purchase)
    bool shown;
    int pointsAfter;
    int coinsAfter;
    // 1 is the purchase, 2 the offer to earn coins: with 15 coins the panel opens on 1 and OK
    // leaves 0, with 14 it opens on 2 and nothing is sold.
    int optFrame;  // 0: no panel
  };
  const Case cases[] = {
      {"a hint point", 2, 150, false, true, 1, 150, 0},
      {"a hint point, already bought", 2, 150, true, true, 2, 150, 0},
      {"15 coins", 0, 15, false, true, 0, 0, 1},
      {"too few coins", 0, 14, false, false, 0, 14, 2},
      {"already bought, no points", 0, 0, true, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().clear();
    startNewGame();
    game().gotoAndStop("zoom1");
    shell_->hints = c.points;
    shell_->coins = c.coins;
    if (c.bought) game().writeFlag("zoomhint1");
    clearSounds();
    tap("hint_btn.mc");
    if (c.optFrame != 0) {
      EXPECT_TRUE(panel().visible);
      EXPECT_EQ(opt().currentFrame(), c.optFrame);
      EXPECT_EQ(panel().childAs<TextField>("totalcoins").text, std::to_string(c.coins));
      if (c.optFrame == 1) pressOk();
    } else {
      EXPECT_FALSE(panel().visible);
    }
    EXPECT_EQ(hintShowing("zoom1"), c.shown);
    EXPECT_EQ(shell_->hints, c.pointsAfter);
    EXPECT_EQ(shell_->coins, c.coinsAfter);
    EXPECT_EQ(Data::zoomhint[1], c.shown);
    // An absent key compares unequal to true, so this also covers the row where nothing may be
    // stored.
    EXPECT_EQ(store().get("zoomhint1") == Value(true), c.shown);
    if (c.shown) {
      EXPECT_EQ(playedSounds().back(), "but2");
    }
    leave();
  }
}

TEST_F(HintsTest, OnePurchaseServesEveryViewOfItsNumber) {
  startNewGame();
  shell_->coins = 40;
  game().gotoAndStop("zoom1");
  game().hintviewfun();
  pressOk();
  ASSERT_EQ(shell_->coins, 25);
  EXPECT_EQ(shell_->updates, 1);
  EXPECT_EQ(shell_->saves, 1);
  // The one charge was 40 - 15 = 25; all three views carry number 1, so zoomhint1 covers them.
  for (const char* view : {"main1", "iner1", "zoom1"}) {
    SCOPED_TRACE(view);
    game().movefun39();
    game().gotoAndStop(view);
    game().hintviewfun();
    EXPECT_FALSE(panel().visible);
    EXPECT_TRUE(hintShowing(view));
    EXPECT_EQ(shell_->coins, 25);
  }
}

TEST_F(HintsTest, TwoPointsAskedTwiceOnOneViewCostOne) {
  startNewGame();
  shell_->hints = 2;
  game().gotoAndStop("zoom1");
  game().hintviewfun();
  game().hintviewfun();
  EXPECT_EQ(shell_->hints, 1);
  game().gotoAndStop("main1");
  game().hintviewfun();
  EXPECT_EQ(shell_->hints, 1) << "main1 shares view number 1";
  EXPECT_EQ(shell_->updates, 3) << "the counters refresh each time a point could have gone";
}

TEST_F(HintsTest, AViewWithoutAHintFrameOffersAndChargesNothing) {
  startNewGame();
  game().gotoAndStop("zoom2");
  // One point would pay directly and none would lead to the coin offer; with no frame to show,
  // both ways must stop before a charge or a flag.
  for (int points : {1, 0}) {
    shell_->hints = points;
    shell_->coins = 100;
    game().hintviewfun();
    EXPECT_FALSE(panel().visible);
    EXPECT_FALSE(hintbox().visible);
    EXPECT_EQ(shell_->hints, points);
    EXPECT_EQ(shell_->coins, 100);
    EXPECT_FALSE(Data::zoomhint[2]);
  }
}

TEST_F(HintsTest, TheBuyButtonLooksAtTheBalanceAndThePurchaseAgain) {
  startNewGame();
  game().gotoAndStop("zoom1");
  shell_->coins = 20;
  game().hintviewfun();
  ASSERT_EQ(opt().currentFrame(), 1);
  shell_->coins = 10;  // spent elsewhere while the panel was open
  // The press checks again instead of relying on the frame chosen when the panel opened: 10 is
  // below 15, so nothing is taken and the panel turns to frame 2.
  pressOk();
  EXPECT_EQ(shell_->coins, 10);
  EXPECT_FALSE(Data::zoomhint[1]);
  EXPECT_EQ(opt().currentFrame(), 2) << "the earn button instead";
  EXPECT_TRUE(panel().visible);

  shell_->coins = 20;
  game().hintviewfun();
  ASSERT_EQ(opt().currentFrame(), 1);
  game().writeFlag("zoomhint1");  // bought meanwhile
  // With the flag already set, OK shows the hint for free and closes the panel.
  pressOk();
  EXPECT_EQ(shell_->coins, 20);
  EXPECT_FALSE(panel().visible);
  EXPECT_TRUE(hintShowing("zoom1"));
}

TEST_F(HintsTest, TooFewCoinsOffersTheEarnPanelAndClosingChangesNothing) {
  startNewGame();
  game().gotoAndStop("zoom1");
  shell_->coins = 14;
  game().hintviewfun();
  ASSERT_TRUE(panel().visible);
  press(panel().child("close_bt"));
  EXPECT_FALSE(panel().visible);
  EXPECT_EQ(shell_->coins, 14);
  EXPECT_EQ(shell_->earnOpened, 0);

  game().hintviewfun();
  game().hintviewfun();  // armed twice, runs once
  press(opt().child("btnearn"));
  EXPECT_EQ(shell_->earnOpened, 1);
  EXPECT_FALSE(panel().visible);
  EXPECT_FALSE(root().skippanel()->visible);
}

TEST_F(HintsTest, TheHintStaysUntilItsCloseButton) {
  startNewGame();
  shell_->hints = 1;
  game().gotoAndStop("zoom1");
  game().hintviewfun();
  game().gotoAndStop("main2");
  EXPECT_TRUE(hintbox().visible);
  press(hintbox().child("clo"));
  EXPECT_FALSE(hintbox().visible);
}

}  // namespace
}  // namespace keyhole::enginetest
