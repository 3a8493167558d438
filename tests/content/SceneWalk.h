#pragma once
// A shipped scene as the content checks see it: its symbols loaded by the game's own loader (every
// class name accepted, no clip made), walked from the root through every frame of every clip, with
// where each look lands on the stage, what was drawn before it, and where its caption's text sits.
// Owned by one test; the walk's records point into the library.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ContentFixture.h"
#include "platform/display/Geometry.h"
#include "platform/render/TextMetrics.h"
#include "platform/timeline/SymbolLibrary.h"

namespace keyhole::contenttest {

// What the game draws behind a level: the shell's host screen.
constexpr std::uint32_t kBehindLevels = 0x101820;
// The renderer's clear colour, behind the shell's screens.
constexpr std::uint32_t kBehindShell = 0x1E2430;

// One look drawn on the stage: its box there (the bounds of the turned box) at the frame it shows.
struct Drawn {
  const Look* look = nullptr;
  int frame = 1;
  Matrix m;  // local -> stage
  Rect stageBox() const { return m.apply(Rect{look->x, look->y, look->w, look->h}); }
};

// A look met by the walk, with everything drawn before it (under it) on the way.
struct Visit {
  std::string path;   // instance names from the root's child down: "gameMc.zoom1"
  std::string where;  // the placing clip and its frame: "Level01Game frame 5 (zoom1)"
  const SymbolDef* def = nullptr;
  int frame = 1;  // the symbol's own frame
  Drawn drawn;
  const std::vector<Drawn>* under = nullptr;
};

class SceneWalk {
 public:
  explicit SceneWalk(const SceneFile& file);
  const SymbolLibrary& library() const { return *library_; }
  const SceneFile& file() const { return file_; }
  std::uint32_t behind() const { return file_.name == "shell" ? kBehindShell : kBehindLevels; }

  // Every look of every instance in every frame of its clip (and of every clip above it), in
  // drawing order; instances placed hidden are left out with what they hold.
  void visitLooks(const std::function<void(const Visit&)>& each) const;

  // The texts a symbol's look can show on `frame` (the caption table's for a language caption).
  std::vector<std::string> textsAt(const SymbolDef& def, int frame) const;

  // The rectangle (local units) the text takes in the look's box as the renderer lays it out.
  Rect textBox(const Look& look, int frame, const std::string& text, double stageScale);

  // The bounds (in the symbol's own units) of what the symbol draws on its frame 1, itself and its
  // visible children; empty when it draws nothing.
  Rect drawnBounds(const std::string& symbol) const;

 private:
  void walk(const SymbolDef& def, const Matrix& m, const std::string& path, std::vector<Drawn>& under,
            const std::function<void(const Visit&)>& each, const std::string& where, int depth) const;
  void addFrameOne(const SymbolDef& def, const Matrix& m, std::vector<Drawn>& under, int depth) const;

  SceneFile file_;
  std::shared_ptr<SymbolLibrary> library_;
  TextMetrics metrics_;
  std::map<std::tuple<std::string, int, int>, TextMetrics::Size> measured_;
  mutable std::map<std::string, Rect> bounds_;
};

// WCAG 2 contrast of two sRGB colours, 1 to 21.
double contrastRatio(std::uint32_t a, std::uint32_t b);
// `over` at `alpha` on `under`.
std::uint32_t blend(std::uint32_t over, double alpha, std::uint32_t under);
// The colour a drawn look shows at a stage point, if it covers it with paint (a fill, a room).
std::optional<std::uint32_t> paintAt(const Drawn& d, Point stage);
// What a caption's text lies on at a stage point: the paint of the looks under it, over `behind`.
std::uint32_t backdropAt(const std::vector<Drawn>& under, Point stage, std::uint32_t behind);
std::string hex(std::uint32_t rgb);
// "frames 2-9, 12" of a set of frame numbers.
std::string frameList(const std::set<int>& frames);

}  // namespace keyhole::contenttest
