#pragma once
// Builders for the rows of a level's drop chain, so that the chain reads as its table:
//   t.add(dropOn(5, "main1", 1).anyFrame().playFrom(29));
//   t.add(dropOn(4, "zoom6", 5));
//   t.add(slotsShared("zm6", "main4", 28, {"s1", "s2"}, 6));
// A DropRowBuilder is a DropRule under construction (plain value); DropTable::add takes it as a rule.

#include <string>
#include <utility>
#include <vector>

#include "engine/DropRules.h"
#include "engine/SlotGroupRule.h"

namespace keyhole {

class DropRowBuilder {
 public:
  // Item `item` on the target `zm<n>` of `view`: fills obj_hit<n>, uses one unit, needs the target
  // at rest on frame 1 and plays it from frame 2.
  DropRowBuilder(int item, std::string view, int n);

  // The target matches whatever frame it shows.
  DropRowBuilder& anyFrame() { rule_.frameTest = false; return *this; }
  DropRowBuilder& playFrom(int frame) { rule_.start = TargetStart::playFrom(frame); return *this; }
  DropRowBuilder& goTo(int frame) { rule_.start = TargetStart::goTo(frame); return *this; }
  // The target is left as it is: the flag is filled, the clip not started.
  DropRowBuilder& keepTarget() { rule_.start = TargetStart::none(); return *this; }
  // The item stays in the inventory.
  DropRowBuilder& keepItem() { rule_.usesItem = false; return *this; }
  // Further flags that must all be set.
  DropRowBuilder& needs(std::vector<std::string> flags) { rule_.needs = std::move(flags); return *this; }
  // The bounds tested against the picture are `object`'s, not the target's.
  DropRowBuilder& hitOn(std::string object) { rule_.hitTest = std::move(object); return *this; }
  DropRowBuilder& after(std::function<void(GameClip&)> step) { rule_.after = std::move(step); return *this; }

  const DropRule& rule() const { return rule_; }
  operator DropRule() const { return rule_; }  // NOLINT: a row is added where a rule is expected

 private:
  DropRule rule_;
};

// The single-target row (see DropRowBuilder).
inline DropRowBuilder dropOn(int item, std::string view, int n) { return DropRowBuilder(item, std::move(view), n); }
// A row whose target stays as it is (only its flag is filled).
inline DropRowBuilder dropKeepingTarget(int item, std::string view, int n) {
  return DropRowBuilder(item, std::move(view), n).keepTarget();
}
// Slot groups: one shared (counted) item fills any slot, or each slot takes its own item.
inline SlotGroupRule slotsShared(std::string group, std::string view, int item, std::vector<std::string> slots,
                                 int firstFlag, GroupCompletion completion = {}) {
  return SlotGroupRule::sharedItem(std::move(group), std::move(view), item, std::move(slots), firstFlag,
                                   std::move(completion));
}
inline SlotGroupRule slotsEach(std::string group, std::string view, std::vector<int> items,
                               std::vector<std::string> slots, int firstFlag, double delayMs,
                               GroupCompletion completion = {}) {
  return SlotGroupRule::itemPerSlot(std::move(group), std::move(view), std::move(items), std::move(slots),
                                    firstFlag, delayMs, std::move(completion));
}

}  // namespace keyhole
