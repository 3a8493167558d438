#include "levels/level06/Level06Clips.h"

#include <memory>
#include <string>

#include "puzzles/ClipParts.h"

namespace keyhole::level06 {

void ClueTiles::onCreated() {
  addFrameScript(1, [this] { firstFrame(); });
}

void ClueTiles::firstFrame() {
  stop();
  for (int k = 1; k <= kTiles; ++k) {
    DisplayObject* tile = find("s" + std::to_string(k));
    if (!tile) continue;
    tile->buttonMode = true;
    // The listeners stay for the clip's life; a tile keeps answering after the mark is set.
    tile->addListener(PointerKind::Click, "clickFun", [this, k](PointerEvent&) { tapTile(k); }, *this);
  }
}

void ClueTiles::tapTile(int k) {
  puzzles::playsound(*this, "but2");
  DisplayObject* part = find("s" + std::to_string(k));
  if (Clip* tile = part ? part->asClip() : nullptr) {
    int next = tile->currentFrame() + 1;
    if (next <= tile->totalFrames()) tile->gotoAndPlay(next);
  }
  puzzles::writeFlag(*this, "puzzlesolved" + std::to_string(kMark));
}

}  // namespace keyhole::level06
