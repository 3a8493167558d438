// Texture pages: pictures land apart (a clear border between them), draw back as they were put,
// and a full page is emptied for new ones (the least lately drawn, once a frame; past that one more
// page opens, up to the most allowed). Texts and glyphs whose page was emptied come back the same.

#include <SDL.h>

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/FontLocator.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureAtlas.h"
#include "tests/platform/support/SoftwareTarget.h"

namespace keyhole {
namespace {

constexpr int kTarget = 160;

struct Surface {
  SDL_Surface* s;
  Surface(int w, int h, Uint32 argb) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_FillRect(s, nullptr, argb);
  }
  ~Surface() { SDL_FreeSurface(s); }
};

class TextureAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(target_.sdl, nullptr) << SDL_GetError(); }
  // The region of the texture copied at its own size onto a cleared target, read back.
  std::vector<Uint32> drawn(SDL_Texture* texture, int x, int y, int w, int h) {
    SDL_SetRenderDrawColor(target_.sdl, 0, 0, 0, 255);
    SDL_RenderClear(target_.sdl);
    const SDL_Rect src{x, y, w, h}, dst{0, 0, w, h};
    SDL_RenderCopy(target_.sdl, texture, &src, &dst);
    std::vector<Uint32> pixels(kTarget * kTarget);
    SDL_RenderReadPixels(target_.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kTarget * 4);
    return pixels;
  }
  test::SoftwareTarget target_{kTarget, kTarget};
};

TEST_F(TextureAtlasTest, PicturesLandApartOnThePageAndDrawBackAsTheyWerePut) {
  TextureAtlas atlas(target_.sdl, 256, 256, 1);
  struct Case {
    int w, h;
    Uint32 colour;
  };
  const std::vector<Case> cases = {{30, 10, 0xFFFF0000}, {5, 40, 0xFF00FF00},  {120, 20, 0xFF0000FF},
                                   {1, 1, 0xFFFFFF00},   {60, 60, 0xFF00FFFF}, {30, 12, 0xFFFF00FF},
                                   {100, 80, 0xFF808080}};
  std::vector<TextureAtlas::Slot> slots;
  for (const Case& c : cases) {
    Surface picture(c.w, c.h, c.colour);
    auto slot = atlas.place(picture.s);
    ASSERT_TRUE(slot) << c.w << " x " << c.h;
    EXPECT_EQ(slot->w, c.w);
    EXPECT_EQ(slot->h, c.h);
    EXPECT_GE(slot->x, 1);
    EXPECT_LE(slot->x + slot->w, 255);
    EXPECT_LE(slot->y + slot->h, 255);
    // Clear of the white block and of every picture before it, a pixel of border between.
    EXPECT_TRUE(slot->y >= 5 || slot->x >= 5);
    for (const auto& other : slots) {
      const bool apart = slot->x >= other.x + other.w + 2 || other.x >= slot->x + slot->w + 2 ||
                         slot->y >= other.y + other.h + 2 || other.y >= slot->y + slot->h + 2;
      EXPECT_TRUE(apart) << c.w << " x " << c.h << " overlaps one put before";
    }
    slots.push_back(*slot);
  }
  EXPECT_EQ(atlas.pages(), 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(atlas.holds(slots[i]));
    SDL_Texture* page = atlas.use(slots[i]);
    ASSERT_NE(page, nullptr);
    const auto pixels = drawn(page, slots[i].x, slots[i].y, slots[i].w, slots[i].h);
    const int w = cases[i].w, h = cases[i].h;
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}})
      EXPECT_EQ(pixels[y * kTarget + x], cases[i].colour) << x << ", " << y;
  }
  // The fill point lies in the white block.
  const TextureAtlas::Fill fill = atlas.fill();
  ASSERT_NE(fill.texture, nullptr);
  const auto white = drawn(fill.texture, static_cast<int>(fill.u * 256), static_cast<int>(fill.v * 256), 1, 1);
  EXPECT_EQ(white[0], 0xFFFFFFFFu);
}

TEST_F(TextureAtlasTest, AFullPageIsEmptiedOnceAFrameThenMorePagesOpenUpToTheMost) {
  // Pages of 64 x 64 take four 28 x 28 pictures (30 with the border, below the white block's rows).
  TextureAtlas atlas(target_.sdl, 64, 64, 2);
  Surface picture(28, 28, 0xFFFF0000);
  auto fillUp = [&](int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(atlas.place(picture.s)) << i;
  };
  std::vector<TextureAtlas::Slot> first;
  for (int i = 0; i < 4; ++i) {
    auto slot = atlas.place(picture.s);
    ASSERT_TRUE(slot);
    atlas.use(*slot);
    first.push_back(*slot);
  }
  atlas.endFrame();
  // A new frame: the page is full, so it is emptied for the next picture and the old slots stop
  // holding; no page is added.
  auto next = atlas.place(picture.s);
  ASSERT_TRUE(next);
  EXPECT_EQ(atlas.pages(), 1);
  for (const auto& slot : first) EXPECT_FALSE(atlas.holds(slot));
  // The same frame needs more than the page: it is not emptied again, a second page opens.
  fillUp(3);
  auto third = atlas.place(picture.s);
  ASSERT_TRUE(third);
  EXPECT_EQ(atlas.pages(), 2);
  EXPECT_TRUE(atlas.holds(*next)) << "emptied twice in one frame";
  // Still more: the second page, not yet emptied this frame, goes; then nothing is left.
  fillUp(3);
  auto fifth = atlas.place(picture.s);
  ASSERT_TRUE(fifth);
  EXPECT_FALSE(atlas.holds(*third));
  EXPECT_TRUE(atlas.holds(*next));
  fillUp(3);
  EXPECT_FALSE(atlas.place(picture.s)) << "every page was emptied this frame and no more may open";
  EXPECT_EQ(atlas.pages(), 2);
  // A later frame empties the page drawn least lately.
  atlas.use(*fifth);
  atlas.endFrame();
  ASSERT_TRUE(atlas.place(picture.s));
  EXPECT_TRUE(atlas.holds(*fifth));
  EXPECT_FALSE(atlas.holds(*next));
}

