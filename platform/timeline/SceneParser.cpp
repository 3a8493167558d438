// Reads and checks a scene file. Every refusal names the file, the symbol and what is wrong, so a
// content author can fix the file from the message alone.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "platform/display/GlyphCodes.h"
#include "platform/timeline/CompiledScene.h"
#include "platform/timeline/PlacementParamCheck.h"
#include "platform/timeline/SceneChecks.h"
#include "platform/timeline/SceneJson.h"
#include "platform/timeline/SceneSource.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {

using nlohmann::json;

// Builds a SymbolLibrary from a JSON document, stopping with a SceneError at the first thing it
// refuses. run() reads the symbols one by one through readSymbol, which calls readPlacement and
// readLook, and then checks the scene as a whole. The small readers (number, whole, boolean,
// string, colour) take the symbol and a description along just to word their errors. Nothing is
// kept between calls but the path and the class switch.
class SceneParser {
 public:
  // Without `checkClasses` a class name is taken on trust (the build checks a scene before the
  // package that registers its classes exists).
  explicit SceneParser(const std::string& path, bool checkClasses = true) : path_(path), checkClasses_(checkClasses) {}

  // A document already read (and, for a scene source, expanded).
  std::shared_ptr<SymbolLibrary> run(json doc, ClassRegistry classes) {
    // Filled in place and returned at the very end, so a refusal on the way drops the half-built
    // library and the caller never sees it.
    auto lib = std::make_shared<SymbolLibrary>();
    lib->path_ = path_;
    lib->classes_ = std::move(classes);
    if (!doc.is_object()) fail("the file must hold one JSON object");
    // An empty symbol name tells failAt that the error belongs to the file and not to a symbol.
    checkKeys(doc, {"stage", "symbols", "root"}, "", "the file");
    if (doc.contains("stage")) lib->stage_ = readStage(doc["stage"]);
    if (!doc.contains("symbols")) fail("missing symbols");
    const json& symbols = doc["symbols"];
    if (!symbols.is_object()) fail("symbols must be an object of named symbols");
    for (const auto& [name, body] : symbols.items()) {
      if (name.empty()) fail("a symbol has an empty name");
      lib->symbols_[name] = readSymbol(name, body, lib->classes_);
    }
    // Has to wait until all symbols are read, because a placement may use one that comes later in
    // the document. The params check follows, so the classes' own checks see a graph that is
    // already sound.
    checkSymbolGraph(path_, lib->symbols_);
    checkPlacementParams(path_, lib->symbols_, lib->classes_);
    if (!doc.contains("root")) fail("missing root");
    if (!doc["root"].is_string()) fail("root must be a symbol name");
    lib->root_ = doc["root"].get<std::string>();
    if (!lib->symbols_.count(lib->root_)) fail("root symbol " + lib->root_ + " is not defined");
    return lib;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw SceneError(path_ + ": " + what); }
  [[noreturn]] void failIn(const std::string& symbol, const std::string& what) const {
    throw SceneError(path_ + ": symbol " + symbol + ": " + what);
  }
  [[noreturn]] void failAt(const std::string& symbol, const std::string& what) const {
    if (symbol.empty()) fail(what);
    failIn(symbol, what);
  }

  // Keys starting with "_" are comments.
  void checkKeys(const json& obj, std::initializer_list<const char*> allowed, const std::string& symbol,
                 const std::string& what) const {
    // Refusing unknown fields makes a misspelt optional field stop the load, where it would
    // otherwise quietly take its default.
    for (const auto& item : obj.items()) {
      const std::string& key = item.key();  // a named reference: clang 14 cannot capture a binding
      if (!key.empty() && key[0] == '_') continue;
      bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
      if (!ok) failAt(symbol, what + ": unknown field " + key);
    }
  }

