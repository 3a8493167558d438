/*
 * Plays several boards in turn, one per frame from the playing frame on. A board is solved once
 * each of its tiles 1 to counted has been tapped, in any order; a repeated tap, a tile above
 * counted or an unmet prerequisite clears the marks. The current frame alone tells which board is
 * up. A solved board before the last writes its own flag and moves the clip on, and
 * boardFrameEntered sets up the next one; the last board ends in clickFun1 instead.
 */
#include "puzzles/TapSet.h"

#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void TapSet::onCreated() {
  PuzzleClip::onCreated();
  const std::string who = puzzles::describe(*this, "TapSet");
  auto it = params().find("boards");
  if (it != params().end() && it->is_array()) {
    for (std::size_t i = 0; i < it->size(); ++i) {
      const nlohmann::json& b = (*it)[i];
      if (!b.is_object()) continue;
      Board board;
      board.prefix = b.value("prefix", std::string("s"));
      board.tiles = b.value("tiles", 0);
      board.counted = b.value("counted", 0);
      board.prerequisites = puzzles::FlagCondition::read(b, "prerequisites", who);
      // The last board takes the clip's own flag; an earlier one without a flag gets 0.
      board.flag = i + 1 == it->size() ? success_.flag : b.value("flag", 0);
      if (board.tiles < 1 || board.counted < 1 || board.counted > board.tiles) {
        log::warn(who + ": board " + std::to_string(i + 1) + " needs 1 <= counted <= tiles");
        // One bad board drops them all, because a board's index gives its frame and a gap would
        // shift those after it.
        boards_.clear();
        break;
      }
      boards_.push_back(std::move(board));
    }
  }
  if (boards_.empty()) log::warn(who + ": params boards names no usable board; the clip takes no taps");
  clearTarget_ = paramString("board", name());
  // The default reveal is the frame after the last board: with playing frame 2 and three boards,
  // these sit on 2 to 4 and the reveal is 5.
  if (success_.revealFrame == 0) success_.revealFrame = playingFrame() + boards();
  // Starts at the second board; the first one's frame gets no script here.
  for (int i = 1; i < boards(); ++i) {
    const int frame = playingFrame() + i;
    if (frame < lastFrame()) addFrameScript(frame, [this] { boardFrameEntered(); });
  }
}

// Gives a 0-based index into boards_, or -1 on a frame that holds no board. With playing frame 2,
// frame 4 is index 2.
int TapSet::boardShown() const {
  const int index = currentFrame() - playingFrame();
  return index >= 0 && index < boards() ? index : -1;
}

void TapSet::clearMarks() {
  const int index = boardShown();
  // Tile numbers index marks_ directly, so it has one slot more than counted and slot 0 stays
  // unused.
  marks_.assign(index >= 0 ? boards_[index].counted + 1 : 1, false);
  // Counting starts at 1, so a board with counted 3 is complete when countt_ reaches 4.
  countt_ = 1;
}

void TapSet::entrySteps() {
  solvedBoard_ = -1;
  clearMarks();
}

void TapSet::boardFrameEntered() {
  stop();
  // Lifts the block that boardSolved set before the pause. It comes before the solved check, so
  // input is restored on that path too.
  Data::enabletrue();
  clearMarks();
  if (solved()) {
    gotoAndStop(lastFrame());
    return;
  }
  armParts();
}

void TapSet::armParts() {
  const int index = boardShown();
  if (index < 0) return;
  clearMarks();
  const Board& b = boards_[index];
  for (int j = 1; j <= b.tiles; ++j) {
    DisplayObject* tile = find(b.prefix + std::to_string(j));
    if (!tile) {
      log::warn(puzzles::describe(*this, "TapSet") + ": no tile " + b.prefix + std::to_string(j));
      continue;
    }
    // A board shows dark when it comes up: its tiles rest on frame 1 until tapped.
    if (Clip* c = tile->asClip()) c->gotoAndStop(1);
    puzzles::armTap(*this, *tile, PointerKind::Click, "clickFun11", [this, j] { tap(j); });
  }
}

