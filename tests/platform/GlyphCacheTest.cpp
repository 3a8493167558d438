// The picture glyph cache keeps to its byte budget by dropping the least recently drawn glyph, and
// a glyph drawn again after it was dropped looks as it did.

#include <SDL.h>

#include <gtest/gtest.h>
#include <vector>

#include "platform/render/FontLocator.h"
#include "platform/render/GlyphCache.h"

namespace keyhole {
namespace {

class GlyphCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = findGlyphFontFile();
    ASSERT_FALSE(font_.empty()) << "the colour emoji font is missing (tools/install-deps.sh)";
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 160, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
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
  SDL_Surface* surface_ = nullptr;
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

}  // namespace
}  // namespace keyhole
