// The text cache stays within its limits however many texts and sizes pass through it, without
// dropping what the frame being drawn uses.

#include <SDL.h>

#include <gtest/gtest.h>
#include <string>

#include "platform/render/FontLocator.h"
#include "platform/render/TextCache.h"
#include "tests/platform/support/SoftwareTarget.h"

namespace keyhole {
namespace {

class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = findFontFile();
    if (font_.empty()) GTEST_SKIP() << "no font file on this machine";
    ASSERT_NE(target_.sdl, nullptr) << SDL_GetError();
    sdl_ = target_.sdl;
  }

  std::string font_;
  test::SoftwareTarget target_{64, 64};
  SDL_Renderer* sdl_ = nullptr;
};

TEST_F(TextCacheTest, ManyTextsAndSizesStayWithinTheLimitsAndTheFrameInUseIsKept) {
  TextCache cache(sdl_, font_);
  TextCache::Limits limits;
  limits.keepEntries = 16;
  limits.unusedFrames = 5;
  limits.maxBytes = 256 * 1024;
  limits.maxFonts = 2;
  cache.setLimits(limits);

  std::size_t highest = 0;
  for (int frame = 0; frame < 300; ++frame) {
    // A caption shown all along, and a stream of new ones in other sizes (a walk through rooms
    // and close-ups, a window resized).
    const TextCache::Text always = cache.get("inventory", 14, 0xFFFFFF, 0, TextCache::Align::Left);
    ASSERT_NE(always.texture, nullptr);
    for (int i = 0; i < 20; ++i) {
      TextCache::Text t =
          cache.get("caption " + std::to_string(frame * 20 + i), 10 + frame % 7, 0xFFFFFF, 0, TextCache::Align::Center);
      ASSERT_NE(t.texture, nullptr);
    }
    // The frame's own texts are all held until it ends, whatever the budget.
    EXPECT_TRUE(cache.size() >= 21);
    cache.endFrame();
    highest = std::max(highest, cache.bytes());
    EXPECT_LE(cache.bytes(), limits.maxBytes) << "after frame " << frame;
    EXPECT_LE(cache.openFonts(), limits.maxFonts);
  }
  EXPECT_GT(highest, 0u);
  // The caption drawn every frame was never dropped: asking again makes no new texture.
  const std::size_t before = cache.size();
  cache.get("inventory", 14, 0xFFFFFF, 0, TextCache::Align::Left);
  EXPECT_EQ(cache.size(), before);
}

}  // namespace
}  // namespace keyhole
