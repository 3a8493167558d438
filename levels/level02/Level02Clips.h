#pragma once
// Level 2's own scene clips beyond the shared families: the pool's two-tile cycler on "main5",
// whose reveal starts the game clip's `water` (the pool's display twin) as it passes a frame.
// Owned by the display tree (placed on a view, created afresh on every visit).

#include "platform/timeline/ClassRegistry.h"
#include "puzzles/TileCycler.h"

namespace keyhole::level02 {

// A TileCycler whose reveal, on reaching frame "startsAt" by playing, starts the game clip's
// instance "starts" from its frame 2. A solved clip jumps to its last frame and starts nothing.
// Params: those of TileCycler, and "starts" (instance name), "startsAt" (frame).
class PoolCycler : public TileCycler {
 public:
  void onCreated() override;
};

// Registers the classes above under their scene names.
void registerLevel02Clips(ClassRegistry& classes);

}  // namespace keyhole::level02
