/*
 * Keeps the board's state in the frames of its tile clips and nowhere else. A press reads all
 * frames into a vector, lets SpreadGridRules change that vector, then writes it back to the clips.
 * The rules are read once on creation; if that fails, rules_ stays empty and entry, arming,
 * presses and reset return at once. Vectors are indexed by tile number, so slot 0 is unused.
 */
#include "puzzles/SpreadGrid.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"
#include "puzzles/RuleParams.h"

namespace keyhole {

puzzles::ParamKeys SpreadGrid::paramKeys() {
  puzzles::ParamKeys s;
  // The whole-params check runs the same read as onCreated and drops the result, so both judge
  // size and key alike.
  s.with(puzzles::puzzleClipParams())
      .key("size", puzzles::ParamKind::Positive)
      .key("key", puzzles::ParamKind::Positive)
      .whole(puzzles::rulesCheck([](const nlohmann::json& p) { (void)puzzles::SpreadGridRules::read(p); }));
  return s;
}

void SpreadGrid::onCreated() {
  PuzzleClip::onCreated();
  try {
    rules_ = puzzles::SpreadGridRules::read(params());
  } catch (const std::invalid_argument& e) {
    log::warn(puzzles::describe(*this, "SpreadGrid") + ": params " + e.what() + "; the grid takes no presses");
  }
}

// Looks the tile up afresh on each call and gives null when the board or tile is gone or is no
// clip, so callers must test the result.
Clip* SpreadGrid::tile(int k) const {
  if (destroyed()) return nullptr;
  DisplayObject* mc = find("mc");
  Container* board = mc && !mc->destroyed() ? mc->asContainer() : nullptr;
  DisplayObject* t = board ? board->find("a" + std::to_string(k)) : nullptr;
  return t && !t->destroyed() ? t->asClip() : nullptr;
}

int SpreadGrid::stateOf(int k) const {
  Clip* t = tile(k);
  return t ? t->currentFrame() : 0;
}

// Needs rules_ to be set. A missing tile reads as 0, which is neither state, so the key tile can't
// solve a board that lacks another tile.
std::vector<int> SpreadGrid::states() const {
  std::vector<int> s(static_cast<std::size_t>(rules_->tiles() + 1), 0);
  for (int k = 1; k <= rules_->tiles(); ++k) s[static_cast<std::size_t>(k)] = stateOf(k);
  return s;
}

void SpreadGrid::show(const std::vector<int>& s) {
  for (int k = 1; k <= rules_->tiles(); ++k) {
    if (Clip* t = tile(k)) t->gotoAndStop(s[static_cast<std::size_t>(k)]);
  }
}

void SpreadGrid::entrySteps() {
  if (!rules_) return;
  for (int k = 1; k <= rules_->tiles(); ++k) {
    if (!tile(k)) log::warn(puzzles::describe(*this, "SpreadGrid") + ": no tile mc.a" + std::to_string(k));
  }
  show(rules_->start());
}

void SpreadGrid::armParts() {
  if (!rules_) return;
  for (int k = 1; k <= rules_->tiles(); ++k) {
    if (Clip* t = tile(k)) puzzles::armTap(*this, *t, PointerKind::Press, "click_fun", [this, k] { click_fun(k); });
  }
  DisplayObject* mc = find("mc");
  Container* board = mc ? mc->asContainer() : nullptr;
  if (DisplayObject* reset = board ? board->find("reset") : nullptr) {
    puzzles::armTap(*this, *reset, PointerKind::Press, "resetclick_fun", [this] { resetclick_fun(); });
  } else {
    log::warn(puzzles::describe(*this, "SpreadGrid") + ": no reset button mc.reset");
  }
}

void SpreadGrid::click_fun(int k) {
  if (!rules_) return;
  std::vector<int> s = states();
  // The rules change s in place. A solving press returns before show, so the board keeps its
  // arrangement, and with prerequisites unmet the key tile can simply be pressed again later.
  if (rules_->press(s, k) == puzzles::SpreadGridRules::Press::Solved) {
    // Presses in the wait before the view changes still play the board; the solve runs once.
    if (!solving() && !solved() && prerequisites_.allSet()) puzzleSuccess();
    return;
  }
  show(s);
}

void SpreadGrid::resetclick_fun() {
  if (!rules_) return;
  // Must come before resetfun, since this loop also puts the key tile on frame 1.
  for (int k = 1; k <= rules_->tiles(); ++k) {
    if (Clip* t = tile(k)) t->gotoAndStop(1);
  }
  resetfun();
}

void SpreadGrid::resetfun() {
  if (Clip* t = rules_ ? tile(rules_->key()) : nullptr) t->gotoAndStop(2);
}

}  // namespace keyhole
