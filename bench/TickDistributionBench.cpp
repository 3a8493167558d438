// Level 1's busiest view (main4, a full inventory) ticked 2,400 times with the real once-a-second
// save of the play timer, each tick timed on its own: the median, the 99th percentile and the
// slowest tick as shares of a 60 Hz frame (16.7 ms). The stores live on the build folder's disk,
// not in the temp folder (often in memory), so the saves pay for real fsyncs. Background writes are
// what the window runs; in-place writes show what the frame thread would wait for without them.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

#include "engine/GameClip.h"
#include "engine/LevelRoot.h"
#include "levels/level01/Level01Tables.h"
#include "platform/store/Store.h"
#include "puzzles/LevelPackage.h"
#include "tests/support/LevelRuntime.h"

namespace keyhole {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kTicks = 2400;

struct Level01World : testsupport::LevelRuntime {
  explicit Level01World(StoreWrites writes)
      : LevelRuntime("tickbench", {.writes = writes, .dataParent = KEYHOLE_BINARY_DIR}) {
    Store& save = *stores_->open("escape1");
    save.set("saved", "saved");
    save.set("currentlabel", "main4");
    for (int n = 1; n <= 30; ++n) save.set("inv" + std::to_string(n), Value::Array{true, n, n, n % 3 + 1});
    stores_->flushDirty();
    const std::string scene = testsupport::readScene(KEYHOLE_LEVEL01_SCENE);
    buildLevel("level1", [&] { return buildLevelRoot(level01::definition(), scene, KEYHOLE_LEVEL01_SCENE); });
    placeLevel(false);
    root_->gameMc()->continuefun();
    wait(200);
  }
};

void tickDistribution(benchmark::State& state, StoreWrites writes) {
  Level01World world(writes);
  if (world.game().currentLabel() != "main4") {
    state.SkipWithError(("level 1 did not reach main4 (at " + world.game().currentLabel() + ")").c_str());
    return;
  }
  std::vector<double> ms;
  ms.reserve(kTicks);
  for (auto _ : state) {
    ms.clear();
    for (int i = 0; i < kTicks; ++i) {
      const auto start = std::chrono::steady_clock::now();
      world.loop_->tick();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  world.stores_->flushDirty();
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
  state.counters["p50_share"] = at(0.50) / kFrameMs;
  state.counters["p99_share"] = at(0.99) / kFrameMs;
  state.counters["max_share"] = ms.back() / kFrameMs;
  state.counters["saved_timeCount"] = world.stores_->open("escape1")->get("timeCount").value_or(Value(0.0)).asNumber();
}

void BM_Level01TickDistribution(benchmark::State& state) { tickDistribution(state, StoreWrites::Background); }
BENCHMARK(BM_Level01TickDistribution)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Level01TickDistributionInPlaceWrites(benchmark::State& state) {
  tickDistribution(state, StoreWrites::Synchronous);
}
BENCHMARK(BM_Level01TickDistributionInPlaceWrites)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keyhole