TEST_F(TextureAtlasTest, TooLargeOrNoRendererIsRefused) {
  TextureAtlas atlas(target_.sdl, 64, 64, 2);
  Surface wide(63, 4, 0xFFFFFFFF), tall(4, 31, 0xFFFFFFFF), fits(62, 30, 0xFFFFFFFF);
  EXPECT_FALSE(atlas.place(wide.s));
  EXPECT_FALSE(atlas.place(tall.s));
  EXPECT_TRUE(atlas.place(fits.s));
  TextureAtlas none(nullptr);
  EXPECT_FALSE(none.place(fits.s));
  EXPECT_EQ(none.fill().texture, nullptr);
}

// A text or glyph whose page went to others is drawn again when next asked for, and looks the same.
TEST_F(TextureAtlasTest, ATextOrGlyphWhosePageWasEmptiedComesBackTheSame) {
  const std::string font = findFontFile(), glyphFont = findGlyphFontFile();
  if (font.empty() || glyphFont.empty()) GTEST_SKIP() << "no font on this machine";
  TextureAtlas atlas(target_.sdl, 256, 128, 1);
  TextCache texts(target_.sdl, font, &atlas);
  GlyphCache glyphs(target_.sdl, glyphFont, &atlas);
  const std::u32string key = U"\U0001F511";
  const TextCache::Text text = texts.get("inventory", 14, 0xFFFFFF, 0, TextCache::Align::Left);
  ASSERT_NE(text.texture, nullptr);
  const auto textBefore = drawn(text.texture, text.x, text.y, text.w, text.h);
  const GlyphCache::Glyph glyph = glyphs.get(key, 40);
  ASSERT_NE(glyph.texture, nullptr);
  const auto glyphBefore = drawn(glyph.texture, glyph.x, glyph.y, glyph.w, glyph.h);
  texts.endFrame();
  glyphs.endFrame();
  atlas.endFrame();
  // Frame by frame, other texts fill the page until it is emptied.
  for (int i = 0; i < 40; ++i) {
    texts.get("caption number " + std::to_string(i), 20, 0xFFFFFF, 0, TextCache::Align::Left);
    texts.endFrame();
    atlas.endFrame();
  }
  const TextCache::Text textAfter = texts.get("inventory", 14, 0xFFFFFF, 0, TextCache::Align::Left);
  ASSERT_NE(textAfter.texture, nullptr);
  EXPECT_NE(std::pair(textAfter.x, textAfter.y), std::pair(text.x, text.y)) << "the page was never emptied";
  EXPECT_EQ(drawn(textAfter.texture, textAfter.x, textAfter.y, textAfter.w, textAfter.h), textBefore);
  const GlyphCache::Glyph glyphAfter = glyphs.get(key, 40);
  ASSERT_NE(glyphAfter.texture, nullptr);
  EXPECT_EQ(drawn(glyphAfter.texture, glyphAfter.x, glyphAfter.y, glyphAfter.w, glyphAfter.h), glyphBefore);
}

// A screen whose texts need more than a page settles on two within a few frames: no text is drawn
// again frame after frame.
TEST_F(TextureAtlasTest, AScreenOfMoreThanAPageSettlesOnMorePages) {
  const std::string font = findFontFile();
  if (font.empty()) GTEST_SKIP() << "no font on this machine";
  TextureAtlas atlas(target_.sdl, 256, 128, 4);
  TextCache texts(target_.sdl, font, &atlas);
  using Place = std::tuple<SDL_Texture*, int, int>;
  std::vector<Place> before;
  int settledAt = -1;
  for (int frame = 0; frame < 12; ++frame) {
    std::vector<Place> now;
    for (int i = 0; i < 6; ++i) {
      const TextCache::Text t =
          texts.get("caption number " + std::to_string(i), 20, 0xFFFFFF, 0, TextCache::Align::Left);
      ASSERT_NE(t.texture, nullptr);
      now.emplace_back(t.texture, t.x, t.y);
    }
    texts.endFrame();
    atlas.endFrame();
    if (now == before && settledAt < 0) settledAt = frame;
    if (now != before) settledAt = -1;
    before = now;
  }
  EXPECT_GE(atlas.pages(), 2);
  EXPECT_GE(settledAt, 0) << "texts were still moving between pages in the last frames";
  EXPECT_LE(settledAt, 5);
}

}  // namespace
}  // namespace keyhole
