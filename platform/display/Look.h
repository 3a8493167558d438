#pragma once
// How a display object is drawn: the scene file's stand-in for editor pictures. Shared, immutable
// once loaded; owned by the symbol library, referenced by every instance of the symbol. A glyph
// look draws a picture from the colour emoji font inside its box (filled or outlined when asked: a
// framed spot), with its caption as a name under the picture. A room look draws a view's room: the
// wall in its fill down to floorY, a darker floor below it and a dark line between them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace keyhole {

struct Look {
  enum class Kind { None, Box, Text, Picture, Glyph, Room };
  Kind kind = Kind::None;

  // Local rectangle of the drawing (origin of the object at 0,0; default top-left corner there).
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  std::optional<std::uint32_t> fill;     // 0xRRGGBB; none: a hotspot, hit-able but transparent
  std::optional<std::uint32_t> outline;  // 0xRRGGBB
  double fillAlpha = 1.0;
  std::string caption;  // drawn centred in the box
  double fontSize = 14;
  std::uint32_t textColor = 0x000000;
  // A ground painted behind the caption's own lines only (a name label on a spot that has no fill),
  // so the text reads on any wall.
  std::optional<std::uint32_t> textFill;
  std::string align = "center";  // text: left, center, right
  std::string picture;           // Picture: a PNG path inside the package's assets

  // Room: the local y where the floor begins (the top of the floor line); the wall is the fill.
  double floorY = 0;

  // Glyph: the code points of the picture, drawn glyphSize square, centred in the box and moved by
  // (glyphX, glyphY); the caption sits under it. Without the font the box and caption are drawn;
  // a frame without a glyph (none here, none in frameGlyphs) is drawn as a box.
  std::u32string glyph;
  double glyphSize = 0;
  double glyphX = 0;
  double glyphY = 0;

  // A clip's look can change with its frame: a wheel shows its digit, a tile its colour.
  std::map<int, std::string> frameCaptions;
  std::map<int, std::uint32_t> frameFills;
  std::map<int, std::u32string> frameGlyphs;  // an open box, a full jar

  // The room's floor and the line between wall and floor, both made from the wall's colour, so that
  // one tint per room gives all three.
  static constexpr double kFloorShade = 0.6;
  static constexpr double kFloorLineShade = 0.4;
  static constexpr double kFloorLinePixels = 3;  // stage pixels, whatever the room's scale
  static constexpr double kTextFillPad = 3;      // target pixels of a text ground left and right
  static std::uint32_t shaded(std::uint32_t rgb, double k) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
      const double c = static_cast<double>((rgb >> shift) & 0xFF) * k;
      out |= static_cast<std::uint32_t>(c + 0.5) << shift;
    }
    return out;
  }

  friend bool operator==(const Look&, const Look&) = default;

  const std::string& captionAt(int frame) const {
    auto it = frameCaptions.find(frame);
    return it == frameCaptions.end() ? caption : it->second;
  }
  std::optional<std::uint32_t> fillAt(int frame) const {
    auto it = frameFills.find(frame);
    return it == frameFills.end() ? fill : std::optional<std::uint32_t>(it->second);
  }
  const std::u32string& glyphAt(int frame) const {
    auto it = frameGlyphs.find(frame);
    return it == frameGlyphs.end() ? glyph : it->second;
  }
};

}  // namespace keyhole
