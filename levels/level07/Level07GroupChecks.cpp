#include "levels/level07/Level07GroupChecks.h"

#include <memory>

#include "engine/GameClip.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/time/Scheduler.h"

namespace keyhole::level07 {

DelayedGroupCheck::DelayedGroupCheck(int item, std::string view, std::string group, int first, int last,
                                     TargetStart start, double delayMs)
    : item_(item),
      view_(std::move(view)),
      group_(std::move(group)),
      first_(first),
      last_(last),
      start_(start),
      delayMs_(delayMs) {}

void DelayedGroupCheck::onRelease(DropContext& drop) {
  if (drop.item != item_) return;
  std::weak_ptr<DisplayObject> gameAlive = drop.game.weak_from_this();
  // The rule lives as long as the game's table; the check holds only what it reads when it runs.
  DelayedGroupCheck check = *this;
  auto fire = [gameAlive, check] {
    auto* game = dynamic_cast<GameClip*>(gameAlive.lock().get());
    if (game && !game->destroyed()) check.run(*game);
  };
  Scheduler* clock = runtime().scheduler;
  if (!clock) {
    log::warn(drop.game.name() + ": no scheduler; the check of " + group_ + " runs at once");
    fire();
    return;
  }
  // Owned by the game clip: a level that is unloaded (or a game clip that is gone) drops it.
  clock->delay(delayMs_, drop.game.shared_from_this(), std::move(fire));
}

bool DelayedGroupCheck::run(GameClip& game) const {
  if (!checkvariables(first_, last_, "obj_hit")) return false;
  if (game.currentLabel() != view_) return false;
  DisplayObject* shown = game.findPath(group_);
  Clip* clip = shown && !shown->destroyed() && shown->onStage() ? shown->asClip() : nullptr;
  if (!clip) return false;
  start_.apply(clip);
  return true;
}

}  // namespace keyhole::level07
