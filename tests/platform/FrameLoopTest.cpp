#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "platform/store/Store.h"
#include "platform/timeline/SymbolLibrary.h"
#include "platform/tween/Tweens.h"

namespace keyhole {
namespace {

TEST(FrameLoop, OneTickRunsInputThenPollsThenDelaysThenTweensThenClipsThenEnterFrameThenFlushes) {
  test::HostFixture f;
  Tweens tweens(f.scheduler);
  FrameLoop loop(FrameServices{&f.stage, &f.scheduler, &tweens, &f.stores, &f.lifecycle, nullptr, nullptr});
  std::vector<std::string> order;

  auto lib = SymbolLibrary::load(R"({"symbols": {"T": {"frames": 2}}, "root": "T"})", "t.json", ClassRegistry());
  auto clip = std::static_pointer_cast<Clip>(lib->createRoot());
  f.stage.addChild(clip);
  clip->addFrameScript(2, [&] { order.push_back("clip"); });
  Container& button = test::addBox(f.stage, "b", 0, 0, 50, 50);
  Store* park = f.stores.open("park");
  button.addListener(PointerKind::Press, "t", [&](PointerEvent&) {
    order.push_back("input");
    f.scheduler.delay(0, [&] { order.push_back("delay"); });
    auto self = button.shared_from_this();
    tweens.to(self, TweenProperty::X, 10, 1000, Ease::Linear);
    // Queued input from a handler waits for the next tick.
    loop.queuePointerUp(5, 5);
    park->set("k", 1);
  });
  button.addListener(PointerKind::Release, "t", [&](PointerEvent&) { order.push_back("next-tick input"); });
  loop.addPoll("poll", [&] { order.push_back("poll"); });
  f.stage.addEnterFrame("t", [&] {
    order.push_back("enter x=" + std::to_string(static_cast<int>(button.x * 100)));
    order.push_back(std::string("dirty=") + (park->dirty() ? "yes" : "no"));
  });

  loop.queuePointerDown(5, 5);
  loop.tick();
  EXPECT_EQ(order, (std::vector<std::string>{"input", "poll", "delay", "clip", "enter x=41", "dirty=yes"}));
  EXPECT_FALSE(park->dirty());  // flushed at the end of the tick
  EXPECT_DOUBLE_EQ(f.scheduler.now(), 1000.0 / 24);
  order.clear();
  loop.tick();
  EXPECT_EQ(order.front(), "next-tick input");
}

}  // namespace
}  // namespace keyhole
