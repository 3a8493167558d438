#pragma once
// A tappable bit of scenery with no logic: the hand cursor over it. The resting form stops on
// frame 1 and, when played, runs to its last frame and back to frame 1, where it stops again; the
// other form plays its timeline on. Owned by the display tree.
//
// Params: "rest" (default true: the resting form).

#include "platform/display/Clip.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class CursorClip : public Clip {
 public:
  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;
  bool rests() const { return rest_; }

 private:
  bool rest_ = true;
};

}  // namespace keyhole
