// Taps and renders as the display tree grows: 100, 1,000 and 10,000 boxes in ten views of which
// one is shown (nine tenths of the tree hidden, as a level's other rooms and close-ups are). Each
// tap is a press and a release on the shown view's bottom-most box, through the frame loop (one
// tick: the tap and the rest of the turn) and straight on the stage (no reuse of the press's hit);
// the counter `frame_share` is the wall time of one as a share of a 60 Hz frame (16.7 ms). The
// grouped tap has every object shown, in shelves of ten side by side: the hit test skips each
// shelf whose kept bounds do not hold the point.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameLoop.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/time/Scheduler.h"

namespace keyhole {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Wall time per iteration of the timed loop over the 60 Hz frame.
class FrameShare {
 public:
  FrameShare() : start_(std::chrono::steady_clock::now()) {}
  void report(benchmark::State& state) const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    state.counters["frame_share"] =
        seconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())) / kFrameSeconds;
  }

 private:
  std::chrono::steady_clock::time_point start_;
};
constexpr int kViews = 10;

struct ScaledStage {
  Stage stage;
  Scheduler scheduler{24};
  FrameLoop loop{FrameServices{&stage, &scheduler}};
  DisplayObject* target = nullptr;
  int clicks = 0;

  explicit ScaledStage(int objects) {
    const int perView = objects / kViews;
    for (int v = 0; v < kViews; ++v) {
      auto view = std::make_shared<Container>();
      view->setName("view" + std::to_string(v));
      view->visible = v == kViews - 1;
      for (int i = 0; i < perView; ++i) {
        auto box = std::make_shared<Container>();
        box->setName("b" + std::to_string(i));
        box->x = (i * 37) % 760;
        box->y = (i * 53) % 440;
        auto look = std::make_shared<Look>();
        look->kind = Look::Kind::Box;
        look->w = 40;
        look->h = 30;
        look->fill = 0x203040u + static_cast<std::uint32_t>(i * 2654435761u % 0xC0C0C0);
        if (i % 10 == 0) {
          look->caption = "item " + std::to_string(i);
          look->fontSize = 14;
        }
        box->setLook(look);
        view->addChild(box);
      }
      stage.addChild(view);
    }
    // The shown view's first box: every box above it is looked at before it is found.
    auto* shown = stage.children().back()->asContainer();
    target = shown->children().front().get();
    target->addListener(PointerKind::Click, "count", [this](PointerEvent&) { ++clicks; });
  }
};

void BM_TapAmongHidden(benchmark::State& state) {
  ScaledStage world(static_cast<int>(state.range(0)));
  // A point on the target that no box above it covers.
  const Point at{world.target->x + 1, world.target->y + 1};
  if (world.stage.hitTarget(at.x, at.y) != world.target) {
    state.SkipWithError("the target box is covered");
    return;
  }
  FrameShare share;
  for (auto _ : state) {
    world.loop.queuePointerDown(at.x, at.y);
    world.loop.queuePointerUp(at.x, at.y);
    world.loop.tick();
  }
  if (world.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap did not click");
  share.report(state);
}
BENCHMARK(BM_TapAmongHidden)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same, straight on the stage: the hit tests and dispatch alone, without the rest of a tick.
void BM_StageTapAmongHidden(benchmark::State& state) {
  ScaledStage world(static_cast<int>(state.range(0)));
  const Point at{world.target->x + 1, world.target->y + 1};
  FrameShare share;
  for (auto _ : state) {
    world.stage.pointerDown(at.x, at.y);
    world.stage.pointerUp(at.x, at.y);
  }
  if (world.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap did not click");
  share.report(state);
}
BENCHMARK(BM_StageTapAmongHidden)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 100 to 10,000 boxes, all shown, ten to a shelf; shelves in rows over the stage, each holding its
// boxes in a 40 x 30 cell of its own (so the shelves' bounds do not overlap).
struct ShelvedStage {
  Stage stage;
  DisplayObject* target = nullptr;
  int clicks = 0;

  explicit ShelvedStage(int objects) {
    const int shelves = objects / 10;
    const int columns = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(shelves))));
    const double cellW = 760.0 / columns, cellH = 440.0 / ((shelves + columns - 1) / columns);
    auto room = std::make_shared<Container>();
    for (int s = 0; s < shelves; ++s) {
      auto shelf = std::make_shared<Container>();
      shelf->x = (s % columns) * cellW;
      shelf->y = (s / columns) * cellH;
      for (int i = 0; i < 10; ++i) {
        auto box = std::make_shared<Container>();
        box->x = i * cellW / 20;
        auto look = std::make_shared<Look>();
        look->kind = Look::Kind::Box;
        look->w = cellW / 2;
        look->h = cellH * 0.8;
        look->fill = 0x406080u;
        box->setLook(look);
        shelf->addChild(box);
      }
      room->addChild(shelf);
    }
    stage.addChild(room);
    // The first shelf's bottom box: the last the hit test comes to.
    target = room->children().front()->asContainer()->children().front().get();
    target->addListener(PointerKind::Click, "count", [this](PointerEvent&) { ++clicks; });
  }
};

void BM_StageTapAmongShelves(benchmark::State& state) {
  ShelvedStage world(static_cast<int>(state.range(0)));
  const Point at{1, 1};
  if (world.stage.hitTarget(at.x, at.y) != world.target) {
    state.SkipWithError("the target box is covered");
    return;
  }
  FrameShare share;
  for (auto _ : state) {
    world.stage.pointerDown(at.x, at.y);
    world.stage.pointerUp(at.x, at.y);
  }
  if (world.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap did not click");
  share.report(state);
}
BENCHMARK(BM_StageTapAmongShelves)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RenderAmongHidden(benchmark::State& state) {
  ScaledStage world(static_cast<int>(state.range(0)));
  OffscreenRenderer renderer;
  if (!renderer.ready()) {
    state.SkipWithError(renderer.error().c_str());
    return;
  }
  renderer.draw(world.stage);  // captions are made once, as in play
  FrameShare share;
  for (auto _ : state) {
    renderer.draw(world.stage);
    benchmark::DoNotOptimize(renderer.pixel(0, 0));
  }
  share.report(state);
}
BENCHMARK(BM_RenderAmongHidden)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keyhole
