/*
 * Turns a loaded SymbolLibrary into one string of bytes and back again. Writer appends plain
 * bytes, variable-length integers, raw doubles and length-prefixed texts, and CompiledSceneReader
 * takes them off in the same order with a single moving position. Outside the params values no
 * field carries a tag, so a change to the order on one side must be made on the other, or the
 * reading falls out of step. The symbol names go first, sorted, and the root and the placements
 * then refer to them by number. When the symbols are read, the reader hands them to the same
 * class, graph and params checks the text loader uses.
 */
#include "platform/timeline/CompiledScene.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/display/GlyphCodes.h"
#include "platform/timeline/PlacementParamCheck.h"
#include "platform/timeline/SceneChecks.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {

using nlohmann::json;

namespace {

// Same length as the compact form's marker; the version after the slash tells the two apart.
constexpr std::string_view kMarker{"\0keyhole-scene/2\n", 17};

// Tags of a params value.
enum Tag : std::uint8_t { Null, False, True, Signed, Unsigned, Float, Text, List, Object };
// Bounds the recursion of the reader's value(). The params object itself is at depth 0, so a value
// at depth 65 is refused before its tag is read.
constexpr int kMaxValueDepth = 64;

// Look presence bits and placement switches, one byte each.
constexpr std::uint8_t kFill = 1, kOutline = 2, kTextFill = 4;
// An optional switch takes two bits, one for being given and one for its value, so that not given
// and false stay apart. For mouseEnabled, not given adds 0, false adds 2 and true adds 2 + 4 = 6.
constexpr std::uint8_t kVisible = 1, kHasMouseEnabled = 2, kMouseEnabled = 4, kHasMouseChildren = 8,
                       kMouseChildren = 16, kHasButtonMode = 32, kButtonMode = 64;

// Appends to a string it borrows, which must outlive it. The order of the calls is the format; the
// params tags are the enum's numbers, so reordering Tag changes what bytes already written mean.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
  // Writes seven bits at a time, lowest first, with the top bit set while more follow. 300 becomes
  // 0xAC (its low bits 0x2C plus 0x80) and then 0x02. Zero still takes one byte, which the
  // reader's count() relies on.
  void count(std::uint64_t v) {
    while (v >= 0x80) {
      byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    byte(static_cast<std::uint8_t>(v));
  }
  // Copies the eight bytes of the double as they lie in memory, so the value comes back bit for
  // bit. The writing and the reading machine must therefore share a byte order.
  void number(double d) {
    char raw[8];
    std::memcpy(raw, &d, 8);
    out_.append(raw, 8);
  }
  void rgb(std::uint32_t c) { count(c); }
  void text(const std::string& s) {
    count(s.size());
    out_ += s;
  }
  // Keeps signed, unsigned and float numbers apart by tag, so that a params value reads back with
  // the same JSON type it had. Lists and objects write their size and then recurse into their
  // items.
  void value(const json& v) {
    switch (v.type()) {
      case json::value_t::null:
        byte(Null);
        break;
      case json::value_t::boolean:
        byte(v.get<bool>() ? True : False);
        break;
      case json::value_t::number_integer: {
        const std::int64_t i = v.get<std::int64_t>();
        byte(Signed);
        // Folds the sign into the lowest bit, so small negative numbers stay short: 1 becomes 2,
        // -1 becomes 1 and -3 becomes 5. Written unfolded, -1 would take all ten bytes.
        count((static_cast<std::uint64_t>(i) << 1) ^ static_cast<std::uint64_t>(i >> 63));
        break;
      }
      case json::value_t::number_unsigned:
        byte(Unsigned);
        count(v.get<std::uint64_t>());
        break;
      case json::value_t::number_float:
        byte(Float);
        number(v.get<double>());
        break;
      case json::value_t::string:
        byte(Text);
        text(v.get_ref<const std::string&>());
        break;
      case json::value_t::array:
        byte(List);
        count(v.size());
        for (const json& item : v) value(item);
        break;
      case json::value_t::object:
        byte(Object);
        count(v.size());
        for (const auto& [key, item] : v.items()) {
          text(key);
          value(item);
        }
        break;
      default:  // binary and discarded values never come from a scene's JSON
        byte(Null);
        break;
    }
  }

 private:
  std::string& out_;
};

// readLook reads these fields back in exactly this order. The kind goes out as its enum number, so
// the order of Look::Kind is part of the format.
void writeLook(Writer& w, const Look& look) {
  w.byte(static_cast<std::uint8_t>(look.kind));
  for (double d : {look.x, look.y, look.w, look.h}) w.number(d);
  // Says which colours follow, because a colour that is not set takes no bytes at all. A look with
  // a fill and a textFill writes 1 + 4 = 5 and then two colours.
  w.byte(static_cast<std::uint8_t>((look.fill ? kFill : 0) | (look.outline ? kOutline : 0) |
                                   (look.textFill ? kTextFill : 0)));
  for (const auto& colour : {look.fill, look.outline, look.textFill})
    if (colour) w.rgb(*colour);
  w.number(look.fillAlpha);
  w.text(look.caption);
  w.number(look.fontSize);
  w.rgb(look.textColor);
  w.text(look.align);
  w.text(look.picture);
  w.number(look.floorY);
  w.text(glyphCodesText(look.glyph));
  for (double d : {look.glyphSize, look.glyphX, look.glyphY}) w.number(d);
  // Each per-frame table is its size and then its pairs in the map's own order, which makes the
  // reader's hint to insert at the end a good one.
  w.count(look.frameCaptions.size());
  for (const auto& [frame, caption] : look.frameCaptions) {
    w.count(static_cast<std::uint64_t>(frame));
    w.text(caption);
  }
  w.count(look.frameFills.size());
  for (const auto& [frame, fill] : look.frameFills) {
    w.count(static_cast<std::uint64_t>(frame));
    w.rgb(fill);
  }
  w.count(look.frameGlyphs.size());
  for (const auto& [frame, glyph] : look.frameGlyphs) {
    w.count(static_cast<std::uint64_t>(frame));
    w.text(glyphCodesText(glyph));
  }
}

}  // namespace

