// Level 6's drop rules, in the order they are tested.

#include "engine/DropRows.h"
#include "engine/GameClip.h"
#include "levels/level06/Level06Tables.h"

namespace keyhole::level06 {

namespace {

// The sword cuts a pumpkin and stays; the cut that sets the last of its seven flags takes it out
// of the inventory before the pumpkin opens.
DropRowBuilder swordCut(const std::string& view, int n) {
  return dropOn(kSword, view, n).keepItem().after([](GameClip& game) {
    if (allFlagsSet(swordFlags())) game.visiblefalse(kSword);
  });
}

}  // namespace

DropTable dropTable() {
  DropTable t;
  t.add(dropOn(2, "main1", 1));
  t.add(swordCut("iner3", 2));
  t.add(swordCut("iner4", 3));
  t.add(swordCut("iner8", 21));
  t.add(swordCut("iner9", 22));
  t.add(swordCut("iner10", 23));
  t.add(swordCut("iner11", 24));
  t.add(swordCut("iner12", 25));
  // Four skulls in the four sockets of the altar; the full altar opens and shows a pumpkin.
  t.add(slotsShared("zm6", "zoom15", 10, {"s1", "s2", "s3", "s4"}, 6));
  // Two diamonds in the chest's settings; the full chest sends the game back to the second room.
  t.add(slotsShared("zm15", "zoom8", 11, {"s1", "s2"}, 15));
  return t;
}

}  // namespace keyhole::level06
