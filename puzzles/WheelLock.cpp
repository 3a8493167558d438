#include "puzzles/WheelLock.h"

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void WheelLock::onCreated() {
  PuzzleClip::onCreated();
  combination_ = puzzles::FrameTargets::read(*this, "combination", puzzles::describe(*this, "WheelLock"));
}

void WheelLock::armParts() {
  std::weak_ptr<DisplayObject> self = weak_from_this();
  for (int k = 1; k <= wheels(); ++k) {
    // A wheel rests on the frame it shows until its button steps it.
    if (DisplayObject* wheel = find("m" + std::to_string(k)); wheel && wheel->asClip()) wheel->asClip()->stop();
    DisplayObject* button = find("s" + std::to_string(k));
    if (!button) {
      log::warn(puzzles::describe(*this, "WheelLock") + ": no button s" + std::to_string(k));
      continue;
    }
    button->buttonMode = true;
    button->addListener(PointerKind::Click, "clickFun", [self, this, k](PointerEvent&) {
      if (!self.expired() && !destroyed()) clickFun(k);
    });
  }
}

void WheelLock::disarmParts() {
  for (int k = 1; k <= wheels(); ++k) {
    if (DisplayObject* button = find("s" + std::to_string(k))) {
      button->removeListener(PointerKind::Click, "clickFun");
      button->buttonMode = false;
    }
  }
}

void WheelLock::clickFun(int k) {
  pressSound();
  // A wheel that is not there stops the press here (the goal cannot hold without it anyway).
  childAs<Clip>("m" + std::to_string(k)).nextFrame();
  clickFun1();
}

bool WheelLock::partsOnTarget() const { return combination_.allOnTarget(*this, "m"); }

}  // namespace keyhole