// The root and every placement's symbol must be in the library, since index.at throws
// std::out_of_range for a name it does not have. The loader's graph and root checks establish
// this.
std::string compileScene(const SymbolLibrary& library) {
  // The view carries its length, so the leading zero byte is copied like the other sixteen instead
  // of ending the string.
  std::string out(kMarker);
  Writer w(out);
  w.number(library.stage_.width);
  w.number(library.stage_.height);
  w.number(library.stage_.fps);
  const auto& symbols = library.symbols_;
  std::map<std::string, std::size_t> index;
  w.count(symbols.size());
  for (const auto& [name, def] : symbols) {
    // The size is taken before the insertion, so names get 0, 1, 2 in sorted order. All names are
    // written before the first definition because a placement may use a symbol that sorts later.
    index.emplace(name, index.size());
    w.text(name);
  }
  w.count(index.at(library.root_));
  for (const auto& [name, def] : symbols) {
    w.text(def.className);
    // The frame count goes before the labels and placements, as the reader checks their frames
    // against it.
    w.count(static_cast<std::uint64_t>(def.frames));
    w.count(def.labels.size());
    for (const auto& [label, frame] : def.labels) {
      w.text(label);
      w.count(static_cast<std::uint64_t>(frame));
    }
    w.count(def.placements.size());
    for (const Placement& p : def.placements) {
      w.text(p.name);
      w.count(index.at(p.symbol));
      w.count(static_cast<std::uint64_t>(p.first));
      w.count(static_cast<std::uint64_t>(p.last));
      for (double d : {p.x, p.y, p.scaleX, p.scaleY, p.rotation, p.alpha}) w.number(d);
      std::uint8_t flags = p.visible ? kVisible : 0;
      if (p.mouseEnabled) flags |= kHasMouseEnabled | (*p.mouseEnabled ? kMouseEnabled : 0);
      if (p.mouseChildren) flags |= kHasMouseChildren | (*p.mouseChildren ? kMouseChildren : 0);
      if (p.buttonMode) flags |= kHasButtonMode | (*p.buttonMode ? kButtonMode : 0);
      w.byte(flags);
      w.value(p.params);
    }
    w.byte(def.look ? 1 : 0);
    if (def.look) writeLook(w, *def.look);
  }
  return out;
}

