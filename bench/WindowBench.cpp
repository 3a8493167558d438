// What a player's window does, measured in the process: the whole app (its services, the shell and
// the real level packages loaded from their bytes) in a real window on a display (a virtual one
// when there is none; skipped cleanly when neither can be had).
//
// BM_WindowTickBusiestView: level 1 continued at its busiest view (main4 with a full inventory)
// through the shell, then ticked back to back in the window's own loop with its events pumped:
// each tick's time without its drawing, the median and the 99th percentile as shares of a 60 Hz
// frame (16.7 ms); the drawing's median and the longest hand-over of the stores after a frame
// beside them.
//
// BM_LevelLoad/N: level N's package bytes (already read) to its title drawn: the package checked,
// mapped and linked, its scene read and its root built, its first frame run, and the stage drawn
// (the level above the shell's start screen).
// The median of a few loads as a share of a 400 ms budget, with its parts.

#include <stdlib.h>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ShellStart.h"
#include "bench/BenchDisplay.h"
#include "platform/core/Domain.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/host/AppServices.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/PlayRunner.h"
#include "platform/host/WindowFrontEnd.h"
#include "platform/package/PackageLoader.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/store/Store.h"
#include "platform/store/StoreRegistry.h"

namespace keyhole {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kLoadBudgetMs = 400.0;
constexpr int kMeasuredTicks = 480;  // twenty seconds of play at 24 ticks a second
constexpr int kSettleTicks = 24;

using Clock = std::chrono::steady_clock;

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

// A data folder on the build folder's disk (saves pay for real fsyncs), removed at the end.
struct DataFolder {
  std::string path;
  DataFolder() {
    std::string pattern = std::string(KEYHOLE_BINARY_DIR) + "/keyhole-windowbench-XXXXXX";
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~DataFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// The measured ticks, in a function of their own so that an instruction count can take just them
// (valgrind --tool=callgrind --toggle-collect='*measureTicks*').
[[gnu::noinline]] void measureTicks(WindowFrontEnd& window, std::vector<double>& tickMs, std::vector<double>& drawMs,
                                    std::vector<double>& saveMs) {
  window.runUnpaced(kMeasuredTicks, [&](double tick, double draw, double save) {
    tickMs.push_back(tick);
    drawMs.push_back(draw);
    saveMs.push_back(save);
  });
}

bool useDisplay(benchmark::State& state) {
  std::string why;
  const std::string shown = bench::display().get(why);
  if (shown.empty()) {
    state.SkipWithError(why.c_str());
    return false;
  }
  ::setenv("DISPLAY", shown.c_str(), 1);
  return true;
}

void BM_WindowTickBusiestView(benchmark::State& state) {
  if (!useDisplay(state)) return;
  DataFolder data;
  if (data.path.empty()) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  AppConfig config;
  config.dataDir = data.path;
  std::vector<double> tickMs, drawMs, saveMs;
  std::string failed;
  {
    AppServices services(config);
    // Level 1 left in main4 with thirty objects carried: continuing shows the busiest view.
    Store& save = *services.stores().open("escape1");
    save.set("saved", "saved");
    save.set("currentlabel", "main4");
    for (int n = 1; n <= 30; ++n) save.set("inv" + std::to_string(n), Value::Array{true, n, n, n % 3 + 1});
    services.stores().flushDirty();
    shell::StartOptions start;
    start.level = 1;
    std::string problem = app::startShell(KEYHOLE_SOURCE_DIR "/assets/shell.json", start, services.stage());
    RenderOptions render;
    render.pictureFolders = {KEYHOLE_SOURCE_DIR "/assets"};
    WindowFrontEnd window(services, render);
    std::string why;
    if (!problem.empty()) {
      failed = problem;
    } else if (!window.open(&why)) {
      failed = why;
    } else {
      PlayContext ctx;
      ctx.loop = &services.loop();
      ctx.stage = &services.stage();
      ctx.stores = &services.stores();
      ctx.hooks = &services.playHooks();
      PlayRunner runner(ctx);
      // The level's title, then its continue button: the saved game goes on where it was left.
      PlayRunner::Outcome reached = runner.runText("wait 2500\ntap gameMc.continue_btn\nwait 500\nexpect label main4\n",
                                                   KEYHOLE_SOURCE_DIR "/tests/play/window_bench.play");
      if (!reached.ok) failed = reached.message;
    }
    if (failed.empty()) {
      for (auto _ : state) {
        window.runUnpaced(kSettleTicks, {});
        measureTicks(window, tickMs, drawMs, saveMs);
      }
    }
    services.shutdown();
  }
  if (!failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  state.counters["p50_share"] = quantile(tickMs, 0.50) / kFrameMs;
  state.counters["p99_share"] = quantile(tickMs, 0.99) / kFrameMs;
  state.counters["max_share"] = quantile(tickMs, 1.0) / kFrameMs;
  state.counters["draw_p50_ms"] = quantile(drawMs, 0.50);
  // The stores' hand-over after each frame (the timer's second and the saves it brings).
  state.counters["save_max_ms"] = quantile(saveMs, 1.0);
}
BENCHMARK(BM_WindowTickBusiestView)->Iterations(1)->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> packageBytes(int level) {
  std::ifstream in(std::string(KEYHOLE_BINARY_DIR) + "/levels/level" + std::to_string(level) + ".khl",
                   std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_LevelLoad(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::vector<std::uint8_t> bytes = packageBytes(level);
  if (bytes.empty()) {
    state.SkipWithError("the level's package is not built");
    return;
  }
  DataFolder data;
  AppConfig config;
  config.headless = true;
  config.dataDir = data.path;
  AppServices services(config);
  shell::StartOptions start;
  std::string problem = app::startShell(KEYHOLE_SOURCE_DIR "/assets/shell.json", start, services.stage());
  if (!problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  // The level goes on the stage above the shell's start screen (a level runs without a shell too).
  Stage& host = services.stage();
  RenderOptions render;
  render.pictureFolders = {KEYHOLE_SOURCE_DIR "/assets"};
  OffscreenRenderer drawer(render);
  drawer.draw(services.stage());  // the shell's own first drawing is not the level's
  std::vector<double> total, link, build, draw;
  std::string failed;
  for (auto _ : state) {
    LoadRequest request{level, bytes, false};
    const auto t0 = Clock::now();
    LoadResult loaded = services.packages().load(request);
    const auto t1 = Clock::now();
    if (!loaded.ok()) {
      failed = loaded.error;
      break;
    }
    std::shared_ptr<Clip> root = loaded.package->makeRoot();
    if (root) {
      DomainScope in(loaded.package->domain());
      root->enterFirstFrame();
    }
    const auto t2 = Clock::now();
    if (!root) {
      failed = "the package made no root";
      break;
    }
    loaded.package->setRemoveClips([](const std::shared_ptr<Clip>& r) {
      if (r && r->parent()) r->parent()->removeChild(r.get());
    });
    host.addChild(root);
    drawer.draw(services.stage());
    const auto t3 = Clock::now();
    auto ms = [](Clock::time_point a, Clock::time_point b) {
      return std::chrono::duration<double, std::milli>(b - a).count();
    };
    total.push_back(ms(t0, t3));
    link.push_back(ms(t0, t1));
    build.push_back(ms(t1, t2));
    draw.push_back(ms(t2, t3));
    state.SetIterationTime(ms(t0, t3) / 1000.0);
    root.reset();
    loaded.package->unload();
  }
  services.shutdown();
  if (!failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  state.counters["load_share"] = quantile(total, 0.5) / kLoadBudgetMs;
  state.counters["load_ms"] = quantile(total, 0.5);
  state.counters["link_ms"] = quantile(link, 0.5);
  state.counters["scene_and_root_ms"] = quantile(build, 0.5);
  state.counters["draw_ms"] = quantile(draw, 0.5);
}
BENCHMARK(BM_LevelLoad)->DenseRange(1, 10)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keyhole
