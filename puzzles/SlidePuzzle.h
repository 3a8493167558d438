#pragma once
// A board of nodes `a1` .. `a<K>` inside the part `mc`, each showing one picture, linked by fixed
// neighbour lists. A press selects a node (it glows), a second press on an allowed neighbour moves
// the picture there: two copies `t1`, `t2` glide between the nodes in 0.5 s while the blocker
// `hide_mc1` covers the board. After each move the goal is tested; once it holds, the nodes are
// disarmed, the blocker shows after the first delay and `finopen1` runs after the second. Never
// blocks the game clip's input. An optional socket stage on frame 1 (PuzzleClip's "slots") leads
// to the board frame. Owned by the display tree, made afresh on every visit (the board is laid out
// from its start each time, or from the saved order in the saved-order form).
//
// Params (besides PuzzleClip's "flag", "prerequisites" (checked with the goal), "items", the
// reveal, "playingFrame" (the board frame; 2 behind a socket stage) and "skipPrerequisites"):
//   "rule" "intoempty" (default; needs "empty" E) or "swap" (tiles trade with any neighbour),
//   "start" [frame of a1 ..], "neighbours" [[..], ..], "goal" [[node, frame], ..] or [frames]
//   -- see SlideBoard
//   "delays" [d1, d2] (default 300, 500)
//   "flagEarly" true: the flag is set at the end of the first delay instead of in finopen1
//   "glowDestinations" true: a selection also glows the nodes its tile may move to
//   "hideEmptyCopy" true: a moving copy that shows a picture no tap could select (the empty look)
//              is hidden, so only the tile is seen travelling
//   "selectionFollows" true: a move keeps the selection on the moved tile at its new node (it
//              glows again once the glide ends), so each further press on a free neighbour moves
//              it on; a press that moves nothing still ends the selection
//   "saved" N  the saved-order form: the start order is laid out once a game (swapvar1) and the
//              order is kept in storearr<N> and the level store; an order read back that is not a
//              rearrangement of the start tiles is laid out again from the start
//   "glow" {"color", "alpha", "blur", "strength"} the selection highlight (default white, 1, 5, 4)
//   "source" {"node": N, "order": [tokens]} a token feed on entry node N (into-empty rule): on
//              set-up and after every second press an empty entry gets the next token (TokenSource)

#include <memory>
#include <optional>
#include <vector>

#include "engine/PendingWrites.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"
#include "puzzles/SlideBoardRules.h"
#include "puzzles/TokenSource.h"

namespace keyhole {

class SlidePuzzle : public PuzzleClip {
 public:
  static constexpr double kMoveMs = 500;
  static constexpr double kFirstDelayMs = 300;
  static constexpr double kSecondDelayMs = 500;

  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Press on node a<n> (pointer down).
  void click_fun(int n);
  // Arms every node: hand cursor and the press handler.
  void startfun();
  // End of a move: copies and blocker away, nodes shown, goal test.
  void truefun();
  // The success: blocker away, item used up, flag set and stored, the reveal. Runs once a visit.
  void finopen1();

  bool usable() const { return board_.has_value(); }
  bool moving() const { return moving_; }
  int pictureOf(int node) const;
  const puzzles::SlideBoard* board() const { return board_ ? &*board_ : nullptr; }
  const puzzles::SlideSelection& selection() const { return selection_; }

 protected:
  void entrySteps() override;           // the board, when it is frame 1
  void playingFrameEntered() override;  // the board set-up
  void armParts() override;
  void disarmParts() override;
  void skipConfirmed() override;  // finopen1 at once, no delays
  bool blocksInputOnSuccess() const override { return false; }

 private:
  // Parts, each null when absent or gone (a step that arrives late touches nothing that left).
  Container* boardPart() const;
  Clip* nodePart(int n) const;
  Clip* copyPart(const char* name) const;
  DisplayObject* blocker() const;
  bool onBoardFrame() const;

  void setUpBoard();
  // What the nodes show on entry: the start order, or the saved order of the saved-order form.
  std::vector<int> boardOrder();
  // Writes the nodes' pictures into storearr<saved> and the level store (saved-order form).
  void storevalue(const std::vector<int>& pictures) const;
  void setBlocker(bool shown);
  void clearGlows();
  void startMove(int from, int to);
  void goalReached();
  // A move that reaches the goal earns the success at its start (see earned_).
  void earnIfGoal();
  void setFlagOnce();
  // One run of the token feed (`changefun`): the entry node shows a token it receives.
  void changefun();

  std::optional<puzzles::SlideBoard> board_;
  std::optional<puzzles::TokenSource> source_;
  puzzles::SlideSelection selection_;
  std::vector<int> pictures_;  // by node; what the nodes show
  double delay1_ = kFirstDelayMs;
  double delay2_ = kSecondDelayMs;
  bool flagEarly_ = false;
  bool glowDestinations_ = false;
  bool hideEmptyCopy_ = false;
  bool selectionFollows_ = false;
  int moveTo_ = 0;  // the node the moving tile glides to
  int saved_ = 0;   // storearr<saved_> keeps the order (0: laid out afresh)
  Glow glow_;
  std::weak_ptr<DisplayObject> game_;  // for the steps that run after the view was left
  bool moving_ = false;
  bool goal_ = false;      // the goal held after a move this visit
  bool finished_ = false;  // finopen1 ran this visit
  bool flagWritten_ = false;
  // The success's writes from the move that reached the goal on (kept by the game clip, so a level
  // left during the glide or the delays still stores them).
  EarnedWrite earned_;
};

}  // namespace keyhole
