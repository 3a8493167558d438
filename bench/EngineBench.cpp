// The engine on the test level: one tick of its busiest view with a full inventory, and a press and
// release on an inventory slot through the stage.

#include <benchmark/benchmark.h>

#include "TestLevel.h"
#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "platform/store/Store.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole {
namespace {

// The test level continued with all 30 slots in use, standing on room 1.
struct EngineWorld : testsupport::LevelRuntime {
  EngineWorld() : LevelRuntime("bench") {
    Store& save = *stores_->open("escape99");
    save.set("saved", "saved");
    save.set("currentlabel", "main1");
    for (int n = 1; n <= 30; ++n) save.set("inv" + std::to_string(n), Value::Array{true, n, n, n % 3 + 1});

    const std::string scene = testsupport::readScene(testlevel::kScenePath);
    buildLevel("bench", [&] { return testlevel::buildRoot(scene, testlevel::kScenePath); });
    placeLevel(false);
    root_->gameMc()->continuefun();
    wait(100);
  }
};

void BM_EngineTickBusiestViewFullInventory(benchmark::State& state) {
  EngineWorld world;
  if (world.root_->gameMc()->currentLabel() != "main1" || world.root_->gameMc()->inventory().slot(30)->objectId == 0) {
    state.SkipWithError("the test level did not reach room 1 with a full inventory");
    return;
  }
  for (auto _ : state) world.loop_->tick();
}
BENCHMARK(BM_EngineTickBusiestViewFullInventory);

void BM_EngineSlotPressRelease(benchmark::State& state) {
  EngineWorld world;
  Point at = world.root_->gameMc()->inventory().slot(1)->bounds().centre();
  for (auto _ : state) world.tapAt(at.x, at.y);
}
BENCHMARK(BM_EngineSlotPressRelease);

}  // namespace
}  // namespace keyhole
