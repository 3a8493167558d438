/*
 * Ties the tiles on the board to the Latin square rules. onCreated() builds the rules from the
 * params; if that fails rules_ stays empty, and arming, disarming and the solved test all do
 * nothing. A tap steps its tile and calls clickFun1(), while partsOnTarget() hands the frames now
 * shown to the rules.
 */
#include "puzzles/LatinSquare.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"
#include "puzzles/RuleParams.h"

namespace keyhole {

puzzles::ParamKeys LatinSquare::paramKeys() {
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams())
      .key("size", puzzles::ParamKind::Positive)
      .whole(puzzles::rulesCheck([](const nlohmann::json& p) { (void)puzzles::LatinSquareRules::read(p); }));
  return s;
}

void LatinSquare::onCreated() {
  PuzzleClip::onCreated();
  try {
    rules_ = puzzles::LatinSquareRules::read(params());
  } catch (const std::invalid_argument& e) {
    log::warn(puzzles::describe(*this, "LatinSquare") + ": params " + e.what() + "; the board takes no taps");
  }
}

Clip* LatinSquare::tile(int k) const {
  DisplayObject* t = destroyed() ? nullptr : find("s" + std::to_string(k));
  return t && !t->destroyed() ? t->asClip() : nullptr;
}

std::vector<int> LatinSquare::frames() const {
  // With no rules only the unused slot 0 is left. A missing tile keeps 0, which the rules take as
  // no symbol.
  std::vector<int> f(rules_ ? static_cast<std::size_t>(rules_->tiles() + 1) : 1, 0);
  for (std::size_t k = 1; k < f.size(); ++k) {
    if (Clip* t = tile(static_cast<int>(k))) f[k] = t->currentFrame();
  }
  return f;
}

void LatinSquare::armParts() {
  if (!rules_) return;
  for (int k = 1; k <= rules_->tiles(); ++k) {
    Clip* t = tile(k);
    if (!t) {
      log::warn(puzzles::describe(*this, "LatinSquare") + ": no tile s" + std::to_string(k));
      continue;
    }
    // Arming also puts the tile back on the first symbol, so calling this again would wipe the
    // player's arrangement.
    t->gotoAndStop(1);
    puzzles::armTap(*this, *t, PointerKind::Click, "clickFun", [this, k] { clickFun(k); });
  }
}

void LatinSquare::disarmParts() {
  for (int k = 1; rules_ && k <= rules_->tiles(); ++k) puzzles::disarmTap(tile(k), PointerKind::Click, "clickFun");
}

void LatinSquare::clickFun(int k) {
  // A tile past its last frame stays there; the test runs again all the same.
  if (Clip* t = tile(k)) t->nextFrame();
  clickFun1();
}

bool LatinSquare::partsOnTarget() const { return rules_ && rules_->solved(frames()); }

}  // namespace keyhole
