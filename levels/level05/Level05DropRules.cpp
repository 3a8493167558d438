// Level 5's drop rules, in the order they are tested.

#include "engine/DropRows.h"
#include "levels/level05/Level05Tables.h"

namespace keyhole::level05 {

DropTable dropTable() {
  DropTable t;
  // The skull in the panel's socket arms the board of the 25 buttons (puzzle 9), which waits there.
  t.add(dropOn(5, "zoom12", 1).goTo(2));
  // The blade opens the witch cap's lining, which then shows a clue.
  t.add(dropOn(6, "iner3", 2));
  // The knife serves five targets and leaves with the last of them, in whatever order they come.
  const ReusableTool knife{kKnife, {3, 21, 22, 23, 24}};
  // The bundle on the cellar floor takes the knife only once its animation rests on frame 22.
  DropRule bundle = knife.on("main3", 3).playFrom(23);
  bundle.restFrame = 22;
  t.add(bundle);
  t.add(knife.on("iner7", 21));
  t.add(knife.on("iner8", 22));
  t.add(knife.on("iner9", 23));
  t.add(knife.on("iner10", 24));
  // Four statues and four pumpkins, one unit per socket; each group plays once its fourth is in.
  t.add(slotsShared("zm6", "zoom16", kStatue, {"s1", "s2", "s3", "s4"}, 6));
  t.add(slotsShared("zm11", "zoom21", kPumpkinStack, {"s1", "s2", "s3", "s4"}, 11));
  return t;
}

}  // namespace keyhole::level05
