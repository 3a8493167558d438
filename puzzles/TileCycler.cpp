/*
 * Steps tile clips one frame per tap and compares them with a pattern. pattern_ also decides how
 * many tiles there are, so onCreated must read it before anything is armed. No tile state is
 * stored here: partsOnTarget judges the frames the tiles show.
 */
#include "puzzles/TileCycler.h"

#include "platform/core/Log.h"
#include "puzzles/ClipParts.h"

namespace keyhole {

void TileCycler::onCreated() {
  PuzzleClip::onCreated();
  pattern_ = puzzles::FrameTargets::read(*this, "pattern", puzzles::describe(*this, "TileCycler"));
}

void TileCycler::armParts() {
  for (int k = 1; k <= tiles(); ++k) {
    Clip* tile = nullptr;
    if (DisplayObject* part = find("s" + std::to_string(k))) tile = part->asClip();
    // A missing tile is logged and skipped, and the remaining tiles are still armed.
    if (!tile) {
      log::warn(puzzles::describe(*this, "TileCycler") + ": no tile clip s" + std::to_string(k));
      continue;
    }
    tile->gotoAndStop(1);
    puzzles::armTap(*this, *tile, PointerKind::Click, "clickFun", [this, k] { clickFun(k); });
  }
}

void TileCycler::disarmParts() {
  for (int k = 1; k <= tiles(); ++k) puzzles::disarmTap(find("s" + std::to_string(k)), PointerKind::Click, "clickFun");
}

void TileCycler::clickFun(int k) {
  pressSound();
  childAs<Clip>("s" + std::to_string(k)).nextFrame();
  clickFun1();
}

bool TileCycler::partsOnTarget() const { return pattern_.allOnTarget(*this, "s"); }

puzzles::ParamKeys TileCycler::paramKeys() {
  puzzles::ParamKeys s;
  s.with(puzzles::puzzleClipParams()).key("pattern", puzzles::ParamKind::Positives).require("pattern");
  s.whole([](const nlohmann::json& p) -> std::vector<std::string> {
    // With an empty pattern tiles() would be 0 and no tile would ever be armed.
    if (p["pattern"].empty()) return {"pattern must name at least one tile"};
    return {};
  });
  return s;
}

}  // namespace keyhole
