// Level 10's drop rules, in the order they are tested.

#include "engine/DropRows.h"
#include "levels/level10/Level10Tables.h"

namespace keyhole::level10 {

DropTable dropTable() {
  DropTable t;
  // The key opens the lock of the passage (its animation returns to main3), the knife cuts the
  // cord of zoom5, the eye goes into the book, the sward cuts the pumpkin open.
  t.add(dropOn(kKey, "zoom4", 1));
  t.add(dropOn(kKnife, "zoom5", 2));
  t.add(dropOn(kEye, "iner3", 3));
  t.add(dropOn(kSward, "iner9", 4));
  // The hammer cracks the four skulls, one in each skull's inspection view, and leaves with the last.
  const ReusableTool tool = hammer();
  t.add(tool.on("iner4", 21));
  t.add(tool.on("iner5", 22));
  t.add(tool.on("iner6", 23));
  t.add(tool.on("iner7", 24));
  // Four stones, four witch caps and two bones, one unit per slot; each group plays once full.
  t.add(slotsShared("zm6", "zoom7", kStone, {"s1", "s2", "s3", "s4"}, 6));
  t.add(slotsShared("zm11", "main4", kWitchCap, {"s1", "s2", "s3", "s4"}, 11));
  t.add(slotsShared("zm16", "zoom8", kBone, {"s1", "s2"}, 16));
  // The magic liquid fills both sockets of zm18 without being used up; a second after every
  // release of it, both filled play zm18 and the liquid leaves.
  GroupCompletion poured;
  poured.removesItem = kLiquid;
  SlotGroupRule sockets = slotsShared("zm18", "zoom17", kLiquid, {"s1", "s2"}, 18, poured);
  for (DropRule& slot : sockets.slots) slot.usesItem = false;
  sockets.checkDelayMs = kLiquidCheckMs;
  t.add(sockets);
  return t;
}

}  // namespace keyhole::level10
