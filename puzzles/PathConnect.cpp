/*
 * Connects the display to the path rules: parameters become a board and a path state, each cell
 * press is handed to the state, and the cells are then redrawn from it. Nothing is read back from
 * the cells, so the state alone decides what they show. The board must exist before the state, and
 * both before the cells are armed. Once the joins made reach the number needed, the success is
 * scheduled in two parts: a flag write that needs no clip, and finopen1 for the clip itself.
 */
#include "puzzles/PathConnect.h"

#include <stdexcept>

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

puzzles::ParamKeys PathConnect::paramKeys() {
  using puzzles::ParamKind;
  // Its success always ends on the last frame: no lid, prerequisites, items or other reveal.
  puzzles::ParamKeys s;
  s.key("flag", ParamKind::PuzzleFlag)
      .key("delay", ParamKind::NonNegative)
      .with(puzzles::paidSkipParams())
      .key("endpoints", nullptr)  // checked with the board below
      .key("columns", ParamKind::Positive)
      .key("rows", ParamKind::Positive)
      .key("joins", ParamKind::Positive)
      .require("flag")
      .require("endpoints")
      .whole([](const nlohmann::json& p) -> std::vector<std::string> {
        // Builds the same board that onCreated builds later, so a bad endpoint list is reported in
        // the same words at load time.
        try {
          const puzzles::PathBoard board = puzzles::PathBoard::read(p);
          // Each pair is stored as two endpoints: six entries mean three pairs, so a "joins" of 4
          // is reported.
          const std::size_t pairs = board.endpoints().size() / 2;
          if (p.contains("joins") && p["joins"].get<std::size_t>() > pairs) {
            return {"joins asks for more than the board's " + std::to_string(pairs) + " pairs"};
          }
        } catch (const std::invalid_argument& e) {
          return {e.what()};
        }
        return {};
      });
  return s;
}

void PathConnect::onCreated() {
  PuzzleClip::onCreated();
  try {
    board_ = puzzles::PathBoard::read(params());
    // The state keeps a pointer to the board held in board_, so board_ must be filled first and
    // not be replaced while the state lives.
    state_.emplace(*board_);
  } catch (const std::invalid_argument& e) {
    log::warn(puzzles::describe(*this, "PathConnect") + ": params " + e.what() + "; the cells take no presses");
  }
  if (board_) {
    joinsNeeded_ = puzzles::positiveParam(*this, "joins");
    // Without a count of its own the puzzle asks for every pair: eight endpoints give four joins.
    if (joinsNeeded_ == 0) joinsNeeded_ = static_cast<int>(board_->endpoints().size() / 2);
  }
  glow_.color = 0xFFFFFF;
  glow_.alpha = 1;
  glow_.blur = 5;
  glow_.strength = 4;
}

Clip* PathConnect::cell(int n) const {
  if (destroyed()) return nullptr;
  DisplayObject* mc = find("mc");
  Container* board = mc && !mc->destroyed() ? mc->asContainer() : nullptr;
  DisplayObject* c = board ? board->find("a" + std::to_string(n)) : nullptr;
  return c && !c->destroyed() ? c->asClip() : nullptr;
}

void PathConnect::entrySteps() {
  game_ = puzzles::gameHandle(*this);
  if (DisplayObject* blocker = find("hide_mc1")) blocker->visible = false;
  if (!board_) return;
  state_->clear();
  showBoard();
}

void PathConnect::showBoard() {
  // Repaints every cell, not just the pressed one, because a single wrong press can reset the
  // whole board.
  if (!board_ || !state_) return;
  for (int n = 1; n <= board_->cells(); ++n) {
    Clip* c = cell(n);
    if (!c) continue;
    c->gotoAndStop(state_->frame(n));
    if (state_->glows(n)) {
      c->glow = glow_;
    } else {
      c->glow.reset();
    }
  }
}

void PathConnect::armParts() { startfun(); }

void PathConnect::startfun() {
  if (!board_) return;
  state_->clear();
  showBoard();
  for (int n = 1; n <= board_->cells(); ++n) {
    Clip* c = cell(n);
    if (!c) {
      log::warn(puzzles::describe(*this, "PathConnect") + ": no cell a" + std::to_string(n));
      continue;
    }
    puzzles::armTap(*this, *c, PointerKind::Press, "click_fun", [this, n] { click_fun(n); });
  }
}

void PathConnect::click_fun(int n) {
  if (!state_) return;
  state_->press(n);
  showBoard();
  if (state_->joins() >= joinsNeeded_) scheduleSuccess();
}

void PathConnect::scheduleSuccess() {
  // Every press that finds the joins made schedules one; the first to run does the work.
  // The flag is set and stored even when the view was left before the delay ran out, and before
  // the level's last save when the level is left first.
  puzzles::earnLater(
      *this, success_.delayMs,
      [game = game_, flag = success_.flag] {
        // The flag is looked up when the write runs, not when it is scheduled, so a later write
        // finds it set and does nothing.
        if (flag != 0 && !Data::puzzlesolved[flag]) puzzles::writeFlag(game, "puzzlesolved" + std::to_string(flag));
      },
      [](Clip& c) { static_cast<PathConnect&>(c).finopen1(); });
}

void PathConnect::finopen1() {
  if (success_.flag != 0 && !solved()) puzzles::writeFlag(game_, success_.flagName());
  // The flag comes before this test and the frame change after it, so leaving the view costs only
  // the visible part.
  if (!puzzles::onStage(*this)) return;
  if (DisplayObject* blocker = find("hide_mc1")) blocker->visible = false;
  if (currentFrame() != lastFrame()) gotoAndStop(lastFrame());
}

void PathConnect::skipConfirmed() {
  // The success at once, without the delay.
  finopen1();
}

}  // namespace keyhole
