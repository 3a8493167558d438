#include <filesystem>
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/render/FontLocator.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {
namespace {

using test::addBox;

constexpr std::uint32_t kBackground = 0x000000;

RenderOptions black() {
  RenderOptions o;
  o.background = kBackground;
  return o;
}

// Fills, outlines, glows, rooms, captions and glyphs come out the same drawn as plain rectangles
// and copies (a software target) and as quads from the texts' texture page (a GL target).
class RendererDrawing : public ::testing::TestWithParam<bool> {
 protected:
  RenderOptions options() const {
    RenderOptions o = black();
    o.drawFromPage = GetParam();
    return o;
  }
};
INSTANTIATE_TEST_SUITE_P(BothForms, RendererDrawing, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FromThePage" : "Plain"; });

TEST_P(RendererDrawing, DrawsFillsOutlinesTransformsAndInheritedAlphaAndSkipsHiddenObjects) {
  Stage stage;
  Container& red = addBox(stage, "red", 10, 10, 40, 40, 0xFF0000);
  Container& child = addBox(red, "child", 100, 0, 20, 20, 0x00FF00);  // at (110, 10) on the stage
  child.scaleX = 2;                                                   // 40 wide
  Container& hidden = addBox(stage, "hidden", 200, 200, 50, 50, 0xFFFFFF);
  hidden.visible = false;
  Container& faded = addBox(stage, "faded", 300, 300, 100, 100, 0x0000FF);
  faded.alpha = 0.5;
  Container& inner = addBox(faded, "inner", 10, 10, 20, 20, 0xFFFFFF);  // half of the parent's alpha too
  auto look = std::make_shared<Look>(*inner.look());
  look->outline = 0xFFFF00;
  Container& outlined = addBox(stage, "outlined", 500, 100, 50, 50);
  look->fill.reset();
  outlined.setLook(look);

  OffscreenRenderer r(options());
  ASSERT_TRUE(r.ready()) << r.error();
  r.draw(stage);
  EXPECT_EQ(r.pixel(20, 20), 0xFF0000u);
  EXPECT_EQ(r.pixel(145, 15), 0x00FF00u);  // inside only because of the scale
  EXPECT_EQ(r.pixel(155, 15), kBackground);
  EXPECT_EQ(r.pixel(225, 225), kBackground);
  std::uint32_t half = r.pixel(350, 350) & 0xFF;
  EXPECT_NEAR(static_cast<int>(half), 128, 3);
  std::uint32_t quarterWhite = r.pixel(315, 315);
  EXPECT_NEAR(static_cast<int>(quarterWhite >> 16), 128, 3);  // white at alpha .5 over the half blue
  EXPECT_EQ(r.pixel(500, 100), 0xFFFF00u);                    // the outline
  EXPECT_EQ(r.pixel(525, 125), kBackground);                  // a hotspot has no fill
}

TEST_P(RendererDrawing, DrawsTheGlowAsAHaloOutsideTheBoundsAndRotatesBoxes) {
  Stage stage;
  Container& lit = addBox(stage, "lit", 100, 100, 50, 50, 0x0000FF);
  lit.glow = Glow{0xFFFF00, 1.0, 8, 2};
  // A 100 x 10 bar turned a quarter turn about its origin at (400, 100): it runs down from there.
  Container& bar = addBox(stage, "bar", 400, 100, 100, 10, 0xFF0000);
  bar.rotation = 90;

  OffscreenRenderer r(options());
  r.draw(stage);
  EXPECT_NE(r.pixel(97, 125), kBackground);   // just outside the left edge
  EXPECT_NE(r.pixel(125, 153), kBackground);  // just below
  EXPECT_EQ(r.pixel(120, 120), 0x0000FFu);    // the box itself, not covered by its halo
  EXPECT_EQ(r.pixel(125, 170), kBackground);  // past the halo's width
  EXPECT_EQ(r.pixel(395, 150), 0xFF0000u);    // down the rotated bar
  EXPECT_EQ(r.pixel(450, 105), kBackground);  // where it would lie unturned
}

TEST(Renderer, StretchesTheStageToTheTargetOnEachAxis) {
  Stage stage;
  addBox(stage, "b", 400, 240, 400, 240, 0x00FF00);  // the bottom-right quarter
  OffscreenRenderer r(black());
  r.renderer()->setViewScale(0.5, 0.25);  // draws into the top-left 400 x 120
  r.draw(stage);
  EXPECT_EQ(r.pixel(250, 100), 0x00FF00u);
  EXPECT_EQ(r.pixel(250, 130), kBackground);
  EXPECT_EQ(r.pixel(150, 100), kBackground);
}

// A room is its wall down to the floor, a 3 px line and the floor, the two darker shades of the
// wall, at the same stage thickness whatever the room's own scale.
TEST_P(RendererDrawing, DrawsARoomAsWallFloorLineAndFloorFromTheWallColour) {
  Stage stage;
  Container& room = addBox(stage, "room", 8, 56, 800, 410, 0x6b4f2a);
  room.scaleX = room.scaleY = 0.88;
  auto look = std::make_shared<Look>(*room.look());
  look->kind = Look::Kind::Room;
  look->floorY = (300 - 56) / 0.88;  // the floor line at stage y 300
  room.setLook(look);
  OffscreenRenderer r(options());
  ASSERT_TRUE(r.ready()) << r.error();
  r.draw(stage);
  const std::uint32_t floor = Look::shaded(0x6b4f2a, 0.6), line = Look::shaded(0x6b4f2a, 0.4);
  EXPECT_EQ(floor, 0x402f19u);  // each channel x 0.6, rounded
  EXPECT_EQ(r.pixel(100, 298), 0x6b4f2au);
  for (int y = 300; y < 303; ++y) EXPECT_EQ(r.pixel(100, y), line) << y;
  EXPECT_EQ(r.pixel(100, 304), floor);
  EXPECT_EQ(r.pixel(700, 415), floor);
  EXPECT_EQ(r.pixel(100, 418), kBackground);  // below the room's box
}

// A clipping panel shows only the part of its children inside its box, also inside an outer
// clipping panel and under a stretched view; what follows it is drawn whole again.
TEST_P(RendererDrawing, APanelThatClipsShowsItsChildrenOnlyInsideItsBox) {
  Stage stage;
  Container& outer = addBox(stage, "outer", 100, 100, 300, 200, 0x202020);
  outer.clipChildren = true;
  Container& panel = addBox(outer, "panel", 50, 50, 100, 100, 0x0000FF);  // (150, 150) to (250, 250)
  panel.clipChildren = true;
  addBox(panel, "row", -80, 20, 400, 20, 0xFF0000);    // sticks out on both sides
  addBox(outer, "tall", 250, -50, 20, 400, 0x00FF00);  // outside the inner panel
  addBox(stage, "after", 600, 50, 100, 20, 0xFFFFFF);  // no clip here
  for (double sx : {1.0, 0.5}) {
    SCOPED_TRACE(sx);
    OffscreenRenderer r(options());
    r.renderer()->setViewScale(sx, 1.0);
    r.draw(stage);
    auto at = [&](double x, double y) { return r.pixel(static_cast<int>(x * sx), static_cast<int>(y)); };
    EXPECT_EQ(at(200, 180), 0xFF0000u) << "the row inside the panel";
    EXPECT_EQ(at(140, 180), 0x202020u) << "the row left of the panel";
    EXPECT_EQ(at(300, 180), 0x202020u) << "the row right of the panel";
    EXPECT_EQ(at(360, 200), 0x00FF00u) << "a sibling of the inner panel, inside the outer one";
    EXPECT_EQ(at(360, 90), kBackground) << "above the outer panel";
    EXPECT_EQ(at(360, 310), kBackground) << "below the outer panel";
    EXPECT_EQ(at(690, 60), 0xFFFFFFu) << "drawn whole after the panels";
  }
}

TEST_P(RendererDrawing, ShowsTheFillOfTheClipsCurrentFrameAndItsCaption) {
  if (findFontFile().empty()) GTEST_SKIP() << "no font installed";
  auto lib = SymbolLibrary::load(R"({"symbols": {"Tile": {"frames": 2, "look": {"kind": "box", "w": 100, "h": 60,
      "fill": "#ff0000", "frameFills": {"2": "#0000ff"}, "caption": "", "frameCaptions": {"2": "WWWW"},
      "fontSize": 30, "textColor": "#ffffff"}}}, "root": "Tile"})",
                                 "t.json", ClassRegistry());
  Stage stage;
  auto tile = std::static_pointer_cast<Clip>(lib->createRoot());
  stage.addChild(tile);
  OffscreenRenderer r(options());
  r.draw(stage);
  EXPECT_EQ(r.pixel(5, 5), 0xFF0000u);
  tile->gotoAndStop(2);
  r.draw(stage);
  EXPECT_EQ(r.pixel(5, 5), 0x0000FFu);
  // The caption is drawn in white inside the box (wrapped to its width), and nowhere else.
  int white = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 100; ++x) {
      if ((r.pixel(x, y) & 0xFF0000) > 0xC00000) ++white;
    }
  }
  for (int x = 100; x < 300; ++x) EXPECT_EQ(r.pixel(x, 30), kBackground) << x;
  EXPECT_GT(white, 5);
}