void TapSet::disarmParts() {
  const int index = boardShown();
  if (index < 0) return;
  const Board& b = boards_[index];
  for (int j = 1; j <= b.tiles; ++j)
    puzzles::disarmTap(find(b.prefix + std::to_string(j)), PointerKind::Click, "clickFun11");
}

void TapSet::tap(int j) {
  const int index = boardShown();
  // Ignores taps on a board that is already solved, such as one during the pause before the next
  // board.
  if (index < 0 || index == solvedBoard_) return;
  const Board& b = boards_[index];
  pressSound();
  if (DisplayObject* tile = find(b.prefix + std::to_string(j)); tile && tile->asClip()) tile->asClip()->gotoAndStop(2);
  // The range test must stay first, since marks_ has no slot for tiles above counted. With counted
  // 3, taps 2, 3, 1 solve the board, while 2, 3, 2 start it over, and the repeated 2 isn't kept as
  // a first mark.
  if (j <= b.counted && !marks_[j] && b.prerequisites.allSet()) {
    marks_[j] = true;
    ++countt_;
  } else {
    clearMarks();
    // The marks are gone at once but the tiles darken only after kClearMs, so the wrong tap is
    // seen lit for a moment.
    puzzles::darkenTilesLater(*this, clearTarget_, b.prefix, b.tiles, kClearMs);
    return;
  }
  if (countt_ == b.counted + 1) boardSolved(index);
}

// True when the board shown has all its marks, by the same count that tap uses to find it solved.
bool TapSet::partsOnTarget() const {
  const int index = boardShown();
  return index >= 0 && countt_ == boards_[index].counted + 1;
}

void TapSet::boardSolved(int index) {
  // Set before anything else, so that tap turns away further taps on this board.
  solvedBoard_ = index;
  if (index + 1 == boards()) {
    clickFun1();
    return;
  }
  // A board before the last: its own flag, and the next board after the pause.
  Data::enablefalse();
  disarmParts();
  // A flag number that puzzlesolved doesn't have is skipped, and the clip still moves on.
  if (Data::puzzlesolved.has(boards_[index].flag)) {
    puzzles::writeFlag(*this, "puzzlesolved" + std::to_string(boards_[index].flag));
  }
  // Fixed now and copied into the callback: with playing frame 2, solving index 0 leads to frame
  // 3.
  const int next = playingFrame() + index + 1;
  puzzles::afterDelay(
      *this, kNextBoardMs, [next](Clip& c) { c.gotoAndStop(next); }, {}, [] { Data::enabletrue(); });
}

puzzles::ParamKeys TapSet::paramKeys() {
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams())
      .key("board", puzzles::ParamKind::String)
      .key("boards",
           [](const nlohmann::json& v) -> std::optional<std::string> {
             if (!v.is_array() || v.empty()) return "must list at least one board, not " + v.dump();
             puzzles::ParamKeys board;
             board.key("prefix", puzzles::ParamKind::String)
                 .key("tiles", puzzles::ParamKind::Positive)
                 .key("counted", puzzles::ParamKind::Positive)
                 .key("prerequisites", puzzles::ParamKind::Flags)
                 .key("flag", puzzles::ParamKind::PuzzleFlag)
                 .require("tiles")
                 .require("counted");
             // Stops at the first fault and names the board counting from 1.
             for (std::size_t i = 0; i < v.size(); ++i) {
               const std::string at = "board " + std::to_string(i + 1) + ": ";
               std::vector<std::string> faults = board.check(v[i]);
               if (!faults.empty()) return at + faults.front();
               // Relies on the check above having passed: both keys are required, so they are
               // present and positive here.
               if (v[i]["counted"].get<int>() > v[i]["tiles"].get<int>()) return at + "counted is more than tiles";
               if (i + 1 < v.size() && !v[i].contains("flag"))
                 return at + "flag is missing (only the last board uses the clip's)";
               if (i + 1 == v.size() && v[i].contains("flag")) return at + "the last board's flag is the clip's flag";
             }
             return std::nullopt;
           })
      .require("boards");
  return s;
}

}  // namespace keyhole
