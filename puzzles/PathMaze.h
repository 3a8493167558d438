#pragma once
// A token moved through a maze by direction buttons: the board `mc` holds the nodes `a1` .. `a<N>`
// (frame 2 where the token rests, frame 1 elsewhere), the buttons `s1` .. `s<B>` and the moving
// token `t1`; each press follows the instance's exit table from the node the token rests on, and
// the token glides there in a straight line while the cover `hide_mc1` keeps presses off the
// board. Reaching the goal node solves it at once: the flag is set and stored and the game clip
// goes to the instance's view. Frame 1 waits (a closed box) until the "playable" flags hold; the
// maze is played on frame 2; the last frame is the solved end. Owned by the display tree, made
// afresh on every visit (the token starts on the start node each time).
//
// Params (besides PuzzleClip's "flag", "items", "delay" (default none), "revealView" (or a reveal
// frame), "prerequisites" (checked on arrival at the goal) and "skipPrerequisites"): "exits",
// "start", "goal" -- see PathMazeRules -- "playable"
// (flag names that open frame 1 onto the maze), "moveMs" (the glide, default 500).

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/PendingWrites.h"
#include "puzzles/FlagCondition.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/PathMazeRules.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class PathMaze : public PuzzleClip {
 public:
  static constexpr double kMoveMs = 500;

  // The params a placement may carry, checked when the scene loads.
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Press on button s<d>.
  void click_fun(int d);
  // Resets the board: every node empty, the token on the start node, the buttons armed.
  void startfun();
  // End of a move: the token rests on `node`; the goal solves the maze.
  void truefun(int node);
  // The success: cover away, items, flag set and stored, the game clip to the view. Once a visit.
  void finopen1();

  bool usable() const { return rules_.has_value(); }
  bool moving() const { return moving_; }
  // The node the token rests on (the lowest node showing frame 2), 0 while it moves.
  int tokenNode() const;

 protected:
  void entrySteps() override;           // frame 1: on to the maze once it is playable
  void playingFrameEntered() override;  // frame 2: the maze set-up
  void disarmParts() override;
  bool blocksInputOnSuccess() const override { return false; }
  double defaultDelayMs() const override { return 0; }
  int defaultPlayingFrame() const override { return 2; }

 private:
  Container* board() const;
  Clip* node(int n) const;
  DisplayObject* part(const std::string& name) const;  // in the clip, else in `mc`
  bool onMazeFrame() const;

  std::optional<puzzles::PathMazeRules> rules_;
  puzzles::FlagCondition playable_;
  double moveMs_ = kMoveMs;
  std::weak_ptr<DisplayObject> game_;  // for a move that ends after the view was left
  bool moving_ = false;
  bool finished_ = false;
  // The success's writes from the press that sends the token to the goal on (kept by the game
  // clip, so a level left during the last glide still stores them).
  EarnedWrite earned_;
};

}  // namespace keyhole
