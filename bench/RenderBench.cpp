// Offscreen render of a busy stage: 300 boxes and 50 captions, the size of a crowded room view.

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/render/OffscreenRenderer.h"

namespace keyhole {
namespace {

void fillStage(Stage& stage) {
  for (int i = 0; i < 350; ++i) {
    auto box = std::make_shared<Container>();
    box->setName("b" + std::to_string(i));
    box->x = (i * 37) % 760;
    box->y = (i * 53) % 440;
    box->alpha = i % 3 == 0 ? 0.7 : 1.0;
    auto look = std::make_shared<Look>();
    look->kind = Look::Kind::Box;
    look->w = 40 + i % 30;
    look->h = 30 + i % 20;
    look->fill = 0x203040u + static_cast<std::uint32_t>(i * 2654435761u % 0xC0C0C0);
    look->outline = 0xFFFFFF;
    if (i >= 300) {
      look->caption = "item " + std::to_string(i - 300);
      look->fontSize = 14;
    }
    box->setLook(look);
    stage.addChild(box);
  }
}

void BM_OffscreenRender300Boxes50Captions(benchmark::State& state) {
  Stage stage;
  fillStage(stage);
  OffscreenRenderer renderer;
  if (!renderer.ready()) {
    state.SkipWithError(renderer.error().c_str());
    return;
  }
  renderer.draw(stage);  // the captions' textures are made once, as in play
  for (auto _ : state) {
    renderer.draw(stage);
    benchmark::DoNotOptimize(renderer.pixel(0, 0));
  }
}
BENCHMARK(BM_OffscreenRender300Boxes50Captions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keyhole
