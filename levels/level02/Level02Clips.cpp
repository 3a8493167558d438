/*
 * Adds a hand-off to the shared tile puzzle: playing through one chosen frame of the cycler starts
 * another clip that sits on the game clip.
 */
#include "levels/level02/Level02Clips.h"

#include "engine/GameClip.h"
#include "puzzles/ClipParts.h"
#include "puzzles/ParamKeys.h"

namespace keyhole::level02 {

void PoolCycler::onCreated() {
  TileCycler::onCreated();
  const std::string starts = paramString("starts");
  const int at = puzzles::positiveParam(*this, "startsAt");
  // A missing name, or a frame outside 2 to the last, leaves a plain TileCycler.
  if (starts.empty() || at <= 1 || at > totalFrames()) return;
  addFrameScript(at, [this, starts] {
    GameClip* game = puzzles::gameOf(*this);
    if (Clip* started = game ? game->childClip(starts) : nullptr) started->gotoAndPlay(2);
  });
}

void registerLevel02Clips(ClassRegistry& classes) {
  puzzles::ParamKeys pool = TileCycler::paramKeys();
  pool.key("starts", puzzles::ParamKind::String).key("startsAt", puzzles::ParamKind::Positive);
  classes.add<PoolCycler>("PoolCycler", pool.checker());
}

}  // namespace keyhole::level02
