#pragma once
// A row of clue tiles (`ClueTiles`): a tap on tile s<k> plays it from the frame after the one it
// shows (its own animation decides where it stops) and marks puzzlesolved<mark>, whatever the tiles
// show; nothing else is tested. Owned by the display tree (placed on a view, created afresh on
// every visit, so the tiles start over while the mark stays).
// Params: "tiles" T (parts s1 .. sT), "mark" N (puzzlesolved<N>).

#include "platform/display/Clip.h"
#include "puzzles/ParamKeys.h"

namespace keyhole {

class ClueTiles : public Clip {
 public:
  static puzzles::ParamKeys paramKeys();

  void onCreated() override;

  // A tap on tile s<k>: "but2", the tile plays on, the mark is written.
  void tapTile(int k);

 private:
  void firstFrame();

  int tiles_ = 0;
  int mark_ = 0;
};

}  // namespace keyhole
