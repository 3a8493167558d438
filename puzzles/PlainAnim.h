#pragma once
// An animation without state: rests on frame 1 until other code plays it from frame 2 (the slot
// parts of a socket, highlights), and stops on its last frame, where it turns input on and hides
// held objects already taken. Owned by the display tree.
//
// Params: "last" L (default: the last frame).

#include "platform/display/Clip.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class PlainAnim : public Clip {
 public:
  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;
  int last() const { return last_; }

 private:
  void lastFrameScript();
  int last_ = 1;
};

}  // namespace keyhole
