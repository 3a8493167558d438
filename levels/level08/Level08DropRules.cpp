// Level 8's drop rules, in the order they are tested.

#include "engine/DropRows.h"
#include "levels/level08/Level08Tables.h"

namespace keyhole::level08 {

DropTable dropTable() {
  DropTable t;
  // The Cauldron on the stand in the tower: it lands even while the stand's tap loop runs, and the
  // stand's animation opens the door beside it.
  t.add(dropOn(14, "main4", 1).anyFrame().playFrom(32));
  t.add(dropOn(3, "zoom5", 2));
  // The key's animation takes the game back to the Chapel.
  t.add(dropOn(6, "zoom7", 3));
  // The clue laid on the clue shows the note beneath (the target stops on frame 2).
  t.add(dropOn(5, "iner2", 4).goTo(2));
  t.add(dropOn(1, "iner4", 5));
  // The Sward cuts the three pumpkins and leaves with the last cut, in whatever order they come.
  const ReusableTool tool = sward();
  t.add(tool.on("iner9", 21));
  t.add(tool.on("iner10", 22));
  t.add(tool.on("iner11", 23));
  // Four pumpkins, four skulls, two skulls and two eyes, one unit a slot; each group plays once full.
  t.add(slotsShared("zm6", "zoom17", 19, {"s1", "s2", "s3", "s4"}, 6));
  t.add(slotsShared("zm11", "zoom20", 21, {"s1", "s2", "s3", "s4"}, 11));
  t.add(slotsShared("zm16", "zoom13", 18, {"s1", "s2"}, 16));
  t.add(slotsShared("zm18", "zoom18", 20, {"s1", "s2"}, 18));
  return t;
}

}  // namespace keyhole::level08
