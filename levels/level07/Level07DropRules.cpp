// Level 7's drop rules, in the order they are tested, and the delayed checks of its slot groups.

#include <memory>

#include "engine/DropRows.h"
#include "levels/level07/Level07GroupChecks.h"
#include "levels/level07/Level07Tables.h"

namespace keyhole::level07 {

namespace {

// A group whose completion waits for its delayed check: the check at once after the release
// starts nothing.
SlotGroupRule waitingGroup(std::string group, std::string view, int item, std::vector<std::string> slots,
                           int firstFlag) {
  GroupCompletion none;
  none.start = TargetStart::none();
  return slotsShared(std::move(group), std::move(view), item, std::move(slots), firstFlag, none);
}

std::shared_ptr<ReleaseRule> delayedCheck(int item, std::string view, std::string group, int first, int last,
                                          TargetStart start) {
  return std::make_shared<DelayedGroupCheck>(item, std::move(view), std::move(group), first, last, start,
                                             kGroupCheckMs);
}

}  // namespace

DropTable dropTable() {
  DropTable t;
  // Two skulls in the sockets of the first room: a skull over any part of the holder fills the
  // first empty socket.
  SlotGroupRule skulls = waitingGroup("zm1", "main1", kSkull, {"s1", "s2"}, 1);
  for (DropRule& row : skulls.slots) row.hitTest = "zm1";
  t.add(skulls);
  t.add(dropOn(kHorn, "main2", 3));
  t.add(dropOn(kNoteClue, "iner3", 4).goTo(2));
  t.add(dropOn(kEye, "iner7", 21));
  t.add(dropOn(kEye, "iner8", 22));
  t.add(dropOn(kEye, "iner9", 23));
  t.add(dropOn(kEye, "iner10", 24));
  // Three ants, each in the socket it is released over.
  t.add(waitingGroup("zm6", "zoom10", kAnt, {"s1", "s2", "s3"}, 6));
  // The magic liquid on the five slots of the fourth room; it leaves at the fifth fill.
  SlotGroupRule liquid = waitingGroup("zm11", "main4", kMagicLiquid, {"s1", "s2", "s3", "s4", "s5"}, 11);
  const ReusableTool tool = magicLiquid();
  for (std::size_t i = 0; i < liquid.slots.size(); ++i) tool.asSlot(liquid, i);
  t.add(liquid);
  // Four bones: the full holder plays at once (its fourth frame leads to the fourth room).
  t.add(slotsShared("zm16", "zoom30", kBone, {"s1", "s2", "s3", "s4"}, 16));
  t.add(delayedCheck(kSkull, "main1", "zm1", 1, 2, TargetStart::playFrom(2)));
  t.add(delayedCheck(kAnt, "zoom10", "zm6", 6, 8, TargetStart::goTo(2)));
  t.add(delayedCheck(kMagicLiquid, "main4", "zm11", 11, 15, TargetStart::playFrom(2)));
  return t;
}

}  // namespace keyhole::level07
