// The engine on the test level: one tick of its busiest view with a full inventory, and a press and
// release on an inventory slot through the stage.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestLevel.h"
#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/store/StoreRegistry.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"

namespace keyhole {
namespace {

// The test level continued with all 30 slots in use, standing on room 1.
struct EngineWorld {
  std::filesystem::path dir;
  Stage stage;
  Scheduler scheduler;
  Tweens tweens{scheduler};
  RecordingAudio audio;
  std::unique_ptr<StoreRegistry> stores;
  std::unique_ptr<FrameLoop> loop;
  std::unique_ptr<RuntimeScope> scope;
  std::shared_ptr<LevelRoot> root;

  EngineWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    stores = std::make_unique<StoreRegistry>(dir);
    loop = std::make_unique<FrameLoop>(FrameServices{&stage, &scheduler, &tweens, stores.get()});
    Runtime r;
    r.stage = &stage;
    r.scheduler = &scheduler;
    r.tweens = &tweens;
    r.stores = stores.get();
    r.audio = &audio;
    scope = std::make_unique<RuntimeScope>(r);

    Store& save = *stores->open("escape99");
    save.set("saved", "saved");
    save.set("currentlabel", "main1");
    for (int n = 1; n <= 30; ++n) save.set("inv" + std::to_string(n), Value::Array{true, n, n, n % 3 + 1});

    std::ifstream in(testlevel::kScenePath);
    std::stringstream text;
    text << in.rdbuf();
    root = std::dynamic_pointer_cast<LevelRoot>(testlevel::buildRoot(text.str(), testlevel::kScenePath));
    stage.addChild(root);
    root->gameMc()->continuefun();
    loop->advanceMs(100);
  }

  ~EngineWorld() {
    stage.removeAllChildren();
    root.reset();
    scope.reset();
    loop.reset();
    stores.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_EngineTickBusiestViewFullInventory(benchmark::State& state) {
  EngineWorld world;
  if (world.root->gameMc()->currentLabel() != "main1" || world.root->gameMc()->inventory().slot(30)->objectId == 0) {
    state.SkipWithError("the test level did not reach room 1 with a full inventory");
    return;
  }
  for (auto _ : state) world.loop->tick();
}
BENCHMARK(BM_EngineTickBusiestViewFullInventory);

void BM_EngineSlotPressRelease(benchmark::State& state) {
  EngineWorld world;
  Point at = world.root->gameMc()->inventory().slot(1)->bounds().centre();
  for (auto _ : state) {
    world.loop->queuePointerDown(at.x, at.y);
    world.loop->queuePointerUp(at.x, at.y);
    world.loop->tick();
  }
}
BENCHMARK(BM_EngineSlotPressRelease);

}  // namespace
}  // namespace keyhole
