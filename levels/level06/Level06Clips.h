#pragma once
// Level 6's own scene clip: the five clue tiles of the study (`ClueTiles`). A tap on a tile plays
// it from the frame after the one it shows (its own animation decides where it stops) and marks
// puzzlesolved8, whatever the tiles show; nothing else is tested. Owned by the display tree (placed
// on a view, created afresh on every visit, so the tiles start over while the mark stays).

#include "platform/display/Clip.h"

namespace keyhole::level06 {

class ClueTiles : public Clip {
 public:
  static constexpr int kTiles = 5;
  static constexpr int kMark = 8;  // puzzlesolved8

  void onCreated() override;

  // A tap on tile s<k>: "but2", the tile plays on, the mark is written.
  void tapTile(int k);

 private:
  void firstFrame();
};

}  // namespace keyhole::level06
