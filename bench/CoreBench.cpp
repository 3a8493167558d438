// The frame loop's fixed costs on a busy screen: one tick of a tree of about 1,000 display
// objects with 50 playing clips (target under 50 us), and one tap dispatched through it (under 20 us).

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"
#include "platform/timeline/SymbolLibrary.h"
#include "platform/tween/Tweens.h"

namespace keyhole {
namespace {

// A playing clip with a light script on every frame, as the game's animations have.
class Spinner : public Clip {
 public:
  void onCreated() override {
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this] { ticks += 1; });
  }
  int ticks = 0;
};

// root -> 50 spinners (12 frames) -> 19 boxes each; two of them swap halfway through the loop, so
// the timeline also destroys and creates children now and then. 1 + 50 * 20 = 1,001 objects.
std::string sceneJson() {
  std::string placements;
  for (int i = 0; i < 17; ++i)
    placements += R"({ "name": "b)" + std::to_string(i) + R"(", "symbol": "Box", "x": )" + std::to_string(i % 5 * 3) +
                  R"(, "y": )" + std::to_string(i / 5 * 3) + " },";
  placements += R"({ "name": "early", "symbol": "Box", "span": [1, 6] },)";
  placements += R"({ "name": "late", "symbol": "Box", "span": [7, 12] })";
  std::string spinners;
  for (int i = 0; i < 50; ++i)
    spinners += std::string(i ? "," : "") + R"({ "name": "s)" + std::to_string(i) + R"(", "symbol": "Spinner", "x": )" +
                std::to_string(i % 10 * 78 + 10) + R"(, "y": )" + std::to_string(i / 10 * 90 + 20) + " }";
  return R"({ "symbols": {
      "Root": { "placements": [ )" +
         spinners + R"( ] },
      "Spinner": { "class": "Spinner", "frames": 12, "placements": [ )" +
         placements + R"( ],
        "look": { "w": 60, "h": 60, "fill": "#203040" } },
      "Box": { "look": { "w": 12, "h": 12, "fill": "#a0a0a0" } } },
    "root": "Root" })";
}

struct Screen {
  Stage stage;
  Scheduler scheduler;
  Tweens tweens{scheduler};
  std::shared_ptr<Clip> root;
  int clicks = 0;

  Screen() {
    ClassRegistry classes;
    classes.add<Spinner>("Spinner");
    auto library = SymbolLibrary::load(sceneJson(), "bench.json", classes);
    root = std::dynamic_pointer_cast<Clip>(library->createRoot());
    stage.addChild(root);
    root->enterFirstFrame();
    stage.addEnterFrame("watch", [this] { benchmark::DoNotOptimize(root->numChildren()); });
    stage.addListener(PointerKind::Click, "nav", [this](PointerEvent& e) {
      if (!e.target->name().empty()) ++clicks;
    });
    // The first spinner's first box: the last thing a topmost-first search reaches.
    root->childAt(0)->asContainer()->childAt(0)->addListener(PointerKind::Click, "pick",
                                                             [this](PointerEvent&) { ++clicks; });
  }

  void tick() {
    scheduler.setNow(scheduler.now() + scheduler.frameMs());
    scheduler.runDue();
    tweens.update();
    stage.advanceClips();
    stage.runEnterFrame();
  }
};

void BM_TickThousandObjects(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) screen.tick();
  state.counters["objects"] = 1001;
}
BENCHMARK(BM_TickThousandObjects)->Unit(benchmark::kMicrosecond);

void BM_TapThroughThousandObjects(benchmark::State& state) {
  Screen screen;
  screen.root->stop();
  for (int i = 0; i < 50; ++i) static_cast<Clip*>(screen.root->childAt(i))->stop();
  for (auto _ : state) {
    screen.stage.pointerDown(11, 21);
    screen.stage.pointerUp(11, 21);
  }
  if (screen.clicks == 0) state.SkipWithError("the tap reached nothing");
}
BENCHMARK(BM_TapThroughThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace keyhole
