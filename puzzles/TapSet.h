#pragma once
// A puzzle of lit tiles: on a board of M tiles, tiles 1 to K must each be tapped once, in any
// order; a tap on any other tile, a second tap on a counted tile, or any tap while the board's
// prerequisite is unset clears the marks at once and darkens the board 100 ms later (through the
// game clip's instance that holds the board). Every tap lights its tile first. One clip may chain
// several boards on successive frames, each with its own flag: a solved board blocks input, sets
// its flag and 200 ms later shows the next board; the last board's success is the clip's own
// (PuzzleSuccess: reveal, solved end). Owned by the display tree, made afresh on every visit (it
// starts again on the first board; only the clip's flag, the last board's, is read on entry).
//
// Params: "boards" [{"prefix": "s", "tiles": M, "counted": K, "prerequisites": [..], "flag": N},
// ..] (board i on the playing frame + i - 1; every board but the last names its puzzlesolved flag,
// the last board's flag is the clip's "flag"); "board" the game clip's instance cleared after a
// wrong tap (default: the clip's own name); and those of PuzzleClip ("revealFrame" defaults to the
// frame after the last board).

#include <string>
#include <vector>

#include "puzzles/FlagCondition.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/PuzzleClip.h"

namespace keyhole {

class TapSet : public PuzzleClip {
 public:
  static constexpr double kClearMs = 100;
  static constexpr double kNextBoardMs = 200;

  struct Board {
    std::string prefix = "s";
    int tiles = 0;    // M
    int counted = 0;  // K
    puzzles::FlagCondition prerequisites;
    int flag = 0;  // puzzlesolved<flag> (the last board: the clip's flag)
  };

  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // Tap on tile j of the board shown (clickFun11 and its kin).
  void tap(int j);

  // The board the clip shows (index from 0), -1 on no board frame.
  int boardShown() const;
  int boards() const { return static_cast<int>(boards_.size()); }
  int countt() const { return countt_; }

 protected:
  void entrySteps() override;
  void armParts() override;
  void disarmParts() override;
  bool partsOnTarget() const override;

 private:
  void boardFrameEntered();
  void clearMarks();
  void boardSolved(int index);

  std::vector<Board> boards_;
  std::string clearTarget_;
  std::vector<bool> marks_;  // by tile, index 0 unused
  int countt_ = 1;
  int solvedBoard_ = -1;  // the board whose success runs this visit (guards a replay)
};

}  // namespace keyhole
