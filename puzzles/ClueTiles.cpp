/*
 * Turns taps on numbered parts into one step of their animation plus a level flag. Creation reads
 * the two numbers and leaves the wiring to the frame 1 script, which arms each tile it finds; a
 * tap then looks its tile up again by name.
 */
#include "puzzles/ClueTiles.h"

#include <string>

#include "puzzles/ClipParts.h"

namespace keyhole {

puzzles::ParamKeys ClueTiles::paramKeys() {
  puzzles::ParamKeys s;
  s.key("tiles", puzzles::ParamKind::Positive)
      .key("mark", puzzles::ParamKind::PuzzleFlag)
      .require("tiles")
      .require("mark");
  return s;
}

void ClueTiles::onCreated() {
  tiles_ = puzzles::positiveParam(*this, "tiles");
  mark_ = puzzles::positiveParam(*this, "mark");
  addFrameScript(1, [this] { firstFrame(); });
}

void ClueTiles::firstFrame() {
  stop();
  for (int k = 1; k <= tiles_; ++k) {
    // The taps stay for the clip's life; a tile keeps answering after the mark is set.
    if (DisplayObject* tile = find("s" + std::to_string(k))) {
      puzzles::armTap(*this, *tile, PointerKind::Click, "clickFun", [this, k] { tapTile(k); });
    }
  }
}

void ClueTiles::tapTile(int k) {
  puzzles::playsound(*this, "but2");
  DisplayObject* part = find("s" + std::to_string(k));
  if (Clip* tile = part ? part->asClip() : nullptr) {
    int next = tile->currentFrame() + 1;
    // With 5 frames, a tile on 5 gives 6 and stays put; the mark is still written.
    if (next <= tile->totalFrames()) tile->gotoAndPlay(next);
  }
  if (mark_ != 0) puzzles::writeFlag(*this, "puzzlesolved" + std::to_string(mark_));
}

}  // namespace keyhole
