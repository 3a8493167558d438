// Level 1's drop rules, in the order they are tested. Every row uses up one unit of its item.

#include "engine/DropRows.h"
#include "levels/level01/Level01Tables.h"

namespace keyhole::level01 {

DropTable dropTable() {
  DropTable t;
  // The shovel opens the dirt patch even while a tap wobbles it.
  t.add(dropOn(5, "main1", 1).anyFrame().playFrom(29));
  t.add(dropOn(26, "main3", 2));
  t.add(dropOn(27, "zoom3", 3));
  t.add(dropOn(27, "zoom4", 4));
  t.add(dropOn(4, "zoom6", 5));
  // Two skulls (one counted item) in the sockets of the shrine; once both are in, the sockets play
  // and light the finale target.
  t.add(slotsShared("zm6", "main4", 28, {"s1", "s2"}, 6));
  // The three liquids, each in its own cup; a second after the third, the stand opens and the
  // clue about it leaves the inventory.
  GroupCompletion stand;
  stand.removesItem = 21;
  t.add(slotsEach("zm8", "zoom21", {23, 24, 25}, {"s1", "s2", "s3"}, 8, 1000, stand));
  t.add(dropOn(22, "zoom10", 11));
  t.add(dropOn(9, "zoom12", 12));
  t.add(dropOn(2, "iner13", 13));
  // The three buttons in the board's sockets; the board then shows and waits to be played.
  GroupCompletion board;
  board.start = TargetStart::goTo(2);
  t.add(slotsEach("zm14", "zoom27", {15, 16, 17}, {"v1", "v2", "v3"}, 14, 100, board));
  // The magic stick on the circle starts the finale, whatever frame the circle shows.
  t.add(dropOn(11, "main4", 21).anyFrame().playFrom(28));
  return t;
}

}  // namespace keyhole::level01
