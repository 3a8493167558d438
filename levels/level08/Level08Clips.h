#pragma once
// Level 8's own scene clip. Owned by the display tree (placed on a view, created afresh on every
// visit, so each rebuilds its look from the level state).
//
// `CauldronTarget`, the stand `zm1` in the tower: a drop target (SocketClip, single form) whose part
// `mc` also answers taps while it rests on frame 1: a tap sets and stores open<tapFlag> and plays
// the loop of frames 2 .. returnFrame-1, and frame "returnFrame" sends it back to rest on frame 1.
// The Cauldron's drop plays it from a later frame, whatever it shows; its "actions" start the door.
// Params: SocketClip's, plus "tapFlag" N (open<N>) and "returnFrame" R (2 < R < the last frame).

#include "platform/display/Clip.h"
#include "puzzles/ParamKeys.h"
#include "puzzles/SocketClip.h"

namespace keyhole::level08 {

class CauldronTarget : public SocketClip {
 public:
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // A tap on `mc`: the mark, then the loop (only from rest).
  void tapStand();

 private:
  void firstFrame();

  int tapFlag_ = 0;
  int return_ = 0;
};

}  // namespace keyhole::level08
