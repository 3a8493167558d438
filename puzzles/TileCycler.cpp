#include "puzzles/TileCycler.h"

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void TileCycler::onCreated() {
  PuzzleClip::onCreated();
  pattern_ = puzzles::FrameTargets::read(*this, "pattern", puzzles::describe(*this, "TileCycler"));
}

void TileCycler::armParts() {
  std::weak_ptr<DisplayObject> self = weak_from_this();
  for (int k = 1; k <= tiles(); ++k) {
    Clip* tile = nullptr;
    if (DisplayObject* part = find("s" + std::to_string(k))) tile = part->asClip();
    if (!tile) {
      log::warn(puzzles::describe(*this, "TileCycler") + ": no tile clip s" + std::to_string(k));
      continue;
    }
    tile->buttonMode = true;
    tile->gotoAndStop(1);
    tile->addListener(PointerKind::Click, "clickFun", [self, this, k](PointerEvent&) {
      if (!self.expired() && !destroyed()) clickFun(k);
    });
  }
}

void TileCycler::disarmParts() {
  for (int k = 1; k <= tiles(); ++k) {
    if (DisplayObject* tile = find("s" + std::to_string(k))) {
      tile->removeListener(PointerKind::Click, "clickFun");
      tile->buttonMode = false;
    }
  }
}

void TileCycler::clickFun(int k) {
  pressSound();
  childAs<Clip>("s" + std::to_string(k)).nextFrame();
  clickFun1();
}

bool TileCycler::partsOnTarget() const { return pattern_.allOnTarget(*this, "s"); }

}  // namespace keyhole
