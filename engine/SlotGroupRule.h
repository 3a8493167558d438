#pragma once
// A drop target made of slot clips, each with its own obj_hit flag (consecutive numbers F1..F2),
// that acts as a group once every slot is filled. Two forms: one shared (counted) item fills any
// slot, at most one per release, and the group is checked at once after each release of that item;
// or each slot takes its own item and every fill checks the group after a fixed delay. The data
// shape (SlotGroupRule) is filled by a level's tables; SlotGroup is its rule in a DropTable.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DropRules.h"
#include "engine/PendingWrites.h"

namespace keyhole {

// What a complete group does. The group clip is started only while the clip that was filled is
// still on the stage; the inventory and the flags change in any case.
struct GroupCompletion {
  TargetStart start = TargetStart::playFrom(2);
  int removesItem = 0;                   // an item that leaves the inventory (0: none)
  std::vector<std::string> setsFlags;    // flags set, then stored
  std::function<void(GameClip&)> extra;  // a level's own step
};

struct SlotGroupRule {
  enum class Form { SharedItem, ItemPerSlot };

  Form form = Form::SharedItem;
  std::string group;  // the group clip `zm<K>`
  int firstFlag = 0;  // F1 .. F2 of the group check
  int lastFlag = 0;
  std::string prefix = "obj_hit";
  std::vector<DropRule> slots;  // one row per slot, in slot order
  double delayMs = 0;           // ItemPerSlot: from each fill to its group check
  // SharedItem: when above 0, the group check runs this long after every release of the item
  // (filled or not) instead of at once, on the view shown then; a view without the group clip
  // makes it do nothing (a later release checks again).
  double checkDelayMs = 0;
  GroupCompletion completion;

  // The shared-item form: `item` fills any of `slotNames` (inside `group`) on `view`; the hit and
  // frame tests are on the slot; slot i fills flag prefix(firstFlag + i) and plays from frame 2.
  static SlotGroupRule sharedItem(std::string group, std::string view, int item, std::vector<std::string> slotNames,
                                  int firstFlag, GroupCompletion completion = {});
  // The one-item-per-slot form: slot i takes items[i]; the hit test is on the whole group, the
  // frame test on the slot; each fill checks the group `delayMs` later.
  static SlotGroupRule itemPerSlot(std::string group, std::string view, std::vector<int> items,
                                   std::vector<std::string> slotNames, int firstFlag, double delayMs,
                                   GroupCompletion completion = {});
};

class SlotGroup : public ReleaseRule, public std::enable_shared_from_this<SlotGroup> {
 public:
  explicit SlotGroup(SlotGroupRule rule) : rule_(std::move(rule)) {}

  void onRelease(DropContext& drop) override;
  const SlotGroupRule& rule() const { return rule_; }

  // The group check (`checkvariables` over the group's flags): when complete, the completion runs.
  // The group clip is looked up on the view shown. True when the group was complete.
  bool check(GameClip& game);

 private:
  int sharedItem() const { return rule_.slots.empty() ? 0 : rule_.slots.front().item; }
  void schedule(GameClip& game);
  // The delayed check of the shared-item form (checkDelayMs).
  void scheduleCheck(GameClip& game);
  void checkLater(GameClip& game, double ms, std::function<void(SlotGroup&, GameClip&)> then);
  // The completion; `clip` is the group clip to start (null or off the stage: not touched). With
  // `earned`, its writes are that earned write's (run now unless the level's unload ran them).
  void complete(GameClip& game, Clip* clip, EarnedWrite* earned = nullptr);
  // What the completion stores: the item that leaves, the flags it sets.
  void writeCompletion(GameClip& game);

  SlotGroupRule rule_;
};

}  // namespace keyhole