// substr cuts itself to the bytes there are, so an input shorter than the marker, or an empty one,
// compares unequal and gives false.
bool isCompiledScene(std::string_view bytes) { return bytes.substr(0, kMarker.size()) == kMarker; }

// Reads what compileScene wrote, checking as it goes; a friend of SymbolLibrary.
class CompiledSceneReader {
 public:
  // Borrows both the bytes and the path, which must outlive the reader. Reading starts just past
  // the marker without testing it, so the caller must have done so; with fewer bytes than that the
  // subtraction in need() would wrap round.
  CompiledSceneReader(std::string_view bytes, const std::string& path)
      : bytes_(bytes), at_(kMarker.size()), path_(path) {}

  // Meant for one call per reader, since it uses up the position and fills names_. The registry
  // moves into the library first because the checks below read it from there.
  std::shared_ptr<SymbolLibrary> run(ClassRegistry classes) {
    auto lib = std::make_shared<SymbolLibrary>();
    lib->path_ = path_;
    lib->classes_ = std::move(classes);
    StageInfo& stage = lib->stage_;
    stage.width = number();
    stage.height = number();
    stage.fps = number();
    // Written as a negated "in range" because every comparison with NaN is false, so a NaN is
    // refused here too. The other range checks on doubles below take the same form for the same
    // reason.
    if (!(stage.width > 0 && stage.width <= 8192 && stage.height > 0 && stage.height <= 8192 && stage.fps > 0 &&
          stage.fps <= 240))
      damaged("the stage is out of range");
    const std::size_t symbolCount = count();
    names_.reserve(symbolCount);
    for (std::size_t i = 0; i < symbolCount; ++i) {
      names_.push_back(text());
      // Each name must be strictly greater than the one before, which rules out duplicates as well
      // as disorder. The insertion at the end of the map further down depends on it.
      if (names_.back().empty() || (i > 0 && !(names_[i - 1] < names_.back())))
        damaged("the symbol names are out of order");
    }
    // The names must be complete by now. With no symbols at all, every root number is out of
    // range, so an empty scene is refused.
    lib->root_ = names_[symbolIndex()];
    auto& symbols = lib->symbols_;
    for (const std::string& name : names_) {
      // A map's nodes do not move when others are added, so def, and the pointer to its name that
      // readSymbol keeps, stay valid.
      SymbolDef& def = symbols.emplace_hint(symbols.end(), name, SymbolDef{})->second;
      def.name = name;
      readSymbol(def);
      checkClassBound(path_, def, lib->classes_);
    }
    // Bytes left over mean the writer and the reader disagree about the layout, even if every
    // field so far looked plausible.
    if (at_ != bytes_.size()) damaged(std::to_string(bytes_.size() - at_) + " bytes after the last symbol");
    // Placements were resolved by number, so an unknown symbol cannot turn up here; what this call
    // adds is the recursion and size checks.
    checkSymbolGraph(path_, symbols);
    checkPlacementParams(path_, symbols, lib->classes_);
    return lib;
  }

 private:
  [[noreturn]] void damaged(const std::string& what) const {
    throw SceneError(path_ + ": damaged compiled scene: " + what + (symbol_ ? " (symbol " + *symbol_ + ")" : ""));
  }

