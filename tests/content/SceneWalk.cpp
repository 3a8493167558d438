/*
 * Loads a scene with each class name in it bound to a plain Clip, then replays what the stage
 * shows. The walk goes down the placements from the root, through each frame of each clip, and
 * hands every look to a callback with the looks drawn before it. Those sit in one shared vector,
 * grown and cut back on the way, so a visitor must read it inside the callback. The free functions
 * turn that vector into a backdrop colour and a contrast, while measured texts and symbol bounds
 * are cached in the SceneWalk.
 */
#include "SceneWalk.h"

#include <cmath>
#include <cstdio>

#include "platform/display/Clip.h"
#include "platform/render/TextLayout.h"
#include "platform/timeline/SceneSource.h"

namespace keyhole::contenttest {
namespace {

constexpr int kDeepest = 40;  // the loader refuses deeper scenes long before

// Every class the document names, bound to a plain clip: the checks read the content, not the code.
void collectClasses(const nlohmann::json& value, std::set<std::string>& names) {
  if (value.is_object()) {
    for (const auto& [key, v] : value.items()) {
      if (key == "class" && v.is_string()) names.insert(v.get<std::string>());
      collectClasses(v, names);
    }
  } else if (value.is_array()) {
    for (const auto& v : value) collectClasses(v, names);
  }
}

Matrix placementMatrix(const Placement& p) { return Matrix::of(p.x, p.y, p.scaleX, p.scaleY, p.rotation); }

// Reads only the low byte, so the caller shifts its channel down first; 0x80 gives about 0.216.
double linear(std::uint32_t c) {
  const double s = static_cast<double>(c & 0xFF) / 255.0;
  return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t rgb) {
  return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

}  // namespace

// The order of the arguments does not matter. The 0.05 keeps black from dividing by zero: white on
// black is 1.05 / 0.05 = 21.
double contrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Alpha must lie in 0 to 1, or a channel could spill into its neighbour. Each channel is rounded
// by itself: 0xFF at 0.5 over 0x00 gives 0x80.
std::uint32_t blend(std::uint32_t over, double alpha, std::uint32_t under) {
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const double o = (over >> shift) & 0xFF, u = (under >> shift) & 0xFF;
    out |= static_cast<std::uint32_t>(std::lround(o * alpha + u * (1 - alpha))) << shift;
  }
  return out;
}

std::optional<std::uint32_t> paintAt(const Drawn& d, Point stage) {
  const Look& look = *d.look;
  if (look.kind == Look::Kind::None || look.kind == Look::Kind::Picture) return std::nullopt;
  // Testing in the look's own units keeps a turned box exact; its stageBox would also take in the
  // empty corners.
  const Point p = d.m.inverted().apply(stage);
  if (!Rect{look.x, look.y, look.w, look.h}.contains(p.x, p.y)) return std::nullopt;
  const auto fill = look.fillAt(d.frame);
  if (!fill) return std::nullopt;
  if (look.kind != Look::Kind::Room || p.y < look.floorY) return *fill;
  // The floor line keeps its thickness on the stage whatever the scale: at a vertical scale of 2
  // it is half of kFloorLinePixels in local units.
  const double scaleY = std::hypot(d.m.c, d.m.d);
  const double line = scaleY > 0 ? Look::kFloorLinePixels / scaleY : 0;
  return Look::shaded(*fill, p.y < look.floorY + line ? Look::kFloorLineShade : Look::kFloorShade);
}

// Goes from the first drawn to the last, so later paint covers earlier; a look without paint at
// the point leaves the colour as it was.
std::uint32_t backdropAt(const std::vector<Drawn>& under, Point stage, std::uint32_t behind) {
  std::uint32_t colour = behind;
  for (const Drawn& d : under) {
    if (auto paint = paintAt(d, stage)) colour = blend(*paint, d.look->fillAlpha, colour);
  }
  return colour;
}

std::string hex(std::uint32_t rgb) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buffer;
}

// One pass is enough because a set is sorted and has no repeats: {2, 3, 4, 9} gives "frames 2-4,
// 9".
std::string frameList(const std::set<int>& frames) {
  std::string out;
  for (auto it = frames.begin(); it != frames.end();) {
    int first = *it, last = first;
    for (++it; it != frames.end() && *it == last + 1; ++it) last = *it;
    out += (out.empty() ? "" : ", ") + std::to_string(first) + (last > first ? "-" + std::to_string(last) : "");
  }
  return (frames.size() > 1 ? "frames " : "frame ") + out;
}

SceneWalk::SceneWalk(const SceneFile& file) : file_(file) {
  std::set<std::string> names;
  // The names come from the expanded document, since an include or a template can bring in classes
  // the source file does not name.
  collectClasses(expandSceneFile(file.path.string()).document, names);
  ClassRegistry classes;
  for (const std::string& name : names) classes.add(name, [] { return std::make_shared<Clip>(); });
  library_ = SymbolLibrary::loadFile(file.path.string(), classes);
}

// A language caption returns all its table texts whatever the frame; the scene's own caption
// counts only when the table has no entry.
std::vector<std::string> SceneWalk::textsAt(const SymbolDef& def, int frame) const {
  if (def.className == "LanguageCaption") {
    if (const auto* table = shippedCaptions().texts(file_.name, def.name)) return *table;
  }
  if (!def.look) return {};
  const std::string& caption = def.look->captionAt(frame);
  if (caption.empty()) return {};
  return {caption};
}

