/*
 * Takes the prize wheel through one turn: open, spin, stop, close. doGiftBoxAction arms the wheel
 * and the close button, spinOpen disarms both and starts the timeline, and the script on the
 * wheel's stop frame calls endspin, which pays and arms the close button again. The handlers build
 * a fresh PrizeWheel from Main, so what lasts between the steps sits in Main and on the panel's
 * children.
 */
#include "shell/PrizeWheel.h"

#include <limits>

#include "shell/EarnPanel.h"
#include "shell/Main.h"

namespace keyhole::shell {

namespace {

constexpr const char* kCloseKey = "spinclose_btfun1";
constexpr const char* kWheelKey = "spinOpen";

}  // namespace

int addCoins(int a, int b) {
  // Adding in long long keeps the sum itself from overflowing: 2147483600 + 100 is held at
  // 2147483647, and a sum below zero becomes 0.
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return sum < 0 ? 0 : static_cast<int>(sum);
}

Container* PrizeWheel::panel() const {
  DisplayObject* found = main_.find("spinPanel");
  return found ? found->asContainer() : nullptr;
}

void PrizeWheel::doGiftBoxAction() {
  Container* p = panel();
  if (!p) return;
  p->visible = true;
  DisplayObject& close = p->child("close_bt");
  close.buttonMode = true;
  close.addListener(PointerKind::Press, kCloseKey, main_.handler([](Main& m) { PrizeWheel(m).spinclose_btfun1(); }));
  DisplayObject& wheel = p->child("spinbt");
  wheel.buttonMode = true;
  wheel.addListener(PointerKind::Press, kWheelKey, main_.handler([](Main& m) { PrizeWheel(m).spinOpen(); }));
}

void PrizeWheel::spinOpen() {
  Container* p = panel();
  if (!p) return;
  DisplayObject& close = p->child("close_bt");
  Clip& wheel = p->childAs<Clip>("spinbt");
  close.removeListener(PointerKind::Press, kCloseKey);
  close.buttonMode = false;
  wheel.removeListener(PointerKind::Press, kWheelKey);
  wheel.buttonMode = false;
  // Starts at frame 2 because the script on frame 1 would stop the clip at once.
  wheel.gotoAndPlay(2);
}

void PrizeWheel::spinclose_btfun1() {
  if (Container* p = panel()) p->visible = false;
}

void PrizeWheel::endspin() {
  // The day is set before storeobject1, which copies the fields as they stand at that moment.
  main_.park.giftDay = main_.today.day;
  main_.storeobject1();  // the day at once; that writer holds no coins
  main_.park.coinPoint = addCoins(main_.park.coinPoint, kPrize);
  main_.Updatefun();
  EarnPanel(main_).checkMyAllOffer();
  if (Container* p = panel()) {
    DisplayObject& close = p->child("close_bt");
    close.buttonMode = true;
    close.addListener(PointerKind::Press, kCloseKey, main_.handler([](Main& m) { PrizeWheel(m).spinclose_btfun1(); }));
  }
}

void PrizeWheelClip::onCreated() {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(PrizeWheel::kStopFrame, [this] {
    stop();
    if (Main* main = findMain(this)) PrizeWheel(*main).endspin();
  });
  stop();
}

}  // namespace keyhole::shell
