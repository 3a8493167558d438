#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "platform/core/Domain.h"
#include "platform/store/Store.h"

namespace keyhole {
namespace {

struct LifecycleTest : ::testing::Test, test::HostFixture {
  std::vector<std::string> events;
  void SetUp() override {
    test::addBox(stage, "button", 0, 0, 100, 100);
    for (auto e : {LifecycleEvent::Idle, LifecycleEvent::UserPresent, LifecycleEvent::Activate,
                   LifecycleEvent::Deactivate, LifecycleEvent::NetworkChange}) {
      lifecycle.addListener(
          e, "log", [this, e] { events.push_back(std::string(toString(e)) + "@" + std::to_string(loop.ticks())); });
    }
  }
};

TEST_F(LifecycleTest, IdleComesFortySecondsAfterTheLastInputAndUserPresentWithTheNextInput) {
  // 40 s at 24 frames a second is tick 960; an input at tick 10 moves it to tick 970.
  loop.runFrames(9);
  loop.queuePointerDown(5, 5);
  loop.tick();          // tick 10
  loop.runFrames(959);  // up to tick 969: 39.96 s since the input
  EXPECT_TRUE(events.empty());
  loop.tick();  // tick 970
  EXPECT_EQ(events, (std::vector<std::string>{"idle@970"}));
  loop.runFrames(2000);  // idle only once
  loop.queuePointerMove(6, 6);
  loop.queuePointerUp(6, 6);
  loop.tick();
  EXPECT_EQ(events, (std::vector<std::string>{"idle@970", "user present@2971"}));
  // Present again: the threshold counts from that input.
  loop.runFrames(959);
  EXPECT_EQ(events.size(), 2u);
  loop.tick();
  EXPECT_EQ(events.back(), "idle@3931");
}

TEST_F(LifecycleTest, AnInputBeforeTheThresholdKeepsTheAppPresentAndKeysCountAsInput) {
  loop.runFrames(900);
  loop.queueKey(Key::Menu);
  loop.tick();
  loop.runFrames(900);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(lifecycle.idle());
}

TEST_F(LifecycleTest, FocusChangesFireOnChangeOnlyAndDeactivateFlushesTheStoresAtOnce) {
  lifecycle.setAfterDeactivate([this] { stores.flushDirty(); });
  Store* park = stores.open("park");
  park->set("coinPoint", 12);
  // The idle event comes later in the same input phase, before the end-of-tick flush.
  bool dirtyAtIdle = true;
  lifecycle.addListener(LifecycleEvent::Idle, "check", [&] { dirtyAtIdle = park->dirty(); });
  loop.queueActivate();  // already active: nothing
  loop.queueDeactivate();
  loop.queueDeactivate();  // already inactive: nothing
  loop.queueIdle();
  loop.tick();
  EXPECT_EQ(events, (std::vector<std::string>{"deactivate@1", "idle@1"}));
  EXPECT_FALSE(dirtyAtIdle);
  loop.queueActivate();
  loop.tick();
  EXPECT_EQ(events.back(), "activate@2");
}

TEST_F(LifecycleTest, AListenerOfACancelledDomainNoLongerRuns) {
  DomainId level = domain::create("level");
  int calls = 0;
  {
    DomainScope scope(level);
    lifecycle.addListener(LifecycleEvent::NetworkChange, "level", [&] { ++calls; });
    lifecycle.addListener(LifecycleEvent::NetworkChange, "level", [&] { calls += 100; });  // same key: ignored
  }
  lifecycle.networkChanged();
  EXPECT_EQ(calls, 1);
  domain::cancel(level);
  EXPECT_FALSE(lifecycle.hasListener(LifecycleEvent::NetworkChange, "level"));
  lifecycle.networkChanged();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(events.size(), 2u);  // the app's own listener heard both
}

}  // namespace
}  // namespace keyhole
