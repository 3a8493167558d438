// Level 4's drop rules, in the order they are tested.

#include <string>

#include "engine/DropRows.h"
#include "levels/level04/Level04Tables.h"

namespace keyhole::level04 {

DropTable dropTable() {
  DropTable t;
  // The broomstick sweeps the dust off the board of zoom16.
  t.add(dropOn(5, "zoom16", 1));
  // The sword cuts each of the five pumpkins open and stays until the fifth is cut.
  const ReusableTool sword{kSword, {21, 22, 23, 24, 25}};
  for (int k = 0; k < 5; ++k) t.add(sword.on("iner" + std::to_string(4 + k), 21 + k));
  // Six statues on the six places of the display; the sixth starts the display, which opens `box`.
  t.add(slotsShared("zm6", "main1", kStatue, {"s1", "s2", "s3", "s4", "s5", "s6"}, 6));
  return t;
}

}  // namespace keyhole::level04
