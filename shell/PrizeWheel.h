#pragma once
// The daily prize wheel panel `spinPanel` over the earn panel: opened by the daily-gift row, spun
// once by a press on the wheel `spinbt`, and at the wheel's stop it records the day at once and
// grants 100 coins (saved with the next full save). PrizeWheel is a view over Main and the panel on
// the current screen, made on the spot; PrizeWheelClip is the wheel's timeline, owned by the panel.

#include "platform/display/Clip.h"

namespace keyhole {

class Container;

namespace shell {

class Main;

class PrizeWheel {
 public:
  static constexpr int kPrize = 100;     // whatever the wheel shows
  static constexpr int kStopFrame = 18;  // frames 2 to 18 are the spin

  explicit PrizeWheel(Main& main) : main_(main) {}

  Container* panel() const;  // spinPanel on the current screen, or null

  // Shows the panel with its close button and the wheel armed.
  void doGiftBoxAction();
  // Press on the wheel: it turns, and neither it nor the close button answers until it stops.
  void spinOpen();
  void spinclose_btfun1();
  // The wheel stopped: the day is stored, the coins granted, the close button armed again.
  void endspin();

 private:
  Main& main_;
};

// Rests on frame 1; played from frame 2, it stops on frame 18 and tells the shell.
class PrizeWheelClip : public Clip {
 public:
  void onCreated() override;
};

// `a + b` for coin counts, held at the largest int instead of wrapping.
int addCoins(int a, int b);

}  // namespace shell
}  // namespace keyhole
