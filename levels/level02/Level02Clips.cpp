#include "levels/level02/Level02Clips.h"

#include "engine/GameClip.h"
#include "puzzles/ClipParts.h"
#include "puzzles/ParamSpec.h"

namespace keyhole::level02 {

void PoolCycler::onCreated() {
  TileCycler::onCreated();
  const std::string starts = paramString("starts");
  const int at = puzzles::positiveParam(*this, "startsAt");
  if (starts.empty() || at <= 1 || at > totalFrames()) return;
  addFrameScript(at, [this, starts] {
    GameClip* game = puzzles::gameOf(*this);
    if (Clip* started = game ? game->childClip(starts) : nullptr) started->gotoAndPlay(2);
  });
}

void registerLevel02Clips(ClassRegistry& classes) {
  puzzles::ParamSpec pool = TileCycler::paramSpec();
  pool.key("starts", puzzles::ParamKind::String).key("startsAt", puzzles::ParamKind::Positive);
  classes.add<PoolCycler>("PoolCycler", pool.checker());
}

}  // namespace keyhole::level02
