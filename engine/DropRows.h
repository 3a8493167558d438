#pragma once
// Builders for the rows of a level's drop chain, so that the chain reads as its table:
//   t.add(dropOn(5, "main1", 1).anyFrame().playFrom(29));
//   t.add(dropOn(4, "zoom6", 5));
//   t.add(slotsShared("zm6", "main4", 28, {"s1", "s2"}, 6));
//   ReusableTool knife{4, {24, 25}};
//   t.add(knife.on("iner4", 24)); t.add(knife.on("iner6", 25));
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
  DropRowBuilder& anyFrame() {
    rule_.frameTest = false;
    return *this;
  }
  DropRowBuilder& playFrom(int frame) {
    rule_.start = TargetStart::playFrom(frame);
    return *this;
  }
  DropRowBuilder& goTo(int frame) {
    rule_.start = TargetStart::goTo(frame);
    return *this;
  }
  // The target is left as it is: the flag is filled, the clip not started.
  DropRowBuilder& keepTarget() {
    rule_.start = TargetStart::none();
    return *this;
  }
  // The item stays in the inventory.
  DropRowBuilder& keepItem() {
    rule_.usesItem = false;
    return *this;
  }
  // Further flags that must all be set.
  DropRowBuilder& needs(std::vector<std::string> flags) {
    rule_.needs = std::move(flags);
    return *this;
  }
  // The bounds tested against the picture are `object`'s, not the target's.
  DropRowBuilder& hitOn(std::string object) {
    rule_.hitTest = std::move(object);
    return *this;
  }
  // A reusable tool's row (see ReusableTool): the item stays, and leaves once `set` is all set.
  DropRowBuilder& toolOf(std::vector<std::string> set) {
    rule_.usesItem = false;
    rule_.toolSet = std::move(set);
    return *this;
  }
  DropRowBuilder& after(std::function<void(GameClip&)> step) {
    rule_.after = std::move(step);
    return *this;
  }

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
// A tool item that serves every target of its set without being used up: each of its rows fills its
// own obj_hit<K>, and the row that sets the last flag of the set empties the tool's slot before its
// target starts. A row may stand alone (`on`) or be a slot of a slot group (`asSlot`).
struct ReusableTool {
  int item = 0;
  std::vector<int> targets;  // K of each obj_hit<K> of the set

  std::vector<std::string> flags() const {
    std::vector<std::string> out;
    for (int k : targets) out.push_back("obj_hit" + std::to_string(k));
    return out;
  }
  // The row on `zm<n>` of `view` (further options as for any row).
  DropRowBuilder on(std::string view, int n) const { return DropRowBuilder(item, std::move(view), n).toolOf(flags()); }
  // Makes slot `index` of `group` a row of this tool (its item, kept, leaving with the set).
  void asSlot(SlotGroupRule& group, std::size_t index) const {
    if (index >= group.slots.size()) return;
    DropRule& row = group.slots[index];
    row.item = item;
    row.usesItem = false;
    row.toolSet = flags();
  }
};

// Slot groups: one shared (counted) item fills any slot, or each slot takes its own item.
inline SlotGroupRule slotsShared(std::string group, std::string view, int item, std::vector<std::string> slots,
                                 int firstFlag, GroupCompletion completion = {}) {
  return SlotGroupRule::sharedItem(std::move(group), std::move(view), item, std::move(slots), firstFlag,
                                   std::move(completion));
}
inline SlotGroupRule slotsEach(std::string group, std::string view, std::vector<int> items,
                               std::vector<std::string> slots, int firstFlag, double delayMs,
                               GroupCompletion completion = {}) {
  return SlotGroupRule::itemPerSlot(std::move(group), std::move(view), std::move(items), std::move(slots), firstFlag,
                                    delayMs, std::move(completion));
}

}  // namespace keyhole
