// Level 7's drop rules, in the order they are tested.

#include "engine/DropRows.h"
#include "levels/level07/Level07Tables.h"

namespace keyhole::level07 {

namespace {

// A shared-item group whose check runs a second after every release of its item (filled or not),
// and starts the group clip with `start` only while the clip's view still shows.
SlotGroupRule checkedLater(std::string group, std::string view, int item, std::vector<std::string> slots, int firstFlag,
                           TargetStart start) {
  GroupCompletion done;
  done.start = start;
  SlotGroupRule g = slotsShared(std::move(group), std::move(view), item, std::move(slots), firstFlag, done);
  g.checkDelayMs = kGroupCheckMs;
  return g;
}

}  // namespace

DropTable dropTable() {
  DropTable t;
  // Two skulls in the sockets of the first room: a skull over any part of the holder fills the
  // first empty socket.
  SlotGroupRule skulls = checkedLater("zm1", "main1", kSkull, {"s1", "s2"}, 1, TargetStart::playFrom(2));
  for (DropRule& row : skulls.slots) row.hitTest = "zm1";
  t.add(skulls);
  t.add(dropOn(kHorn, "main2", 3));
  t.add(dropOn(kNoteClue, "iner3", 4).goTo(2));
  t.add(dropOn(kEye, "iner7", 21));
  t.add(dropOn(kEye, "iner8", 22));
  t.add(dropOn(kEye, "iner9", 23));
  t.add(dropOn(kEye, "iner10", 24));
  // Three ants, each in the socket it is released over; the full box rests closed on frame 2.
  t.add(checkedLater("zm6", "zoom10", kAnt, {"s1", "s2", "s3"}, 6, TargetStart::goTo(2)));
  // The magic liquid on the five bowls of the fourth room; it leaves at the fifth fill.
  SlotGroupRule liquid =
      checkedLater("zm11", "main4", kMagicLiquid, {"s1", "s2", "s3", "s4", "s5"}, 11, TargetStart::playFrom(2));
  const ReusableTool tool = magicLiquid();
  for (std::size_t i = 0; i < liquid.slots.size(); ++i) tool.asSlot(liquid, i);
  t.add(liquid);
  // Four bones: the full holder plays at once (its fourth frame leads to the fourth room).
  t.add(slotsShared("zm16", "zoom30", kBone, {"s1", "s2", "s3", "s4"}, 16));
  return t;
}

}  // namespace keyhole::level07
