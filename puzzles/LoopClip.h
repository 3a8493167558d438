#pragma once
// An animation that loops over its first frames only, with resting frames after the loop that
// other code jumps to and stops on (an indicator's "ok" light). Played, it runs frames 1 .. L and
// starts again at 1; arriving on a resting frame while playing (by playing past L, or a play from
// there) goes back to frame 1 and plays on, so a resting frame shows only when a jump stops on it.
// Keeps no state. Owned by the display tree.
//
// Params: "loop" L, the loop's last frame (default: the frame before the first labelled frame
// after frame 1, else the last frame).

#include "platform/display/Clip.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class LoopClip : public Clip {
 public:
  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  int loopLast() const { return loopLast_; }

 private:
  int defaultLoopLast() const;
  int loopLast_ = 1;
};

}  // namespace keyhole
