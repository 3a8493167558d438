#pragma once
// The rules of a SlidePuzzle board with no display: the node graph, the start layout, the goal,
// the move rule, and the select-then-move state of one visit. The SlidePuzzle clip owns one of
// each and feeds it node numbers and the pictures the nodes show.
//
// The move rule is a strategy: the into-empty rule (tiles move into empty nodes) and the swap
// rule (tiles trade pictures with any neighbour).

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace keyhole::puzzles {

// Which nodes a first tap may select, and which second taps start a move.
class MoveRule {
 public:
  virtual ~MoveRule() = default;
  // A first tap on a node showing `picture` selects it.
  virtual bool selectable(int picture) const = 0;
  // A second tap on a neighbour showing `toPicture` moves the selected node's `fromPicture` there.
  virtual bool allows(int fromPicture, int toPicture) const = 0;
};

// Tiles move only into empty nodes: a node showing the empty look (or a later frame) is empty,
// is never selected, and is the only place a tile can move to.
class IntoEmptyRule : public MoveRule {
 public:
  explicit IntoEmptyRule(int emptyLook) : empty_(emptyLook) {}
  bool selectable(int picture) const override { return picture < empty_; }
  bool allows(int, int toPicture) const override { return toPicture >= empty_; }
  int emptyLook() const { return empty_; }

 private:
  int empty_;
};

// Tiles trade pictures with any neighbour: every node can be selected, and every neighbour of
// the selected node can be the second tile, whatever either shows.
class SwapRule : public MoveRule {
 public:
  bool selectable(int) const override { return true; }
  bool allows(int, int) const override { return true; }
};

// A board's fixed data. Node numbers run 1..nodes(); vectors indexed by node keep index 0 unused.
class SlideBoard {
 public:
  // Reads params "empty" (the empty look E), "start" [frame of a1, a2, ...], "neighbours"
  // [[neighbours of node 1], [of node 2], ...], "goal" [[node, frame], ...] (or [frame of node 1,
  // of node 2, ...] for every node) and "rule" ("intoempty", the default, which needs "empty"; or
  // "swap", which has no empty node). Throws std::invalid_argument naming what is wrong.
  static SlideBoard read(const nlohmann::json& params);

  int nodes() const { return static_cast<int>(start_.size()) - 1; }
  int frameAtStart(int node) const { return start_.at(node); }
  const std::vector<int>& neighboursOf(int node) const { return neighbours_.at(node); }
  bool neighbours(int from, int to) const;
  // The neighbours of `from` that its picture may move to now (the legal destinations).
  std::vector<int> destinations(int from, const std::vector<int>& pictures) const;
  const std::vector<std::pair<int, int>>& goal() const { return goal_; }
  const MoveRule& rule() const { return *rule_; }

  // Every goal pair holds in `pictures` (indexed by node, index 0 unused).
  bool goalHolds(const std::vector<int>& pictures) const;

 private:
  std::vector<int> start_;
  std::vector<std::vector<int>> neighbours_;
  std::vector<std::pair<int, int>> goal_;
  std::shared_ptr<const MoveRule> rule_;
};

// The select-then-move state of one visit (`count` and the selected node).
class SlideSelection {
 public:
  struct Outcome {
    enum class Kind { Selected, Cleared, Move };
    Kind kind = Kind::Cleared;
    int from = 0;  // Move: the selected node whose picture moves
    int to = 0;    // Move: the tapped node it moves to
  };

  // A tap on node n while the nodes show `pictures` (indexed by node). With nothing selected, n is
  // selected when the rule lets it be, else the selection stays clear. With s selected, the
  // selection ends whatever happens; a move starts only when n neighbours s and the rule allows it.
  Outcome press(const SlideBoard& board, int n, const std::vector<int>& pictures);

  bool selected() const { return selected_ != 0; }
  int selectedNode() const { return selected_; }
  void clear() { selected_ = 0; }
  // Keeps the selection on node n (a tile that moved there and stays selected).
  void follow(int n) { selected_ = n; }

 private:
  int selected_ = 0;
};

}  // namespace keyhole::puzzles
