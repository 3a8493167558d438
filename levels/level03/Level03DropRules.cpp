// Level 3's drop rules, in the order they are tested.

#include <string>
#include <vector>

#include "engine/DropRows.h"
#include "levels/level03/Level03Tables.h"

namespace keyhole::level03 {

DropTable dropTable() {
  DropTable t;
  // The banana goes into the monkey's hands even while a tap makes it dance.
  t.add(dropOn(kBanana, "zoom15", 1).anyFrame().playFrom(26));
  t.add(dropOn(kHammer, "iner1", 2));
  // The skull on the altar ends the level, once all ten seeds are gathered.
  std::vector<std::string> seeds;
  for (int n = 16; n <= 25; ++n) seeds.push_back("obj_taken" + std::to_string(n));
  t.add(dropOn(kEndSkull, "main4", 3).needs(seeds));
  // Four buttons, one per socket of the board; the fourth shows the board at once.
  GroupCompletion board;
  board.start = TargetStart::goTo(2);
  t.add(slotsShared("zm6", "zoom23", kButton, {"s1", "s2", "s3", "s4"}, 6, board));
  // Four bones, each in its own slot of the skeleton; 100 ms after the fourth it stands up.
  GroupCompletion skeleton;
  skeleton.start = TargetStart::playFrom(27);
  t.add(slotsEach("zm11", "main3", {kFirstBone, kFirstBone + 1, kFirstBone + 2, kFirstBone + 3},
                  {"s1", "s2", "s3", "s4"}, 11, 100, skeleton));
  // The sword cuts the five pumpkins in their inspection views and stays until the fifth cut.
  const ReusableTool sword{kSword, {21, 22, 23, 24, 25}};
  for (int k = 0; k < 5; ++k) t.add(sword.on("iner" + std::to_string(7 + k), 21 + k));
  return t;
}

}  // namespace keyhole::level03