Rect SceneWalk::textBox(const Look& look, int frame, const std::string& text, double stageScale) {
  if (text.empty() || stageScale <= 0) return {};
  const Rect box{look.x, look.y, look.w, look.h};
  const int px = std::clamp(static_cast<int>(std::lround(look.fontSize * stageScale)), 1, 400);
  // Taken from the rounded and clamped px, not from stageScale, so that sizes convert back
  // exactly. Font size 20 at scale 2 gives px 40 and a factor of 2; a measured width of 150 is
  // then 75 local units.
  const double rasterScale = px / look.fontSize;
  const int wrap = box.w > 0 ? std::max(1, static_cast<int>(std::lround(box.w * rasterScale))) : 0;
  auto key = std::make_tuple(text, px, wrap);
  auto it = measured_.find(key);
  if (it == measured_.end()) it = measured_.emplace(key, metrics_.measure(text, px, wrap, kLeastTextPixels)).first;
  const double w = it->second.w / rasterScale, h = it->second.h / rasterScale;
  // In a box at x 10 and 200 wide, a text 80 wide starts at 10 (left), 70 (centre) or 130 (right).
  const double k = look.align == "left" ? 0.0 : look.align == "right" ? 1.0 : 0.5;
  const double anchor = look.align == "left" ? box.x : look.align == "right" ? box.x + box.w : box.x + box.w / 2;
  const double left = anchor - w * k;
  if (look.kind == Look::Kind::Glyph && !look.glyphAt(frame).empty()) {
    // The name under the picture, the two stacked in the middle (the renderer's drawGlyphLook).
    if (look.w > 0 && it->second.w > wrap) return {};  // a word wider than the box: the picture alone
    double side = look.glyphSize, nameH = h;
    // The picture shrinks to make room for the name, but not below half its size. In a box 60 high
    // with a picture of 50, a name of 20 leaves a picture of 40; a name of 40 would leave 20,
    // under 25, so no text is reported.
    if (box.h > 0 && side + nameH > box.h) {
      if (box.h - nameH >= side / 2) {
        side = box.h - nameH;
      } else {
        return {};  // the picture alone
      }
    }
    const double top = box.y + (box.h - side - nameH) / 2 + look.glyphY;
    return {left, top + side, w, h};
  }
  // Text taller than a centred box sticks out equally above and below.
  const double top = look.kind == Look::Kind::Text ? box.y : box.y + (box.h - h) / 2;
  return {left, top, w, h};
}

// Cached per symbol in its own units, so one result serves every placement; each parent applies
// its own matrix to it.
Rect SceneWalk::drawnBounds(const std::string& symbol) const {
  if (auto it = bounds_.find(symbol); it != bounds_.end()) return it->second;
  bounds_[symbol] = Rect{};  // a cycle draws nothing more
  const SymbolDef* def = library_->find(symbol);
  Rect r;
  if (def) {
    if (def->look && def->look->kind != Look::Kind::None)
      r = Rect{def->look->x, def->look->y, def->look->w, def->look->h};
    for (const Placement& p : def->placements) {
      if (!p.spans(1) || !p.visible) continue;
      r = r.united(placementMatrix(p).apply(drawnBounds(p.symbol)));
    }
  }
  bounds_[symbol] = r;
  return r;
}

void SceneWalk::visitLooks(const std::function<void(const Visit&)>& each) const {
  const SymbolDef* root = library_->find(library_->rootSymbol());
  if (!root) return;
  std::vector<Drawn> under;
  walk(*root, Matrix{}, "", under, each, "the root", 0);
}

// Adds a symbol's look and then its children's, without calling the visitor. It does not cut the
// vector back; the walk that called it does.
void SceneWalk::addFrameOne(const SymbolDef& def, const Matrix& m, std::vector<Drawn>& under, int depth) const {
  if (depth > kDeepest) return;
  if (def.look) under.push_back(Drawn{def.look.get(), 1, m});
  for (const Placement& p : def.placements) {
    if (!p.spans(1) || !p.visible) continue;
    if (const SymbolDef* child = library_->find(p.symbol))
      addFrameOne(*child, placementMatrix(p).then(m), under, depth + 1);
  }
}

// A child runs through all its frames again for each parent frame that shows it: 4 frames under 2
// such parent frames make 8 visits.
void SceneWalk::walk(const SymbolDef& def, const Matrix& m, const std::string& path, std::vector<Drawn>& under,
                     const std::function<void(const Visit&)>& each, const std::string& where, int depth) const {
  if (depth > kDeepest) return;
  for (int frame = 1; frame <= def.frames; ++frame) {
    const std::size_t mark = under.size();
    if (def.look) {
      // The visit comes before the push, so a look never counts as its own backdrop.
      each(Visit{path, where, &def, frame, Drawn{def.look.get(), frame, m}, &under});
      under.push_back(Drawn{def.look.get(), frame, m});
    }
    const std::string label = def.labelAt(frame);
    const std::string here = def.name + " frame " + std::to_string(frame) + (label.empty() ? "" : " (" + label + ")");
    for (const Placement& p : def.placements) {
      if (!p.spans(frame) || !p.visible) continue;
      const SymbolDef* child = library_->find(p.symbol);
      if (!child) continue;
      const Matrix cm = placementMatrix(p).then(m);
      const std::string childPath = path.empty() ? p.name : path + "." + p.name;
      // The child's walk leaves the vector as it found it, and only then is the child added for
      // its later siblings. In the other order the child would lie over itself.
      walk(*child, cm, childPath, under, each, here, depth + 1);
      addFrameOne(*child, cm, under, depth + 1);  // what later children are drawn over
    }
    // Drops what this frame drew, so the next frame is not seen as drawn over it.
    under.resize(mark);
  }
}

}  // namespace keyhole::contenttest
