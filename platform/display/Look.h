#pragma once
// How a display object is drawn: the scene file's stand-in for editor pictures. Shared, immutable
// once loaded; owned by the symbol library, referenced by every instance of the symbol.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace keyhole {

struct Look {
  enum class Kind { None, Box, Text, Picture };
  Kind kind = Kind::None;

  // Local rectangle of the drawing (origin of the object at 0,0; default top-left corner there).
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  std::optional<std::uint32_t> fill;     // 0xRRGGBB; none: a hotspot, hit-able but transparent
  std::optional<std::uint32_t> outline;  // 0xRRGGBB
  double fillAlpha = 1.0;
  std::string caption;                   // drawn centred in the box
  double fontSize = 14;
  std::uint32_t textColor = 0x000000;
  std::string align = "center";          // text: left, center, right
  std::string picture;                   // Picture: a PNG path inside the package's assets

  // A clip's look can change with its frame: a wheel shows its digit, a tile its colour.
  std::map<int, std::string> frameCaptions;
  std::map<int, std::uint32_t> frameFills;

  const std::string& captionAt(int frame) const {
    auto it = frameCaptions.find(frame);
    return it == frameCaptions.end() ? caption : it->second;
  }
  std::optional<std::uint32_t> fillAt(int frame) const {
    auto it = frameFills.find(frame);
    return it == frameFills.end() ? fill : std::optional<std::uint32_t>(it->second);
  }
};

}  // namespace keyhole