  // Compares with what is left instead of adding n to the position, so a huge n cannot overflow.
  // at_ never passes the end, since each advance follows this test.
  void need(std::size_t n) const {
    if (bytes_.size() - at_ < n) damaged("it ends early at byte " + std::to_string(bytes_.size()));
  }
  std::uint8_t byte() {
    need(1);
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  std::uint64_t varint() {
    std::uint64_t v = 0;
    // Ten rounds, with shifts 0 to 63, cover 64 bits; a larger shift would be undefined. 0xAC 0x02
    // gives 44 + (2 << 7) = 300.
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = byte();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    damaged("a number runs past ten bytes at byte " + std::to_string(at_));
  }
  // A count of things still to read (or of a text's bytes): each takes at least one byte, so no
  // count can exceed what is left, and a damaged count never makes the reader reserve or loop for
  // more than the file holds.
  std::size_t count() {
    const std::uint64_t v = varint();
    if (v > bytes_.size() - at_) damaged("a count runs past the end at byte " + std::to_string(at_));
    return static_cast<std::size_t>(v);
  }
  // The place of a symbol in the list of names.
  std::size_t symbolIndex() {
    const std::uint64_t v = varint();
    if (v >= names_.size()) damaged("a symbol number is out of range");
    return static_cast<std::size_t>(v);
  }
  int frame(int frames) {
    const std::uint64_t v = varint();
    if (v < 1 || v > static_cast<std::uint64_t>(frames))
      damaged("frame " + std::to_string(v) + " is outside 1-" + std::to_string(frames));
    return static_cast<int>(v);
  }
  std::uint32_t rgb() {
    const std::uint64_t v = varint();
    if (v > 0xffffff) damaged("a colour is out of range");
    return static_cast<std::uint32_t>(v);
  }
  double number() {
    need(8);
    double d;
    std::memcpy(&d, bytes_.data() + at_, 8);
    at_ += 8;
    return d;
  }
  // Copies the bytes out, so the finished library does not depend on the input staying alive.
  std::string text() {
    const std::size_t n = count();
    need(n);
    std::string s(bytes_.data() + at_, n);
    at_ += n;
    return s;
  }
  std::u32string glyph() {
    const std::string codes = text();
    if (codes.empty()) return {};
    std::optional<std::u32string> parsed = parseGlyphCodes(codes);
    if (!parsed) damaged("a glyph is not a picture");
    return *parsed;
  }
  json value(int depth) {
    if (depth > kMaxValueDepth) damaged("params nest too deep");
    switch (byte()) {
      case Null:
        return nullptr;
      case False:
        return false;
      case True:
        return true;
      case Signed: {
        const std::uint64_t z = varint();
        // Undoes the writer's folding: an odd z makes the right side all ones, which flips every
        // bit. For z = 5, 2 flipped is -3; an even z is just halved.
        return static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1));
      }
      case Unsigned:
        return varint();
      case Float:
        return number();
      case Text:
        return text();
      case List: {
        json list = json::array();
        for (std::size_t i = count(); i > 0; --i) list.push_back(value(depth + 1));
        return list;
      }
      case Object: {
        json object = json::object();
        for (std::size_t i = count(); i > 0; --i) {
          // The key is read in a statement of its own because an assignment evaluates its right
          // side first, so reading it inside the brackets would take the value's bytes as the key.
          std::string key = text();
          object[std::move(key)] = value(depth + 1);
        }
        return object;
      }
      default:
        damaged("a params value has an unknown tag");
    }
  }

  // run() has already set def.name. symbol_ points to it for as long as the symbol is being read,
  // so that damaged() can name it.
  void readSymbol(SymbolDef& def) {
    symbol_ = &def.name;
    def.className = text();
    // A plain varint, not count(): a clip may have far more frames than there are bytes left, as
    // frames themselves store nothing.
    const std::uint64_t frames = varint();
    if (frames < 1 || frames > 100000) damaged("frames out of range");
    def.frames = static_cast<int>(frames);
    for (std::size_t i = count(); i > 0; --i) {
      std::string label = text();
      if (label.empty()) damaged("a label is empty");
      def.labels.emplace_hint(def.labels.end(), std::move(label), frame(def.frames));
    }
    const std::size_t placements = count();
    def.placements.resize(placements);
    for (Placement& p : def.placements) {
      p.name = text();
      p.symbol = names_[symbolIndex()];
      p.first = frame(def.frames);
      p.last = frame(def.frames);
      if (p.first > p.last) damaged("a placement's span runs backwards");
      p.x = number();
      p.y = number();
      p.scaleX = number();
      p.scaleY = number();
      p.rotation = number();
      p.alpha = number();
      if (!(p.alpha >= 0 && p.alpha <= 1)) damaged("an alpha is out of range");
      // Where a "has" bit is clear the optional stays empty. Flags of 3 mean visible with
      // mouseEnabled given as false.
      const std::uint8_t flags = byte();
      p.visible = flags & kVisible;
      if (flags & kHasMouseEnabled) p.mouseEnabled = (flags & kMouseEnabled) != 0;
      if (flags & kHasMouseChildren) p.mouseChildren = (flags & kMouseChildren) != 0;
      if (flags & kHasButtonMode) p.buttonMode = (flags & kButtonMode) != 0;
      p.params = value(0);
      if (!p.params.is_object()) damaged("a placement's params are not an object");
    }
    const std::uint8_t hasLook = byte();
    if (hasLook > 1) damaged("a look marker is neither 0 nor 1");
    if (hasLook) def.look = readLook(def.frames);
    symbol_ = nullptr;
  }

  std::shared_ptr<const Look> readLook(int frames) {
    auto look = std::make_shared<Look>();
    const std::uint8_t kind = byte();
    // Room has to stay the last kind in the enum, or the kinds after it would be refused here.
    if (kind > static_cast<std::uint8_t>(Look::Kind::Room)) damaged("a look has an unknown kind");
    look->kind = static_cast<Look::Kind>(kind);
    look->x = number();
    look->y = number();
    look->w = number();
    look->h = number();
    if (!(look->w >= 0 && look->h >= 0)) damaged("a look's size is negative");
    const std::uint8_t present = byte();
    if (present & kFill) look->fill = rgb();
    if (present & kOutline) look->outline = rgb();
    if (present & kTextFill) look->textFill = rgb();
    look->fillAlpha = number();
    if (!(look->fillAlpha >= 0 && look->fillAlpha <= 1)) damaged("a fillAlpha is out of range");
    look->caption = text();
    look->fontSize = number();
    if (!(look->fontSize > 0)) damaged("a fontSize is not positive");
    look->textColor = rgb();
    look->align = text();
    if (look->align != "left" && look->align != "center" && look->align != "right") damaged("an align is unknown");
    look->picture = text();
    if (!isPathInsidePackage(look->picture)) damaged("a picture path leaves the package");
    look->floorY = number();
    look->glyph = glyph();
    look->glyphSize = number();
    look->glyphX = number();
    look->glyphY = number();
    // Tested for glyph looks alone, because the text loader sets and checks the size for that kind
    // and leaves it alone for the others.
    if (look->kind == Look::Kind::Glyph && !(look->glyphSize > 0 && look->glyphSize <= 480))
      damaged("a glyphSize is out of range");
    if (!(std::fabs(look->glyphX) <= 1000 && std::fabs(look->glyphY) <= 1000))
      damaged("a glyph offset is out of range");
    for (std::size_t i = count(); i > 0; --i) {
      // The frame is read before the call because the order in which arguments are evaluated is
      // not fixed, and the caption's bytes come after it. The two loops below do the same.
      const int at = frame(frames);
      look->frameCaptions.emplace_hint(look->frameCaptions.end(), at, text());
    }
    for (std::size_t i = count(); i > 0; --i) {
      const int at = frame(frames);
      look->frameFills.emplace_hint(look->frameFills.end(), at, rgb());
    }
    for (std::size_t i = count(); i > 0; --i) {
      const int at = frame(frames);
      look->frameGlyphs.emplace_hint(look->frameGlyphs.end(), at, glyph());
    }
    return look;
  }

  std::string_view bytes_;
  std::size_t at_;
  const std::string& path_;
  std::vector<std::string> names_;
  const std::string* symbol_ = nullptr;
};

std::shared_ptr<SymbolLibrary> readCompiledScene(std::string_view bytes, const std::string& path,
                                                 ClassRegistry classes) {
  if (!isCompiledScene(bytes)) throw SceneError(path + ": damaged compiled scene: its marker is missing");
  return CompiledSceneReader(bytes, path).run(std::move(classes));
}

}  // namespace keyhole
