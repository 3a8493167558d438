// Level 9's drop rules, in the order they are tested.

#include "engine/DropRows.h"
#include "engine/GameClip.h"
#include "levels/level09/Level09Tables.h"

namespace keyhole::level09 {

DropTable dropTable() {
  DropTable t;
  // The key opens the way to the third room; the hammer breaks two bricks of the wall, in either
  // order, and leaves with the second.
  t.add(dropOn(4, "main2", 1));
  const ReusableTool tool = hammer();
  t.add(tool.on("main4", 2));
  t.add(tool.on("main4", 3));
  // The pumpkin in the box's socket turns the box into the maze, which is played at once.
  t.add(dropOn(14, "zoom2", 4).keepTarget().after([](GameClip& game) { game.gotoAndStop("zoom42"); }));
  t.add(dropOn(10, "zoom9", 5));
  t.add(dropOn(12, "zoom11", 19).goTo(2));
  t.add(dropOn(7, "iner5", 20).goTo(2));
  // Devils, stars, small pumpkins and skulls: one unit per slot; each group plays with its last.
  t.add(slotsShared("zm6", "zoom1", 20, {"s1", "s2", "s3", "s4", "s5"}, 6));
  t.add(slotsShared("zm11", "zoom4", 21, {"s1", "s2", "s3", "s4"}, 11));
  t.add(slotsShared("zm15", "main3", 22, {"s1", "s2"}, 15));
  t.add(slotsShared("zm17", "main2", 23, {"s1", "s2"}, 17));
  // Each flower has its own slot of the vase, tested on the slot itself; 100 ms after either
  // drop the vase plays once both are in.
  SlotGroupRule flowers = slotsEach("zm26", "zoom21", {1, 2}, {"s1", "s2"}, 26, 100);
  for (DropRule& slot : flowers.slots) slot.hitTest.clear();
  t.add(flowers);
  return t;
}

}  // namespace keyhole::level09
