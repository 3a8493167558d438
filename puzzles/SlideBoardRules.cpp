/*
 * Holds the logic of a board whose pictures move between linked nodes, either into an empty node
 * or by swapping. SlideBoard::read builds the links, start, goal and move rule from the params,
 * and throws before returning a board if any of them is wrong. SlideSelection turns presses into a
 * selection and then a move, asking the board for links and the rule for permission. The pictures
 * belong to the caller: they are passed in as a list indexed by node number, and a move is
 * reported, not carried out here.
 */
#include "puzzles/SlideBoardRules.h"

#include <algorithm>
#include <stdexcept>

namespace keyhole::puzzles {

namespace {

int positive(const nlohmann::json& v, const std::string& what) {
  if (!v.is_number() || v.get<double>() != static_cast<double>(static_cast<int>(v.get<double>())) ||
      v.get<double>() < 1) {
    throw std::invalid_argument(what + " must be a whole number from 1, not " + v.dump());
  }
  return static_cast<int>(v.get<double>());
}

// Returns a reference into params, not a copy, so params must outlive its use.
const nlohmann::json& listParam(const nlohmann::json& params, const char* key) {
  auto it = params.find(key);
  if (it == params.end() || !it->is_array() || it->empty()) {
    throw std::invalid_argument(std::string(key) + " must be a non-empty list");
  }
  return *it;
}

}  // namespace

SlideBoard SlideBoard::read(const nlohmann::json& params) {
  SlideBoard b;
  // A "rule" that is not a string becomes the default only for a moment; the next test throws for
  // it.
  const std::string rule = params.contains("rule") && params["rule"].is_string() ? params["rule"].get<std::string>()
                                                                                 : std::string("intoempty");
  if (params.contains("rule") && !params["rule"].is_string()) {
    throw std::invalid_argument("rule must be \"intoempty\" or \"swap\", not " + params["rule"].dump());
  }
  if (rule != "intoempty" && rule != "swap") {
    throw std::invalid_argument("rule \"" + rule + "\" is not a move rule of this board");
  }
  int empty = 0;
  if (rule == "intoempty") {
    if (!params.contains("empty")) throw std::invalid_argument("empty is missing");
    empty = positive(params["empty"], "empty");
  } else if (params.contains("empty")) {
    throw std::invalid_argument("empty belongs to the into-empty rule; a swap board has no empty node");
  }

  // Nodes count from 1, so slot 0 is filler and a node number can be used directly as an index.
  // neighbours_ gets the same filler below.
  b.start_.push_back(0);
  for (const auto& v : listParam(params, "start")) b.start_.push_back(positive(v, "start"));
  const int k = b.nodes();

  const nlohmann::json& links = listParam(params, "neighbours");
  if (static_cast<int>(links.size()) != k) {
    throw std::invalid_argument("neighbours lists " + std::to_string(links.size()) + " nodes, start " +
                                std::to_string(k));
  }
  b.neighbours_.emplace_back();
  for (const auto& list : links) {
    if (!list.is_array()) throw std::invalid_argument("neighbours: each entry must be a list, not " + list.dump());
    std::vector<int> ns;
    for (const auto& v : list) {
      // Links are stored one way, as listed: node 2 in the list of node 1 does not let a picture
      // go from 2 to 1 unless node 2 lists 1 as well.
      int n = positive(v, "neighbours");
      if (n > k) throw std::invalid_argument("neighbours names node " + std::to_string(n) + " of " + std::to_string(k));
      ns.push_back(n);
    }
    b.neighbours_.push_back(std::move(ns));
  }

  const nlohmann::json& goal = listParam(params, "goal");
  // The first entry alone decides which form the whole goal has. A list that starts with a number
  // and has a pair later fails in positive.
  if (!goal[0].is_array()) {
    // The short form: one goal frame per node, in node order.
    if (static_cast<int>(goal.size()) != k) {
      throw std::invalid_argument("goal lists " + std::to_string(goal.size()) + " frames for " + std::to_string(k) +
                                  " nodes");
    }
    for (int n = 1; n <= k; ++n) b.goal_.emplace_back(n, positive(goal[n - 1], "goal frame"));
  }
  // A short goal has been read already, so it gives this loop an empty list. The pair form may
  // leave nodes out, and those can then show any picture: [[1, 3], [4, 2]] tests nodes 1 and 4
  // only.
  for (const auto& pair : goal[0].is_array() ? goal : nlohmann::json::array()) {
    if (!pair.is_array() || pair.size() != 2) {
      throw std::invalid_argument("goal: each entry must be [node, frame], not " + pair.dump());
    }
    int node = positive(pair[0], "goal node");
    if (node > k) throw std::invalid_argument("goal names node " + std::to_string(node) + " of " + std::to_string(k));
    b.goal_.emplace_back(node, positive(pair[1], "goal frame"));
  }

  if (rule == "swap") {
    b.rule_ = std::make_shared<SwapRule>();
  } else {
    b.rule_ = std::make_shared<IntoEmptyRule>(empty);
  }
  return b;
}

bool SlideBoard::neighbours(int from, int to) const {
  if (from < 1 || from > nodes()) return false;
  const std::vector<int>& ns = neighbours_[from];
  return std::find(ns.begin(), ns.end(), to) != ns.end();
}

std::vector<int> SlideBoard::destinations(int from, const std::vector<int>& pictures) const {
  std::vector<int> out;
  // The pictures come from the caller and may be shorter than the board, so both the source and
  // each neighbour are checked against their size before they are read.
  if (from < 1 || from > nodes() || from >= static_cast<int>(pictures.size())) return out;
  for (int n : neighbours_[from]) {
    if (n < static_cast<int>(pictures.size()) && rule_->allows(pictures[from], pictures[n])) out.push_back(n);
  }
  return out;
}

bool SlideBoard::goalHolds(const std::vector<int>& pictures) const {
  for (const auto& [node, frame] : goal_) {
    // A goal node with no entry in the pictures counts as not reached.
    if (node >= static_cast<int>(pictures.size()) || pictures[node] != frame) return false;
  }
  return true;
}

SlideSelection::Outcome SlideSelection::press(const SlideBoard& board, int n, const std::vector<int>& pictures) {
  // Gives 0 for a node outside the list, a value that the start and goal frames, which begin at 1,
  // cannot have.
  auto pictureOf = [&](int node) { return node >= 1 && node < static_cast<int>(pictures.size()) ? pictures[node] : 0; };
  Outcome out;
  if (selected_ == 0) {
    if (n >= 1 && n <= board.nodes() && board.rule().selectable(pictureOf(n))) {
      selected_ = n;
      out.kind = Outcome::Kind::Selected;
    }
    return out;
  }
  int s = selected_;
  // Cleared before the move is tested, so a second press ends the selection whatever comes of it.
  // With node 1 selected, pressing 1 again or an unlinked node 5 returns the default outcome, and
  // node 5 does not become the new selection; that takes another press.
  selected_ = 0;
  if (n != s && board.neighbours(s, n) && board.rule().allows(pictureOf(s), pictureOf(n))) {
    out.kind = Outcome::Kind::Move;
    out.from = s;
    out.to = n;
  }
  return out;
}

}  // namespace keyhole::puzzles
