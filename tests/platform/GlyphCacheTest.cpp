// The picture glyph cache keeps to its byte budget by dropping the least recently drawn glyph, a
// glyph drawn again after it was dropped looks as it did, and a glyph drawn small gets a texture
// scaled down to the next power of two (that still looks like the strike's).

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/render/FontLocator.h"
#include "platform/render/GlyphCache.h"
#include "tests/platform/support/SoftwareTarget.h"

namespace keyhole {
namespace {

class GlyphCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = findGlyphFontFile();
    ASSERT_FALSE(font_.empty()) << "the colour emoji font is missing (tools/install-deps.sh)";
    ASSERT_NE(target_.sdl, nullptr) << SDL_GetError();
    sdl_ = target_.sdl;
  }
  // The glyph's texture copied at its own size onto a cleared target, read back.
  std::vector<Uint32> drawn(const GlyphCache::Glyph& g) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_Rect dst{0, 0, g.w, g.h};
    SDL_RenderCopy(sdl_, g.texture, nullptr, &dst);
    std::vector<Uint32> pixels(160 * 160);
    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 160 * 4);
    return pixels;
  }

  std::string font_;
  test::SoftwareTarget target_{160, 160};
  SDL_Renderer* sdl_ = nullptr;
};

TEST_F(GlyphCacheTest, OverItsBytesTheLeastRecentlyDrawnGoesAndDrawsTheSameWhenAskedAgain) {
  GlyphCache cache(sdl_, font_);
  const std::u32string key = U"\U0001F511", door = U"\U0001F6AA", lamp = U"\U0001F4A1";
  const GlyphCache::Glyph first = cache.get(key);
  ASSERT_NE(first.texture, nullptr) << cache.error();
  const std::vector<Uint32> looked = drawn(first);
  const std::size_t one = cache.bytes();
  ASSERT_GT(one, 0u);
  // Room for two glyphs; none is dropped for age alone.
  cache.setLimits(TextureBudget{100, 1000, 2 * one});
  cache.endFrame();
  ASSERT_NE(cache.get(door).texture, nullptr);
  cache.endFrame();
  ASSERT_NE(cache.get(lamp).texture, nullptr);
  EXPECT_EQ(cache.size(), 3u);  // over the budget while the frame is drawn
  cache.endFrame();
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_LE(cache.bytes(), 2 * one);

  // The key was the one dropped: drawn again, it is a new texture with the same picture; the
  // door, now the least recently drawn, goes at the end of that frame.
  const GlyphCache::Glyph again = cache.get(key);
  ASSERT_NE(again.texture, nullptr);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(again.w, first.w);
  EXPECT_EQ(again.h, first.h);
  EXPECT_EQ(drawn(again), looked);
  ASSERT_NE(cache.get(lamp).texture, nullptr);
  cache.endFrame();
  EXPECT_EQ(cache.size(), 2u);
  const std::size_t before = cache.size();
  cache.get(lamp);
  cache.get(key);
  EXPECT_EQ(cache.size(), before);  // both still held: no new texture
}

TEST(GlyphCacheSizes, TexturesAreThePowerOfTwoAtOrAboveTheSideUpToTheStrike) {
  const int strike = GlyphCache::kStrikePx;
  const std::pair<int, int> cases[] = {{0, strike}, {1, 16},  {16, 16},     {17, 32},
                                       {40, 64},    {64, 64}, {65, strike}, {500, strike}};
  for (auto [side, px] : cases) EXPECT_EQ(GlyphCache::texturePx(side), px) << "side " << side;
}

TEST_F(GlyphCacheTest, AGlyphDrawnSmallIsItsOwnSmallerTextureOfTheSamePicture) {
  GlyphCache cache(sdl_, font_);
  const std::u32string lamp = U"\U0001F4A1";
  const GlyphCache::Glyph strike = cache.get(lamp);
  ASSERT_NE(strike.texture, nullptr) << cache.error();
  const std::size_t strikeBytes = cache.bytes();
  const GlyphCache::Glyph small = cache.get(lamp, 40);
  ASSERT_NE(small.texture, nullptr);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(std::max(small.w, small.h), 64);
  EXPECT_NEAR(static_cast<double>(small.w) / small.h, static_cast<double>(strike.w) / strike.h, 0.05);
  EXPECT_LT(cache.bytes() - strikeBytes, strikeBytes / 2);
  EXPECT_EQ(cache.get(lamp, 50).texture, small.texture);  // the same size class: the same texture

  // Both drawn into the same 32 px square: the same picture, give or take the smoothing.
  auto square = [&](const GlyphCache::Glyph& g) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_Rect dst{0, 0, 32, 32};
    SDL_RenderCopy(sdl_, g.texture, nullptr, &dst);
    std::vector<Uint32> pixels(32 * 32);
    SDL_Rect area{0, 0, 32, 32};
    SDL_RenderReadPixels(sdl_, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 32 * 4);
    return pixels;
  };
  const std::vector<Uint32> a = square(strike), b = square(small);
  long long differ = 0, lit = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    if (d > 64) ++differ;
    if ((a[i] & 0xFFFFFF) != 0) ++lit;
  }
  EXPECT_GT(lit, 200);          // the lamp covers much of the square
  EXPECT_LT(differ, lit / 10);  // and hardly a pixel of it is far off
}

}  // namespace
}  // namespace keyhole
