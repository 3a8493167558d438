/*
 * Decides whether a released item fits a row of the drop table and carries out the fill. A release
 * travels as a DropContext through the rules in the order they were added; tryRule first asks
 * matches, which changes nothing, and then calls fill, which does not test again. Rules share the
 * level flags and the inventory, so an earlier fill can open or block a later row of the same
 * release.
 */
#include "engine/DropRules.h"

#include "engine/GameClip.h"
#include "engine/SlotGroupRule.h"
#include "levelstate/Data.h"
#include "levelstate/UnknownMember.h"
#include "platform/core/Log.h"

namespace keyhole {

void TargetStart::apply(Clip* clip) const {
  if (!clip) return;
  switch (kind) {
    case Kind::PlayFrom:
      clip->gotoAndPlay(frame);
      break;
    case Kind::GoToAndStop:
      clip->gotoAndStop(frame);
      break;
    case Kind::None:
      break;
  }
}

bool DropContext::itemHeld() const { return game.inventory().getspace(item) != 0; }

bool DropContext::matches(const DropRule& rule) const {
  if (rule.item != item || !itemHeld()) return false;
  if (game.currentLabel() != rule.view) return false;
  // Tested ahead of the read below, so a row naming an unknown flag is logged and refused.
  if (!Data::hasMember(rule.flag)) {
    log::warn(game.name() + ": drop rule on " + rule.target + " fills " + rule.flag +
              ", which the level state does not hold");
    return false;
  }
  // A set flag closes the row, so rows sharing a flag shut each other out.
  if (Data::flag(rule.flag)) return false;
  DisplayObject* target = game.findPath(rule.target);
  if (!target) return false;
  if (rule.frameTest) {
    Clip* clip = target->asClip();
    // With the frame test on, a target that is not a clip can't match.
    if (!clip || clip->currentFrame() != rule.restFrame) return false;
  }
  if (!allFlagsSet(rule.needs)) return false;
  if (rule.condition && !rule.condition(game)) return false;
  DisplayObject* hit = game.findPath(rule.hitObject());
  return hit && hit->bounds().intersects(picture);
}

void DropContext::fill(const DropRule& rule) {
  game.playsound("fit");
  if (dragged_) dragged_->visible = false;
  // Has to precede the tool test: with a set of 24 and 25 and obj_hit24 already set, filling 25
  // completes the set within this call.
  game.writeFlag(rule.flag);
  if (rule.usesItem) {
    Inventory& inv = game.inventory();
    if (InventorySlot* held = inv.slot(inv.getspace(item))) inv.rearrange1(*held);
  }
  // The tool's last target: the tool goes first, so that the target's animation starts with the
  // inventory already closed up.
  if (!rule.toolSet.empty() && allFlagsSet(rule.toolSet) && game.inventory().getspace(item) != 0) {
    // Goes through the game clip, not straight to the inventory, so that the dragger is told of
    // the removal.
    game.visiblefalse(item);
  }
  // A target that is missing or not a clip starts nothing, yet its flag stays set and the fill
  // counts.
  if (DisplayObject* target = game.findPath(rule.target)) rule.start.apply(target->asClip());
  ++fills;
  if (rule.after) rule.after(game);
}

bool DropContext::tryRule(const DropRule& rule) {
  if (!matches(rule)) return false;
  fill(rule);
  return true;
}

DropTable& DropTable::add(DropRule rule) { return add(std::make_shared<SingleDrop>(std::move(rule))); }

DropTable& DropTable::add(SlotGroupRule group) { return add(std::make_shared<SlotGroup>(std::move(group))); }

DropTable& DropTable::add(std::shared_ptr<ReleaseRule> rule) {
  if (rule) rules_.push_back(std::move(rule));
  return *this;
}

SlotGroup* DropTable::group(std::string_view name) const {
  for (const auto& r : rules_) {
    // With duplicate names the first group added wins; the table keeps ownership of what is
    // returned.
    if (auto* g = dynamic_cast<SlotGroup*>(r.get()); g && g->rule().group == name) return g;
  }
  return nullptr;
}

bool checkvariables(int first, int last, std::string_view prefix) {
  if (first > last) return false;
  for (int i = first; i <= last; ++i) {
    try {
      // For 6 to 8 with prefix obj_hit this reads obj_hit6, obj_hit7 and obj_hit8.
      if (!Data::flag(prefix, i)) return false;
    } catch (const UnknownMember& e) {
      log::warn(std::string("group check: ") + e.what());
      return false;
    }
  }
  return true;
}

bool allFlagsSet(const std::vector<std::string>& flags) {
  for (const std::string& f : flags) {
    if (!Data::hasMember(f) || !Data::flag(f)) return false;
  }
  return true;
}

}  // namespace keyhole