// A box parked far off the stage (a dialog waiting below it) is not drawn: its caption is never
// rasterised. One that reaches into the stage, or lies just past its edge where an overflowing
// caption could still show, is drawn; so are the children of a box that is off.
TEST(Renderer, ALookFarOffTheStageIsNotDrawnButItsChildrenAreVisited) {
  if (findFontFile().empty()) GTEST_SKIP() << "no font installed";
  auto box = [](const char* caption) {
    auto look = std::make_shared<Look>();
    look->kind = Look::Kind::Box;
    look->w = 100;
    look->h = 40;
    look->fill = 0xFF0000;
    look->caption = caption;
    return look;
  };
  const struct {
    double x, y;
    bool drawn;
  } rows[] = {
      {350, 1200, false},  // far below
      {-400, 200, false},  // far to the left
      {350, 470, true},    // across the bottom edge
      {350, 500, true},    // just below: within a box's height of the stage
      {820, 200, true},    // just to the right
  };
  for (const auto& row : rows) {
    Stage stage;
    auto parked = std::make_shared<Container>();
    parked->setLook(box("parked"));
    parked->x = row.x;
    parked->y = row.y;
    stage.addChild(parked);
    OffscreenRenderer r(black());
    r.draw(stage);
    EXPECT_EQ(r.renderer()->cachedTexts(), row.drawn ? 1u : 0u) << row.x << ", " << row.y;
  }
  // A child placed back on the stage from a parent that is off still shows.
  Stage stage;
  auto parent = std::make_shared<Container>();
  parent->setLook(box("away"));
  parent->y = 1200;
  auto child = std::make_shared<Container>();
  child->setLook(box(""));
  child->y = -1100;  // at stage y 100
  parent->addChild(child);
  stage.addChild(parent);
  OffscreenRenderer r(black());
  r.draw(stage);
  EXPECT_EQ(r.pixel(50, 120), 0xFF0000u);
  EXPECT_EQ(r.renderer()->cachedTexts(), 0u);
}

