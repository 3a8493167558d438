#pragma once
// A board of cells `a1` .. `a<N>` inside the part `mc`, each showing one picture, and ring buttons
// `bt1` .. `bt<R>`: a press on bt<K> turns the L cells of ring K one step along the ring (every
// cell takes the picture of the cell before it, the last cell's picture goes to the first), shown
// by copies `t1` .. `t<L>` gliding in 0.5 s while the blocker `hide_mc1` covers the board. After
// each turn the board is compared with the goal (and the prerequisites tested); 200 ms after a
// passing test `finopen1` uses up the items, sets and stores the flag (also when the view was left
// meanwhile) and starts the end: the reveal, or the game clip's move to a view. Rings may overlap;
// turns play no sound, the buttons are never disarmed and the game clip's input is never blocked.
// Owned by the display tree, made afresh on every visit (the board starts from its start layout).
//
// Params: "rings" [[cells of ring 1 in turning order], ..] (all rings of one length L), "start"
// [frame of a1 .. a<N>], "goal" [frame of a1 .. a<N>], and those of PuzzleClip ("revealFrame"
// default 2, playing on; or "revealView").

#include <memory>
#include <vector>

#include "engine/PendingWrites.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class RingRotator : public PuzzleClip {
 public:
  static constexpr double kTurnMs = 500;

  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Press on ring button bt<k>: turns ring k one step.
  void click_fun(int k);
  // End of a turn: copies and blocker away, cells shown, goal test.
  void truefun();
  // The success: items used up, flag set and stored, the end. Runs once a visit.
  void finopen1();

  bool usable() const { return !rings_.empty(); }
  bool turning() const { return turning_; }
  int cells() const { return static_cast<int>(start_.size()) - 1; }
  int pictureOf(int cell) const { return cell >= 1 && cell <= cells() ? pictures_[cell] : 0; }
  const std::vector<std::vector<int>>& rings() const { return rings_; }

 protected:
  void entrySteps() override;
  void armParts() override;
  void disarmParts() override {}  // the ring buttons stay armed, also on success
  bool blocksInputOnSuccess() const override { return false; }
  void skipConfirmed() override;

 private:
  Container* boardPart() const;
  Clip* part(const std::string& name) const;  // inside `mc`, null when absent or gone
  DisplayObject* blocker() const;
  bool onBoardFrame() const;
  void setUpBoard();
  void setBlocker(bool shown);
  void useItemsAndSetFlag();

  std::vector<std::vector<int>> rings_;
  std::vector<int> start_;  // by cell, index 0 unused
  std::vector<int> goal_;
  std::vector<int> pictures_;  // what the cells show
  std::weak_ptr<DisplayObject> game_;
  bool turning_ = false;
  bool pending_ = false;   // a passing test waits for its finopen1
  bool finished_ = false;  // finopen1 ran this visit
  bool flagWritten_ = false;
  // The success's writes from the turn that reached the goal on (kept by the game clip, so a level
  // left during the turn or the delay still stores them).
  EarnedWrite earned_;
};

}  // namespace keyhole