  // The fallback stands in for a missing key alone. A key that is there with another type, null
  // included, is an error.
  double number(const json& obj, const char* key, double fallback, const std::string& symbol,
                const std::string& what) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) failAt(symbol, what + ": " + key + " must be a number");
    return it->get<double>();
  }

  // Takes 3 and 3.0 but not 3.5, and nothing beyond a million either way. Callers apply their own
  // narrower range afterwards.
  int whole(const json& value, const std::string& symbol, const std::string& what) const {
    if (value.is_number_integer()) {
      long long v = value.get<long long>();
      if (v >= -1000000 && v <= 1000000) return static_cast<int>(v);
    } else if (value.is_number_float()) {
      double v = value.get<double>();
      // The size is tested before the cast, since casting a double that does not fit an int is
      // undefined. Infinity equals its own floor but fails the second test.
      if (std::floor(v) == v && std::fabs(v) <= 1000000) return static_cast<int>(v);
    }
    failAt(symbol, what + " must be a whole number");
  }

  bool boolean(const json& obj, const char* key, bool fallback, const std::string& symbol,
               const std::string& what) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) failAt(symbol, what + ": " + key + " must be true or false");
    return it->get<bool>();
  }

  // Keeps "not given" apart from false, which the placement's optional switches need. The false
  // passed on is never used, as the key is known to be there.
  std::optional<bool> maybeBoolean(const json& obj, const char* key, const std::string& symbol,
                                   const std::string& what) const {
    if (!obj.contains(key)) return std::nullopt;
    return boolean(obj, key, false, symbol, what);
  }

  std::string string(const json& obj, const char* key, const std::string& fallback, const std::string& symbol,
                     const std::string& what) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) failAt(symbol, what + ": " + key + " must be a string");
    return it->get<std::string>();
  }

  std::uint32_t colour(const json& value, const std::string& symbol, const std::string& what) const {
    if (value.is_string()) {
      const std::string s = value.get<std::string>();
      // Exactly "#" and six hex digits, so "#1a2b3c" gives 0x1a2b3c and "#fff" is refused. The
      // digits are tested first because std::stoul would also take a sign or leading spaces.
      if (s.size() == 7 && s[0] == '#' &&
          std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    }
    failAt(symbol, what + " must be a colour \"#rrggbb\"");
  }

  int frameKey(const std::string& key, int frames, const std::string& symbol, const std::string& what) const {
    // Seven digits at most always fit an int, so std::stoi cannot overflow. Text that is not a
    // number becomes 0, which the range test below refuses with the same message.
    bool digits = !key.empty() && key.size() <= 7 &&
                  std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    int frame = digits ? std::stoi(key) : 0;
    if (frame < 1 || frame > frames)
      failIn(symbol, what + ": frame " + key + " is outside frames 1-" + std::to_string(frames));
    return frame;
  }

  StageInfo readStage(const json& stage) const {
    if (!stage.is_object()) fail("stage must be an object");
    checkKeys(stage, {"width", "height", "fps"}, "", "stage");
    StageInfo info;
    // The defaults come from StageInfo itself, so a stage may give just some of its fields.
    info.width = number(stage, "width", info.width, "", "stage");
    info.height = number(stage, "height", info.height, "", "stage");
    info.fps = number(stage, "fps", info.fps, "", "stage");
    // The stage is a small fixed picture stretched to the window; these bounds only keep a
    // hostile file from asking for an absurd one.
    constexpr double kMaxSide = 8192, kMaxFps = 240;
    if (!(info.width > 0 && info.width <= kMaxSide) || !(info.height > 0 && info.height <= kMaxSide))
      fail("stage: width and height must be from 1 to 8192");
    // The negated form refuses NaN too, which a plain "fps <= 0 || fps > 240" would let through.
    if (!(info.fps > 0 && info.fps <= kMaxFps)) fail("stage: fps must be from 1 to 240");
    return info;
  }

  static std::string placementName(const Placement& p, std::size_t index) {
    return "placement " + (p.name.empty() ? "#" + std::to_string(index + 1) : p.name);
  }

  // The order matters: labels are checked against the frame count, spans may name labels, and the
  // look's per-frame tables need the frame count again.
  SymbolDef readSymbol(const std::string& name, const json& body, const ClassRegistry& classes) const {
    if (!body.is_object()) failIn(name, "must be an object");
    checkKeys(body, {"class", "frames", "labels", "placements", "look"}, name, "symbol");
    SymbolDef def;
    def.name = name;
    def.className = string(body, "class", "", name, "symbol");
    if (body.contains("frames")) {
      def.frames = whole(body["frames"], name, "frames");
      if (def.frames < 1 || def.frames > 100000) failIn(name, "frames must be from 1 to 100000");
    }
    if (checkClasses_) checkClassBound(path_, def, classes);

    if (body.contains("labels")) {
      const json& labels = body["labels"];
      if (!labels.is_object()) failIn(name, "labels must be an object of label: frame");
      // Turns the labels round to find two on one frame. emplace leaves the earlier entry alone,
      // so the message can name both labels.
      std::map<int, std::string> byFrame;
      for (const auto& [label, at] : labels.items()) {
        if (label.empty()) failIn(name, "a label is empty");
        int frame = whole(at, name, "label " + label);
        if (frame < 1 || frame > def.frames)
          failIn(name, "label " + label + " is on frame " + std::to_string(frame) + ", outside frames 1-" +
                           std::to_string(def.frames));
        auto [it, fresh] = byFrame.emplace(frame, label);
        if (!fresh)
          failIn(name, "frame " + std::to_string(frame) + " carries two labels (" + it->second + ", " + label + ")");
        def.labels[label] = frame;
      }
    }

    if (body.contains("placements")) {
      const json& list = body["placements"];
      if (!list.is_array()) failIn(name, "placements must be an array");
      for (std::size_t i = 0; i < list.size(); ++i) def.placements.push_back(readPlacement(name, def, list[i], i));
      // The same name may be used again when the spans do not meet. Spans 1-5 and 6-9 pass, while
      // 1-5 and 5-9 clash on frame 5, the later of the two starts. Unnamed placements are not
      // compared.
      for (std::size_t i = 0; i < def.placements.size(); ++i) {
        const Placement& a = def.placements[i];
        if (a.name.empty()) continue;
        for (std::size_t j = i + 1; j < def.placements.size(); ++j) {
          const Placement& b = def.placements[j];
          if (b.name != a.name || b.first > a.last || a.first > b.last) continue;
          failIn(name,
                 "instance name " + a.name + " is placed twice on frame " + std::to_string(std::max(a.first, b.first)));
        }
      }
    }

    if (body.contains("look")) def.look = readLook(name, def, body["look"]);

    // Stands after the frames and placements are read, as it tests both.
    if (def.className == "TextField" && (def.frames != 1 || !def.placements.empty()))
      failIn(name, "a TextField has one frame and places nothing");
    return def;
  }

  Placement readPlacement(const std::string& symbol, const SymbolDef& def, const json& body, std::size_t index) const {
    Placement p;
    // The name is not read yet, so this describes the placement by its number. It is built again
    // below once the name is known, and later errors use that.
    std::string what = placementName(p, index);
    if (!body.is_object()) failIn(symbol, what + " must be an object");
    p.name = string(body, "name", "", symbol, what);
    what = placementName(p, index);
    checkKeys(body,
              {"name", "symbol", "span", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible",
               "mouseEnabled", "mouseChildren", "button", "buttonMode", "params"},
              symbol, what);
    if (!body.contains("symbol")) failIn(symbol, what + ": symbol is missing");
    p.symbol = string(body, "symbol", "", symbol, what);
    // Without a span the placement lasts the whole clip, which is why the clip's frame count must
    // be read before its placements.
    p.first = 1;
    p.last = def.frames;
    if (body.contains("span") && body["span"].is_string()) {  // one labelled frame
      // Needs no range test, because readSymbol has already refused labels outside the clip's
      // frames.
      p.first = p.last = spanEnd(body["span"], def, symbol, what);
    } else if (body.contains("span")) {
      const json& span = body["span"];
      if (!span.is_array() || span.size() != 2) failIn(symbol, what + ": span must be [first, last]");
      // Each end is read by itself, so a number and a label can be mixed, as in [3, "open"].
      p.first = spanEnd(span[0], def, symbol, what);
      p.last = spanEnd(span[1], def, symbol, what);
      if (p.first > p.last)
        failIn(symbol, what + ": span first " + std::to_string(p.first) + " is after last " + std::to_string(p.last));
      // With first known to be no later than last, testing the two outer bounds covers the whole
      // span.
      if (p.first < 1 || p.last > def.frames)
        failIn(symbol, what + ": span [" + std::to_string(p.first) + ", " + std::to_string(p.last) +
                           "] is outside frames 1-" + std::to_string(def.frames));
    }
    p.x = number(body, "x", 0, symbol, what);
    p.y = number(body, "y", 0, symbol, what);
    // scale is the default for both axes, and an axis given by itself wins: scale 2 with scaleY 1
    // stretches to 2 by 1.
    double scale = number(body, "scale", 1, symbol, what);
    p.scaleX = number(body, "scaleX", scale, symbol, what);
    p.scaleY = number(body, "scaleY", scale, symbol, what);
    p.rotation = number(body, "rotation", 0, symbol, what);
    p.alpha = number(body, "alpha", 1, symbol, what);
    if (p.alpha < 0 || p.alpha > 1) failIn(symbol, what + ": alpha must be from 0 to 1");
    p.visible = boolean(body, "visible", true, symbol, what);
    p.mouseEnabled = maybeBoolean(body, "mouseEnabled", symbol, what);
    p.mouseChildren = maybeBoolean(body, "mouseChildren", symbol, what);
    p.buttonMode = maybeBoolean(body, "button", symbol, what);
    // Both keys set the same switch, and buttonMode wins when both are given.
    if (auto b = maybeBoolean(body, "buttonMode", symbol, what)) p.buttonMode = b;
    if (body.contains("params")) {
      if (!body["params"].is_object()) failIn(symbol, what + ": params must be an object");
      p.params = body["params"];
    }
    return p;
  }

  // A span end is a frame number or one of the clip's labels.
  int spanEnd(const json& end, const SymbolDef& def, const std::string& symbol, const std::string& what) const {
    // A number gets no frame range test here; the caller does that once both ends are known.
    if (!end.is_string()) return whole(end, symbol, what + ": span");
    int frame = def.frameOf(end.get<std::string>());
    // Frames start at 1, so 0 is free to mean that there is no such label.
    if (frame == 0)
      failIn(symbol, what + ": span names label " + end.get<std::string>() + ", which the clip does not have");
    return frame;
  }

  // Reads the fields common to all kinds, then lets readGlyph and readRoom deal with those of one
  // kind. Both need the kind and the box, and readRoom the fill, so they come last.
  std::shared_ptr<const Look> readLook(const std::string& symbol, const SymbolDef& def, const json& body) const {
    const std::string what = "look";
    if (!body.is_object()) failIn(symbol, "look must be an object");
    checkKeys(body, {"kind",       "x",       "y",         "w",         "h",      "fill",        "outline",
                     "fillAlpha",  "caption", "fontSize",  "textColor", "align",  "picture",     "frameCaptions",
                     "frameFills", "glyph",   "glyphSize", "glyphX",    "glyphY", "frameGlyphs", "floorY",
                     "textFill"},
              symbol, what);
    auto look = std::make_shared<Look>();
    std::string kind = string(body, "kind", "box", symbol, what);
    // A look that names no kind is a box.
    if (kind == "box") look->kind = Look::Kind::Box;
    else if (kind == "text") look->kind = Look::Kind::Text;
    else if (kind == "picture") look->kind = Look::Kind::Picture;
    else if (kind == "glyph") look->kind = Look::Kind::Glyph;
    else if (kind == "room") look->kind = Look::Kind::Room;
    else if (kind == "none") look->kind = Look::Kind::None;
    else failIn(symbol, "look: kind must be box, text, picture, glyph, room or none, not " + kind);
    look->x = number(body, "x", 0, symbol, what);
    look->y = number(body, "y", 0, symbol, what);
    look->w = number(body, "w", 0, symbol, what);
    look->h = number(body, "h", 0, symbol, what);
    if (look->w < 0 || look->h < 0) failIn(symbol, "look: w and h must not be negative");
    if (body.contains("fill")) look->fill = colour(body["fill"], symbol, "look: fill");
    if (body.contains("outline")) look->outline = colour(body["outline"], symbol, "look: outline");
    if (body.contains("textColor")) look->textColor = colour(body["textColor"], symbol, "look: textColor");
    if (body.contains("textFill")) look->textFill = colour(body["textFill"], symbol, "look: textFill");
    look->fillAlpha = number(body, "fillAlpha", 1, symbol, what);
    if (look->fillAlpha < 0 || look->fillAlpha > 1) failIn(symbol, "look: fillAlpha must be from 0 to 1");
    look->caption = string(body, "caption", "", symbol, what);
    // The default is the one Look starts with, so the size is decided in one place.
    look->fontSize = number(body, "fontSize", look->fontSize, symbol, what);
    if (look->fontSize <= 0) failIn(symbol, "look: fontSize must be positive");
    look->align = string(body, "align", "center", symbol, what);
    if (look->align != "left" && look->align != "center" && look->align != "right")
      failIn(symbol, "look: align must be left, center or right");
    look->picture = string(body, "picture", "", symbol, what);
    // Just the picture kind must have a file, but the path test below applies to whatever kind
    // gives one.
    if (look->kind == Look::Kind::Picture && look->picture.empty())
      failIn(symbol, "look: a picture look needs its picture file");
    if (!isPathInsidePackage(look->picture))
      failIn(symbol, "look: picture " + look->picture + " must be a path inside the package");
    if (body.contains("frameCaptions")) {
      const json& m = body["frameCaptions"];
      if (!m.is_object()) failIn(symbol, "look: frameCaptions must be an object of frame: caption");
      for (const auto& [key, value] : m.items()) {
        // JSON keys are text, so the frame is parsed and held to the clip's own frames before it
        // becomes the table's key.
        int frame = frameKey(key, def.frames, symbol, "look: frameCaptions");
        if (!value.is_string()) failIn(symbol, "look: frameCaptions " + key + " must be a string");
        look->frameCaptions[frame] = value.get<std::string>();
      }
    }
    if (body.contains("frameFills")) {
      const json& m = body["frameFills"];
      if (!m.is_object()) failIn(symbol, "look: frameFills must be an object of frame: colour");
      for (const auto& [key, value] : m.items()) {
        int frame = frameKey(key, def.frames, symbol, "look: frameFills");
        look->frameFills[frame] = colour(value, symbol, "look: frameFills " + key);
      }
    }
    // These two also run for the other kinds, where they refuse fields that do not belong and
    // change nothing.
    readGlyph(symbol, def, body, *look);
    readRoom(symbol, body, *look);
    return look;
  }

  // A room look: its wall colour (the fill) and where the floor begins, inside the box.
  void readRoom(const std::string& symbol, const json& body, Look& look) const {
    if (look.kind != Look::Kind::Room) {
      // Refused instead of ignored, so an author learns that the field has no effect on this kind.
      if (body.contains("floorY")) failIn(symbol, "look: floorY belongs to a room look");
      return;
    }
    if (!look.fill) failIn(symbol, "look: a room look needs its fill (the wall's colour)");
    if (!body.contains("floorY")) failIn(symbol, "look: a room look needs its floorY (where the floor begins)");
    look.floorY = number(body, "floorY", 0, symbol, "look");
    // Both edges count as inside. A room with y -50 and h 200 takes a floorY from -50 to 150.
    if (look.floorY < look.y || look.floorY > look.y + look.h)
      failIn(symbol, "look: floorY must lie within the room's box");
  }

  // A glyph look's picture: its code points (and one per frame where they change), its size (the
  // box's smaller side unless given; the box is the glyph's square when it has no size) and offset.
  void readGlyph(const std::string& symbol, const SymbolDef& def, const json& body, Look& look) const {
    const std::string what = "look";
    // The glyph fields are refused on any other kind, and for those kinds nothing below the loop
    // runs.
    const bool isGlyph = look.kind == Look::Kind::Glyph;
    for (const char* key : {"glyph", "glyphSize", "glyphX", "glyphY", "frameGlyphs"})
      if (!isGlyph && body.contains(key)) failIn(symbol, std::string("look: ") + key + " belongs to a glyph look");
    if (!isGlyph) return;
    // A clip may show a picture on some frames only (an inventory slot's empty frame): frameGlyphs
    // alone is enough, and a frame without a glyph is drawn as a box.
    if (!body.contains("glyph") && !body.contains("frameGlyphs"))
      failIn(symbol, "look: a glyph look needs its glyph (hex code points, \"1F511\") or frameGlyphs");
    // "" is no picture, so that a template can leave its glyph out.
    if (body.contains("glyph") && !(body["glyph"].is_string() && body["glyph"].get<std::string>().empty()))
      look.glyph = glyphCodes(body["glyph"], symbol, "look: glyph");
    if (body.contains("frameGlyphs")) {
      const json& m = body["frameGlyphs"];
      if (!m.is_object()) failIn(symbol, "look: frameGlyphs must be an object of frame: glyph");
      for (const auto& [key, value] : m.items()) {
        int frame = frameKey(key, def.frames, symbol, "look: frameGlyphs");
        look.frameGlyphs[frame] = glyphCodes(value, symbol, "look: frameGlyphs " + key);
      }
    }
    // A box of 40 by 60 gives a size of 40. If either side is zero there is no size to take, and
    // glyphSize must be given.
    const double side = look.w > 0 && look.h > 0 ? std::min(look.w, look.h) : 0;
    look.glyphSize = number(body, "glyphSize", side, symbol, what);
    if (!body.contains("glyphSize") && side <= 0)
      failIn(symbol, "look: a glyph look needs glyphSize or a box (w and h)");
    // Applies to a size taken from the box too, so a 600 by 600 box needs an explicit glyphSize.
    if (!(look.glyphSize > 0 && look.glyphSize <= 480)) failIn(symbol, "look: glyphSize must be from 1 to 480");
    // Runs after the size is settled and only when both sides are zero. A box with one side given
    // keeps it, and its other side stays zero.
    if (look.w == 0 && look.h == 0) look.w = look.h = look.glyphSize;
    look.glyphX = number(body, "glyphX", 0, symbol, what);
    look.glyphY = number(body, "glyphY", 0, symbol, what);
    if (std::fabs(look.glyphX) > 1000 || std::fabs(look.glyphY) > 1000)
      failIn(symbol, "look: glyphX and glyphY must be within 1000 of the box's centre");
  }

  // The reason for a refusal comes from the parser through why and ends the message, after the
  // text as the author wrote it.
  std::u32string glyphCodes(const json& value, const std::string& symbol, const std::string& what) const {
    if (!value.is_string()) failIn(symbol, what + " must be a string of hex code points (\"1F511\")");
    std::string why;
    std::optional<std::u32string> codes = parseGlyphCodes(value.get<std::string>(), &why);
    if (!codes) failIn(symbol, what + " \"" + value.get<std::string>() + "\": " + why);
    return *codes;
  }

  std::string path_;
  bool checkClasses_;
};