// A caption's ground (textFill) lies behind its lines only: the box around it stays unpainted.
TEST_P(RendererDrawing, PaintsACaptionsGroundBehindItsLinesOnly) {
  if (findFontFile().empty()) GTEST_SKIP() << "no font installed";
  auto lib = SymbolLibrary::load(R"({"symbols": {"Spot": {"look": {"kind": "box", "w": 200, "h": 100,
      "caption": "desk", "fontSize": 20, "textColor": "#ffffff", "textFill": "#202020"}}}, "root": "Spot"})",
                                 "t.json", ClassRegistry());
  Stage stage;
  stage.addChild(lib->createRoot());
  OffscreenRenderer r(options());
  r.draw(stage);
  int ground = 0;
  for (int x = 60; x < 140; ++x) ground += r.pixel(x, 50) == 0x202020u;
  EXPECT_GT(ground, 5) << "between the letters, on the text's line";
  EXPECT_EQ(r.pixel(100, 10), kBackground) << "above the line";
  EXPECT_EQ(r.pixel(5, 50), kBackground) << "left of the words";
}

// A key (frame 1) and an open lock (frame 2) in a framed 100 x 100 spot at (100, 100), named under
// the picture; the 64 px glyph and its name are stacked in the middle of the box.
constexpr const char* kGlyphScene = R"({"symbols": {"Spot": {"frames": 2, "look": {"kind": "glyph",
    "glyph": "1F511", "frameGlyphs": {"2": "1F513"}, "glyphSize": 64, "w": 100, "h": 100,
    "outline": "#0000ff", "caption": "Key", "fontSize": 16, "textColor": "#ffffff"}}}, "root": "Spot"})";

struct Census {
  int coloured = 0;  // clearly neither grey nor black
  int white = 0;
  int outside = 0;  // anything drawn outside the spot's box
};

Census census(const OffscreenRenderer& r) {
  Census c;
  for (int y = 60; y < 260; ++y) {
    for (int x = 60; x < 260; ++x) {
      const std::uint32_t p = r.pixel(x, y);
      const int red = p >> 16, green = (p >> 8) & 0xFF, blue = p & 0xFF;
      const bool inside = x >= 100 && x <= 200 && y >= 100 && y <= 200;
      if (!inside && p != kBackground) ++c.outside;
      if (!inside || x == 100 || x >= 199 || y == 100 || y >= 199) continue;  // the outline
      if (std::max({red, green, blue}) - std::min({red, green, blue}) > 60) ++c.coloured;
      if (red > 200 && green > 200 && blue > 200) ++c.white;
    }
  }
  return c;
}

std::shared_ptr<Clip> placeSpot(Stage& stage) {
  static auto lib = SymbolLibrary::load(kGlyphScene, "g.json", ClassRegistry());
  auto spot = std::static_pointer_cast<Clip>(lib->createRoot());
  spot->x = 100;
  spot->y = 100;
  stage.addChild(spot);
  return spot;
}

