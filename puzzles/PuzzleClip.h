#pragma once
// The life every puzzle clip shares, as a base for the puzzle families (WheelLock, TileCycler,
// TapSequence, SlidePuzzle and the later ones): entry on frame 1 (restore the solved end, or arm),
// the optional lid `mc` in front of a playing frame 2, the goal test, PuzzleSuccess with its
// delayed reveal, the solved end on the last frame, and the skip button (PaidSkip). A family
// supplies its parts' mechanism through the hooks below. Owned by the display tree: a direct child
// of the game clip, created afresh on every visit of its view.
//
// Params (besides those of PuzzleSuccess and PaidSkip): "opener" N (the lid `mc` sets open<N>;
// the puzzle then plays on frame 2), "playingFrame" (a family whose frame 1 is another stage),
// "prerequisites" (flag names that must all be set for the goal test to pass), "hotspot" a held
// part that the solved end hides once "hotspotSpentBy" holds (the way to an object now taken),
// "slots" [K of the obj_hit<K> of the socket parts v1, v2, ..]: a socket stage on frame 1 that
// waits for drops; each filled socket shows its last frame and, once all are filled, the puzzle
// goes to its playing frame (2 by default) and arms there. A drop rule that fills the last socket
// moves the puzzle there itself (goTo the playing frame); a later visit goes there on entry.

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "puzzles/FlagCondition.h"
#include "puzzles/PaidSkip.h"
#include "puzzles/PuzzleSuccess.h"

namespace keyhole {

class GameClip;

class PuzzleClip : public Clip {
 public:
  static constexpr double kDefaultDelayMs = 200;

  // Reads the params and registers the scripts of frame 1, the playing frame and the last frame.
  // A family that overrides this calls it first, then adds scripts of its own.
  void onCreated() override;

  // --- the handlers, by their names ---
  // Goal test and success: the family's parts on target and every prerequisite set.
  void clickFun1();
  // Tap on the lid `mc` (movefun<N>): sets and writes open<N>, plays on to the playing frame.
  void movefun();
  // The confirmed skip: items, flag and the same delayed reveal, without blocking input or
  // detaching the parts.
  virtual void skipConfirmed();

  bool solved() const { return success_.solved(); }
  int flagNumber() const { return success_.flag; }
  int openerFlag() const { return opener_; }
  int playingFrame() const { return playingFrame_; }
  // The socket stage's obj_hit numbers (empty: none); 0 stands for a socket that never fills.
  const std::vector<int>& sockets() const { return sockets_; }
  int lastFrame() const { return totalFrames(); }
  const PuzzleSuccess& success() const { return success_; }
  PaidSkip& paidSkip() { return skip_; }
  // True from the success (or a confirmed skip) on, for the rest of the visit.
  bool solving() const { return solving_; }

 protected:
  // --- family hooks ---
  // Attach and detach the press handlers of the parts (and their hand cursors).
  virtual void armParts() {}
  virtual void disarmParts() {}
  // Every part shows its target.
  virtual bool partsOnTarget() const { return false; }
  // Whether success blocks input until the last frame (tiles and tap sequences do, locks do not).
  virtual bool blocksInputOnSuccess() const { return true; }
  virtual double defaultDelayMs() const { return kDefaultDelayMs; }
  // The playing frame without a "playingFrame" param: 2 behind a lid or a socket stage, else 1 (a family whose
  // frame 1 is always another stage says so here).
  virtual int defaultPlayingFrame() const { return opener_ != 0 || !sockets_.empty() ? 2 : 1; }
  // The wait from a confirmed skip to the reveal (the success's own delay unless a family skips
  // straight to it).
  virtual double skipDelayMs() const { return success_.delayMs; }
  // Steps of the family's own on frame 1, before the flag test (restores, counters).
  virtual void entrySteps() {}

  // --- the frame scripts (families may extend them) ---
  virtual void entry();                // frame 1
  virtual void playingFrameEntered();  // the playing frame, when it is not frame 1
  virtual void solvedEnd();            // the last frame
  // The reveal, after the success delay, on a clip still on the stage.
  virtual void reveal();

  // The success sequence from its first step (the goal test passed).
  void puzzleSuccess();
  // "but2" through the game clip, the first step of every press on a part.
  void pressSound() const;

  PuzzleSuccess success_;
  PaidSkip skip_;
  puzzles::FlagCondition prerequisites_;

 private:
  void armOpener();
  // The socket stage on frame 1: filled sockets shown, the playing frame once all are filled.
  void socketStage();

  std::string hotspot_;
  puzzles::FlagCondition hotspotSpentBy_;
  int opener_ = 0;
  std::vector<int> sockets_;
  int playingFrame_ = 1;
  bool solving_ = false;
  bool blockedInput_ = false;
};

}  // namespace keyhole
