/*
 * Holds the board layout and the path drawn on it, with no display. PathBoard::read validates the
 * parameters and builds a table from cell number to endpoint, which press and startFrames rely on.
 * PathState then works as a small two-state machine: idle until an endpoint is pressed, then
 * drawing until the partner is reached or a press does not fit. The state points to its board
 * without owning it, so the board must outlive it.
 */
#include "puzzles/PathConnectRules.h"

#include <stdexcept>

namespace keyhole::puzzles {

namespace {

// Scene files write counts and frames as plain integers.
bool wholeNumber(const nlohmann::json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

}  // namespace

namespace {

int whole(const nlohmann::json& v, const std::string& what, int min) {
  if (!wholeNumber(v) || v.get<double>() < min) {
    throw std::invalid_argument(what + " must be a whole number from " + std::to_string(min) + ", not " + v.dump());
  }
  return static_cast<int>(v.get<double>());
}

}  // namespace

PathBoard PathBoard::read(const nlohmann::json& params) {
  PathBoard b;
  if (params.contains("columns")) b.columns_ = whole(params["columns"], "columns", 1);
  if (params.contains("rows")) b.rows_ = whole(params["rows"], "rows", 1);
  if (b.cells() > 400) throw std::invalid_argument("columns x rows must be 400 cells or fewer");
  // One slot more than there are cells, so cell numbers from 1 index directly: a 5 by 5 board gets
  // 26 slots.
  b.byCell_.assign(static_cast<std::size_t>(b.cells() + 1), 0);
  auto it = params.find("endpoints");
  if (it == params.end() || !it->is_array() || it->empty()) {
    throw std::invalid_argument("endpoints must be a list of [colour, cell, cell]");
  }
  for (const nlohmann::json& pair : *it) {
    if (!pair.is_array() || pair.size() != 3)
      throw std::invalid_argument("endpoints: each must be [colour, cell, cell], not " + pair.dump());
    int colour = whole(pair[0], "endpoints: a colour", 2);
    int a = whole(pair[1], "endpoints: a cell", 1);
    int c = whole(pair[2], "endpoints: a cell", 1);
    for (int cell : {a, c}) {
      if (cell > b.cells())
        throw std::invalid_argument("endpoints: cell " + std::to_string(cell) + " is off the board");
      if (b.byCell_[static_cast<std::size_t>(cell)] != 0) {
        throw std::invalid_argument("endpoints: cell " + std::to_string(cell) + " is named twice");
      }
    }
    // The loop above stores nothing, so a pair such as [2, 7, 7] passes its duplicate test and is
    // caught only here.
    if (a == c) throw std::invalid_argument("endpoints: a pair needs two cells: " + pair.dump());
    b.endpoints_.push_back({a, colour, c});
    // Stores the position plus one, taken after the push: the first pair gets 1 and 2, which
    // leaves 0 to mean no endpoint.
    b.byCell_[static_cast<std::size_t>(a)] = static_cast<int>(b.endpoints_.size());
    b.endpoints_.push_back({c, colour, a});
    b.byCell_[static_cast<std::size_t>(c)] = static_cast<int>(b.endpoints_.size());
  }
  return b;
}

bool PathBoard::neighbours(int a, int b) const {
  if (a < 1 || b < 1 || a > cells() || b > cells()) return false;
  // Compares rows and columns because consecutive numbers may wrap. With five columns, cells 5 and
  // 6 are row 0 column 4 and row 1 column 0, so not neighbours; 7 and 12 share column 1 in
  // adjacent rows, so they are.
  const int ra = (a - 1) / columns_, ca = (a - 1) % columns_;
  const int rb = (b - 1) / columns_, cb = (b - 1) % columns_;
  return (ra == rb && (ca - cb == 1 || cb - ca == 1)) || (ca == cb && (ra - rb == 1 || rb - ra == 1));
}

const PathBoard::Endpoint* PathBoard::endpoint(int cell) const {
  if (cell < 1 || cell > cells()) return nullptr;
  int i = byCell_[static_cast<std::size_t>(cell)];
  return i == 0 ? nullptr : &endpoints_[static_cast<std::size_t>(i - 1)];
}

std::vector<int> PathBoard::startFrames() const {
  std::vector<int> frames(static_cast<std::size_t>(cells() + 1), 1);
  frames[0] = 0;
  for (const Endpoint& e : endpoints_) frames[static_cast<std::size_t>(e.cell)] = e.colour;
  return frames;
}

PathState::PathState(const PathBoard& board) : board_(&board) { clear(); }

void PathState::clear() {
  frames_ = board_->startFrames();
  glow_.assign(frames_.size(), false);
  drawing_ = false;
  start_ = 0;
  head_ = 0;
  colour_ = 0;
  joins_ = 0;
}

PathState::Outcome PathState::press(int n) {
  const bool onBoard = n >= 1 && n <= board_->cells();
  if (!drawing_) {
    const PathBoard::Endpoint* e = onBoard ? board_->endpoint(n) : nullptr;
    if (!e) return Outcome::Ignored;
    drawing_ = true;
    start_ = n;
    head_ = n;
    colour_ = frames_[static_cast<std::size_t>(n)];
    glow_[static_cast<std::size_t>(n)] = true;
    return Outcome::Started;
  }
  // The head itself is no neighbour of the head: re-tapping it is wrong like any other miss.
  if (!onBoard || !board_->neighbours(head_, n)) {
    clear();
    return Outcome::Cleared;
  }
  const std::size_t i = static_cast<std::size_t>(n);
  // Set before the press is judged; if it turns out wrong, clear() below removes this glow with
  // the rest.
  glow_[i] = true;
  // Frame 1 is the only empty one. Painted cells and endpoints show 2 or more, so crossing a path
  // falls through to the partner test.
  if (frames_[i] == 1) {
    frames_[i] = colour_;
    head_ = n;
    return Outcome::Painted;
  }
  const PathBoard::Endpoint* started = board_->endpoint(start_);
  // Compares the cell, not the colour: an endpoint of another pair with the same colour still
  // clears the board. The partner already shows its colour, so no frame changes on a join.
  if (started && started->partner == n) {
    ++joins_;
    drawing_ = false;
    start_ = 0;
    head_ = 0;
    return Outcome::Joined;
  }
  clear();
  return Outcome::Cleared;
}

}  // namespace keyhole::puzzles
