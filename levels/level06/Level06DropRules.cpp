// Level 6's drop rules, in the order they are tested.

#include "engine/DropRows.h"
#include "levels/level06/Level06Tables.h"

namespace keyhole::level06 {

DropTable dropTable() {
  DropTable t;
  t.add(dropOn(2, "main1", 1));
  // The sword cuts the seven pumpkins in their inspection views and stays until the last cut.
  const ReusableTool tool = sword();
  t.add(tool.on("iner3", 2));
  t.add(tool.on("iner4", 3));
  t.add(tool.on("iner8", 21));
  t.add(tool.on("iner9", 22));
  t.add(tool.on("iner10", 23));
  t.add(tool.on("iner11", 24));
  t.add(tool.on("iner12", 25));
  // Four skulls in the four sockets of the altar; the full altar opens and shows a pumpkin.
  t.add(slotsShared("zm6", "zoom15", 10, {"s1", "s2", "s3", "s4"}, 6));
  // Two diamonds in the chest's settings; the full chest sends the game back to the second room.
  t.add(slotsShared("zm15", "zoom8", 11, {"s1", "s2"}, 15));
  return t;
}

}  // namespace keyhole::level06