// The argument may hold any of the stored forms, not JSON text alone. Its name hides the json
// alias here, which is why the type is written out in full below.
std::shared_ptr<SymbolLibrary> SymbolLibrary::load(std::string_view json, const std::string& path,
                                                   ClassRegistry classes) {
  // The markers are tested before any parsing, as neither binary form is JSON text. The compiled
  // form returns at once, since it needs neither expanding nor this parser.
  if (isCompiledScene(json)) return readCompiledScene(json, path, std::move(classes));
  nlohmann::json doc = isCompactScene(json) ? parseCompactScene(json, path) : parseSceneJson(json, path);
  // A scene source is expanded into a plain document first, so SceneParser has one shape to read.
  // The compact form goes through this step as well.
  if (isSceneSource(doc)) doc = expandScene(std::move(doc), path, nullptr).document;
  return SceneParser(path).run(std::move(doc), std::move(classes));
}

// Goes straight to the expander without testing for either marker, so it is meant for scenes and
// scene sources on disk, not for embedded bytes.
std::shared_ptr<SymbolLibrary> SymbolLibrary::loadFile(const std::string& path, ClassRegistry classes) {
  return SceneParser(path).run(expandSceneFile(path).document, std::move(classes));
}

// run() takes its document by value, so the caller's is copied and left unchanged. Class names are
// not looked up, and a default registry is passed because run() needs one.
std::shared_ptr<SymbolLibrary> SymbolLibrary::check(const nlohmann::json& document, const std::string& path) {
  return SceneParser(path, false).run(document, ClassRegistry());
}

}  // namespace keyhole