TEST_P(RendererDrawing, DrawsAGlyphInColourAtItsSizeWithItsNameUnderIt) {
  ASSERT_FALSE(findGlyphFontFile().empty()) << "the colour emoji font is missing (tools/install-deps.sh)";
  Stage stage;
  auto spot = placeSpot(stage);
  OffscreenRenderer r(options());
  ASSERT_TRUE(r.renderer()->hasGlyphFont());
  r.draw(stage);
  const Census key = census(r);
  EXPECT_GT(key.coloured, 64 * 64 / 5);  // a picture, not an outline or a caption
  EXPECT_EQ(key.outside, 0);
  EXPECT_EQ(r.pixel(100, 150), 0x0000FFu);  // the frame around it
  // The picture keeps to its 64 px square (centre 150, 140): the corners of the box stay empty.
  for (auto [x, y] : {std::pair{105, 105}, {195, 105}, {105, 170}, {195, 170}}) EXPECT_EQ(r.pixel(x, y), kBackground);
  // The name is white text under the picture, between its bottom (172) and the box's.
  int nameWhite = 0;
  for (int y = 173; y < 200; ++y)
    for (int x = 101; x < 200; ++x) nameWhite += r.pixel(x, y) == 0xFFFFFFu || (r.pixel(x, y) & 0xF0F0F0) == 0xF0F0F0;
  if (!findFontFile().empty()) {
    EXPECT_GT(nameWhite, 5);
  }

  // The frame's own glyph: another picture.
  std::vector<std::uint32_t> before;
  for (int x = 118; x < 182; ++x) before.push_back(r.pixel(x, 140));
  spot->gotoAndStop(2);
  r.draw(stage);
  std::vector<std::uint32_t> after;
  for (int x = 118; x < 182; ++x) after.push_back(r.pixel(x, 140));
  EXPECT_NE(before, after);
  EXPECT_GT(census(r).coloured, 64 * 64 / 5);
}

TEST(Renderer, DrawsAGlyphAsItsCaptionBoxWithoutTheFont) {
  if (findFontFile().empty()) GTEST_SKIP() << "no font installed";
  Stage stage;
  placeSpot(stage);
  RenderOptions options = black();
  options.glyphFontPath = "/no/such/NotoColorEmoji.ttf";
  OffscreenRenderer r(options);
  EXPECT_FALSE(r.renderer()->hasGlyphFont());
  r.draw(stage);
  const Census box = census(r);
  EXPECT_EQ(box.coloured, 0);
  EXPECT_GT(box.white, 5);  // the caption, in the middle of the box
  EXPECT_EQ(box.outside, 0);
  EXPECT_EQ(r.pixel(100, 150), 0x0000FFu);
}

TEST(GlyphCache, KnowsWhichGlyphsTheFontHas) {
  ASSERT_FALSE(findGlyphFontFile().empty()) << "the colour emoji font is missing (tools/install-deps.sh)";
  GlyphCache font(nullptr, findGlyphFontFile());
  ASSERT_TRUE(font.ready()) << font.error();
  EXPECT_TRUE(font.provides(U"\U0001F511"));
  EXPECT_TRUE(font.provides(U"\U0001F6AA"));
  EXPECT_FALSE(font.provides(U"\U0001F511\U000E0001"));  // a tag character: no picture
  EXPECT_FALSE(font.provides(U""));
  GlyphCache none(nullptr, "/no/such/font.ttf");
  EXPECT_FALSE(none.ready());
  EXPECT_NE(none.error().find("/no/such/font.ttf"), std::string::npos);
}

// A text field's fill is the ground of its text (an inventory slot's count): none while it is empty.
TEST(Renderer, FillsATextFieldOnlyWhileItHasText) {
  Stage stage;
  auto field = std::make_shared<TextField>();
  auto look = std::make_shared<Look>();
  look->kind = Look::Kind::Text;
  look->w = 40;
  look->h = 20;
  look->fill = 0xFFFFFF;
  field->setLook(look);
  field->x = field->y = 10;
  stage.addChild(field);
  OffscreenRenderer r(black());
  ASSERT_TRUE(r.ready()) << r.error();
  r.draw(stage);
  EXPECT_EQ(r.pixel(12, 12), kBackground);
  field->text = "2";
  r.draw(stage);
  EXPECT_EQ(r.pixel(12, 12), 0xFFFFFFu);
}

TEST(Renderer, SavesAScreenshotAsPng) {
  test::HostFixture f;
  addBox(f.stage, "b", 0, 0, 10, 10, 0xFF0000);
  auto field = std::make_shared<TextField>();
  field->text = "12";
  f.stage.addChild(field);
  OffscreenRenderer r(black());
  auto path = f.data.path() / "shot.png";
  std::string why;
  ASSERT_TRUE(r.savePng(f.stage, path.string(), &why)) << why;
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  EXPECT_FALSE(r.savePng(f.stage, (f.data.path() / "no/such/dir/x.png").string(), &why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace keyhole
