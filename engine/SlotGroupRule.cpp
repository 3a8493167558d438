#include "engine/SlotGroupRule.h"

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/time/Scheduler.h"

namespace keyhole {

namespace {

// Slot i of `group` takes items[i] on `view` and fills flag prefix(firstFlag + i), playing from
// frame 2; the frame test is on the slot, the hit test on the slot or on the whole group.
SlotGroupRule makeGroup(SlotGroupRule::Form form, std::string group, const std::string& view,
                        const std::vector<int>& items, const std::vector<std::string>& slotNames, int firstFlag,
                        GroupCompletion completion) {
  SlotGroupRule g;
  g.form = form;
  const bool hitOnGroup = form == SlotGroupRule::Form::ItemPerSlot;
  for (std::size_t i = 0; i < slotNames.size(); ++i) {
    DropRule r;
    r.item = i < items.size() ? items[i] : 0;  // a slot without an item never fills
    r.view = view;
    r.target = group + "." + slotNames[i];
    r.flag = g.prefix + std::to_string(firstFlag + static_cast<int>(i));
    r.frameTest = true;
    r.hitTest = hitOnGroup ? group : std::string();
    r.start = TargetStart::playFrom(2);
    g.slots.push_back(std::move(r));
  }
  g.group = std::move(group);
  g.firstFlag = firstFlag;
  g.lastFlag = firstFlag + static_cast<int>(slotNames.size()) - 1;
  g.completion = std::move(completion);
  return g;
}

}  // namespace

SlotGroupRule SlotGroupRule::sharedItem(std::string group, std::string view, int item,
                                        std::vector<std::string> slotNames, int firstFlag, GroupCompletion completion) {
  return makeGroup(Form::SharedItem, std::move(group), view, std::vector<int>(slotNames.size(), item), slotNames,
                   firstFlag, std::move(completion));
}

SlotGroupRule SlotGroupRule::itemPerSlot(std::string group, std::string view, std::vector<int> items,
                                         std::vector<std::string> slotNames, int firstFlag, double delayMs,
                                         GroupCompletion completion) {
  SlotGroupRule g =
      makeGroup(Form::ItemPerSlot, std::move(group), view, items, slotNames, firstFlag, std::move(completion));
  g.delayMs = delayMs;
  return g;
}

void SlotGroup::onRelease(DropContext& drop) {
  if (rule_.form == SlotGroupRule::Form::SharedItem) {
    if (drop.item != sharedItem()) return;
    // One release fills at most one slot: the first free one, in slot order, that it meets.
    for (const DropRule& row : rule_.slots) {
      if (drop.tryRule(row)) break;
    }
    if (rule_.checkDelayMs > 0) {
      scheduleCheck(drop.game);
    } else {
      check(drop.game);
    }
    return;
  }
  for (const DropRule& row : rule_.slots) {
    if (drop.tryRule(row)) schedule(drop.game);
  }
}

bool SlotGroup::check(GameClip& game) {
  if (!checkvariables(rule_.firstFlag, rule_.lastFlag, rule_.prefix)) return false;
  DisplayObject* clip = game.findPath(rule_.group);
  complete(game, clip && clip->onStage() ? clip->asClip() : nullptr);
  return true;
}

// The group check `ms` later: leaving the view does not cancel it; it does nothing once the game
// clip is gone or the group is not complete, else `then` decides what to start.
void SlotGroup::checkLater(GameClip& game, double ms, std::function<void(SlotGroup&, GameClip&)> then) {
  std::weak_ptr<DisplayObject> gameAlive = game.weak_from_this();
  auto run = [self = shared_from_this(), gameAlive, then = std::move(then)] {
    std::shared_ptr<DisplayObject> g = gameAlive.lock();
    auto* game = dynamic_cast<GameClip*>(g.get());
    if (!game || game->destroyed()) return;
    const SlotGroupRule& r = self->rule();
    if (!checkvariables(r.firstFlag, r.lastFlag, r.prefix)) return;
    then(*self, *game);
  };
  Scheduler* clock = runtime().scheduler;
  if (!clock) {
    log::warn(game.name() + ": no scheduler; the check of " + rule_.group + " runs at once");
    run();
    return;
  }
  clock->delay(ms, std::move(run));
}

// Each fill schedules its own check. The check remembers the group clip that was filled: once that
// clip has left the stage (the player moved on), the check still changes the inventory and the
// flags, and the clip shown on a later visit restores its look from the flags by itself. The fill
// that completes the group has earned the completion's writes: a level left before its check runs
// stores them all the same.
void SlotGroup::schedule(GameClip& game) {
  DisplayObject* shown = game.findPath(rule_.group);
  std::weak_ptr<DisplayObject> clipSeen = shown ? shown->weak_from_this() : std::weak_ptr<DisplayObject>();
  EarnedWrite earned;
  if (checkvariables(rule_.firstFlag, rule_.lastFlag, rule_.prefix)) {
    std::weak_ptr<DisplayObject> gameAlive = game.weak_from_this();
    earned = EarnedWrite(&game, [self = shared_from_this(), gameAlive] {
      auto* g = dynamic_cast<GameClip*>(gameAlive.lock().get());
      if (g) self->writeCompletion(*g);
    });
  }
  checkLater(game, rule_.delayMs, [clipSeen, earned](SlotGroup& self, GameClip& game) mutable {
    std::shared_ptr<DisplayObject> clip = clipSeen.lock();
    bool shownNow = clip && !clip->destroyed() && clip->onStage();
    self.complete(game, shownNow ? clip->asClip() : nullptr, earned.earned() ? &earned : nullptr);
  });
}

// Each release schedules its own check; the group clip is looked up when the check runs, and where
// the view shown then holds none, nothing changes.
void SlotGroup::scheduleCheck(GameClip& game) {
  checkLater(game, rule_.checkDelayMs, [](SlotGroup& self, GameClip& game) {
    DisplayObject* clip = game.findPath(self.rule().group);
    if (clip && clip->onStage()) self.complete(game, clip->asClip());
  });
}

void SlotGroup::complete(GameClip& game, Clip* clip, EarnedWrite* earned) {
  const GroupCompletion& done = rule_.completion;
  done.start.apply(clip);
  if (!earned || !earned->run()) writeCompletion(game);
  if (done.extra) done.extra(game);
}

void SlotGroup::writeCompletion(GameClip& game) {
  const GroupCompletion& done = rule_.completion;
  if (done.removesItem != 0) game.visiblefalse(done.removesItem);
  for (const std::string& f : done.setsFlags) {
    if (Data::hasMember(f)) {
      game.writeFlag(f);
    } else {
      log::warn(game.name() + ": group " + rule_.group + " sets " + f + ", which the level state does not hold");
    }
  }
}

}  // namespace keyhole
