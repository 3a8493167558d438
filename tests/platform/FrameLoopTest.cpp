#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "platform/display/Clip.h"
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
    // Queued input from a handler waits for the next tick.
    loop.queuePointerUp(30, 30);
    park->set("k", 1);
  });
  button.addListener(PointerKind::Release, "t", [&](PointerEvent&) { order.push_back("next-tick input"); });
  loop.addPoll("poll", [&] { order.push_back("poll"); });
  f.stage.addEnterFrame("t", [&] {
    order.push_back("enter");
    order.push_back(std::string("dirty=") + (park->dirty() ? "yes" : "no"));
  });

  // Due within the first tick: it ends in that tick's tween phase.
  tweens.to(button.shared_from_this(), TweenProperty::X, 10, 20, Ease::Linear, [&] { order.push_back("tween"); });
  loop.queuePointerDown(5, 5);
  loop.tick();
  EXPECT_EQ(order, (std::vector<std::string>{"input", "poll", "delay", "tween", "clip", "enter", "dirty=yes"}));
  EXPECT_FALSE(park->dirty());  // flushed at the end of the tick
  EXPECT_DOUBLE_EQ(f.scheduler.now(), 1000.0 / 24);
  order.clear();
  loop.tick();
  EXPECT_EQ(order.front(), "next-tick input");
}

// A window ends its event turn after the frame is shown: its ticks draw with the stores still
// dirty, and the stores go to the disk when the window hands them over.
TEST(FrameLoop, AWindowSavesTheStoresAfterTheFrameNotInsideIt) {
  test::HostFixture f;
  Store* park = f.stores.open("park");
  std::vector<bool> dirtyWhileDrawing;
  f.loop.setRender([&] { dirtyWhileDrawing.push_back(park->dirty()); });
  f.stage.addEnterFrame("t", [&] { park->set("k", static_cast<double>(f.loop.ticks())); });

  f.loop.tick();  // headless: saved before the frame
  EXPECT_FALSE(park->dirty());
  f.loop.setSaveAfterFrame(true);
  f.loop.tick();
  EXPECT_TRUE(park->dirty());
  f.loop.saveStores();
  EXPECT_FALSE(park->dirty());
  EXPECT_EQ(dirtyWhileDrawing, (std::vector<bool>{false, true}));
}

TEST(FrameLoop, AZeroDelaySetByAFrameScriptOrEnterFrameRunsInTheSameTick) {
  test::HostFixture f;
  FrameLoop loop(FrameServices{&f.stage, &f.scheduler, nullptr, nullptr, nullptr, nullptr, nullptr});
  std::vector<std::string> order;
  auto lib = SymbolLibrary::load(R"({"symbols": {"T": {"frames": 2}}, "root": "T"})", "t.json", ClassRegistry());
  auto clip = std::static_pointer_cast<Clip>(lib->createRoot());
  f.stage.addChild(clip);
  clip->addFrameScript(2, [&] {
    order.push_back("script");
    f.scheduler.delay(0, [&] { order.push_back("after script"); });
    f.scheduler.delay(1, [&] { order.push_back("next tick"); });
  });
  f.stage.addEnterFrame("t", [&] {
    if (order.empty()) return;
    order.push_back("enter");
    f.scheduler.delay(0, [&] { order.push_back("after enter"); });
    f.stage.removeEnterFrame("t");
  });
  loop.tick();
  EXPECT_EQ(order, (std::vector<std::string>{"script", "after script", "enter", "after enter"}));
  loop.tick();
  EXPECT_EQ(order.back(), "next tick");
}

}  // namespace
}  // namespace keyhole
