/*
 * Connects the cell and button clips to rules that know nothing of the display. The layout is kept
 * only in the cells' current frames: a press reads them into a list, lets selection_ judge it and,
 * after a move, writes two cells back. rules_ stays empty when the params are bad, so the methods
 * that need it test it first.
 */
#include "puzzles/TrackSlider.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"
#include "puzzles/RuleParams.h"
#include "puzzles/SelectionGlow.h"

namespace keyhole {

puzzles::ParamKeys TrackSlider::paramKeys() {
  puzzles::ParamKeys s;
  // The whole-params check runs the same readers as onCreated and drops their results, so a
  // placement is checked by the code that later uses it.
  s.with(puzzles::puzzleClipParams())
      .key("empty", puzzles::ParamKind::Positive)
      .key("start", puzzles::ParamKind::Positives)
      .key("moves", nullptr)  // the track's tables are checked together below
      .key("goal", nullptr)
      .key("glow", nullptr)
      .require("empty")
      .require("start")
      .require("moves")
      .require("goal")
      .whole(puzzles::rulesCheck([](const nlohmann::json& p) {
        (void)puzzles::TrackSliderRules::read(p);
        (void)puzzles::readSelectionGlow(p);
      }));
  return s;
}

void TrackSlider::onCreated() {
  PuzzleClip::onCreated();
  const std::string who = puzzles::describe(*this, "TrackSlider");
  try {
    rules_ = puzzles::TrackSliderRules::read(params());
    glow_ = puzzles::readSelectionGlow(params());
  } catch (const std::invalid_argument& e) {
    // The glow is read after the rules and can throw too, so rules already filled are dropped
    // here.
    rules_.reset();
    log::warn(who + ": params " + e.what() + "; the track takes no presses");
  }
}

Clip* TrackSlider::cell(int k) const {
  DisplayObject* c = destroyed() ? nullptr : find("s" + std::to_string(k));
  return c && !c->destroyed() ? c->asClip() : nullptr;
}

std::vector<int> TrackSlider::frames() const {
  // Index 0 is padding. A cell without a clip keeps 0, which no goal entry can match because goal
  // frames start at 1.
  std::vector<int> f(rules_ ? static_cast<std::size_t>(rules_->cells() + 1) : 1, 0);
  for (std::size_t k = 1; k < f.size(); ++k) {
    if (Clip* c = cell(static_cast<int>(k))) f[k] = c->currentFrame();
  }
  return f;
}

void TrackSlider::mark(int k) {
  // Clears every cell before lighting one, so two cells never glow together; a k of 0 leaves them
  // all dark.
  for (int n = 1; rules_ && n <= rules_->cells(); ++n) {
    if (Clip* c = cell(n)) c->glow.reset();
  }
  if (Clip* c = k != 0 ? cell(k) : nullptr) c->glow = glow_;
}

void TrackSlider::entrySteps() {
  selection_.clear();
  if (!rules_) return;
  for (int k = 1; k <= rules_->cells(); ++k) {
    Clip* c = cell(k);
    if (!c) {
      log::warn(puzzles::describe(*this, "TrackSlider") + ": no cell s" + std::to_string(k));
      continue;
    }
    c->gotoAndStop(rules_->frameAtStart(k));
    c->glow.reset();
  }
}

void TrackSlider::armParts() {
  if (!rules_) return;
  for (int k = 1; k <= rules_->cells(); ++k) {
    if (Clip* c = cell(k)) puzzles::armTap(*this, *c, PointerKind::Press, "click_fun1", [this, k] { click_fun1(k); });
  }
  for (int d = 1; d <= rules_->directions(); ++d) {
    DisplayObject* button = find("n" + std::to_string(d));
    if (!button) {
      log::warn(puzzles::describe(*this, "TrackSlider") + ": no direction button n" + std::to_string(d));
      continue;
    }
    puzzles::armTap(*this, *button, PointerKind::Press, "click_fun", [this, d] { click_fun(d); });
  }
}

void TrackSlider::click_fun1(int k) {
  if (rules_ && selection_.pressCell(*rules_, frames(), k)) mark(k);
}

void TrackSlider::click_fun(int d) {
  if (!rules_) return;
  std::vector<int> f = frames();
  // Read before the press, because a successful move changes the selection. With an empty look of
  // 3, cell 1 showing 1 and cell 2 showing 3, a move from 1 to 2 leaves 3 and 1 in f, and both
  // clips are then set from it.
  const int from = selection_.selected();
  if (selection_.pressDirection(*rules_, f, d)) {
    const int to = selection_.selected();
    if (Clip* c = cell(to)) c->gotoAndStop(f[static_cast<std::size_t>(to)]);
    if (Clip* c = cell(from)) c->gotoAndStop(f[static_cast<std::size_t>(from)]);
    mark(to);
  }
  // Tested after every direction press, a press that moved nothing included.
  clickFun1();
}

bool TrackSlider::partsOnTarget() const { return rules_ && rules_->goalHolds(frames()); }

}  // namespace keyhole
