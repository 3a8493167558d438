#pragma once
// Scenery that holds collectible `object<N>` parts: it only restores (the engine's
// pick-up takes the objects). Turns input to the game clip on when shown. Owned by the display tree.
//
// Params: "emptied" true when the last frame is an emptied look, shown once every held object is
// taken; "objects" [N..] the held object numbers (default: the `object<N>` parts of frame 1).

#include <vector>

#include "platform/display/Clip.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class ObjectHolder : public Clip {
 public:
  // The params this family accepts (checked when the scene file loads).
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // The level's own code sends the holder to its emptied look when the last object is taken.
  void showEmptied();
  bool allTaken() const;
  const std::vector<int>& objects() const { return objects_; }

 private:
  void firstFrame();
  void emptiedFrame();

  std::vector<int> objects_;
  bool emptied_ = false;
};

}  // namespace keyhole
