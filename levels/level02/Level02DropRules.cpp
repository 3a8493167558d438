// Level 2's drop rules, in the order they are tested; every row is tested on every release.

#include "engine/DropRows.h"
#include "engine/GameClip.h"
#include "levels/level02/Level02Tables.h"

namespace keyhole::level02 {

namespace {

// The spider shelf opens only once the three bones in its slots are taken as well.
void shelfOpensOnceEmptied(GameClip& game) {
  if (!allFlagsSet({"obj_taken26", "obj_taken27", "obj_taken28"})) return;
  if (Clip* shelf = game.childClip("zm18")) shelf->gotoAndPlay(2);
}

}  // namespace

DropTable dropTable() {
  DropTable t;
  t.add(dropOn(14, "main1", 1));
  t.add(dropOn(14, "main1", 2));
  // The skull wakes the stencil: it stops on its active frame.
  t.add(dropOn(7, "zoom16", 3).goTo(2));
  t.add(dropOn(16, "zoom18", 4));
  t.add(dropOn(16, "zoom19", 5));
  t.add(dropOn(8, "iner2", 23));
  // The knife serves both inspection sockets; the use that fills the second one takes it away.
  const ReusableTool knife{4, {24, 25}};
  t.add(knife.on("iner4", 24));
  t.add(knife.on("iner6", 25));
  t.add(slotsShared("zm6", "main4", 19, {"s1", "s2", "s3", "s4"}, 6));
  t.add(slotsShared("zm11", "zoom9", 17, {"s1", "s2", "s3", "s4"}, 11));
  t.add(slotsShared("zm15", "zoom27", 18, {"s1", "s2", "s3"}, 15));
  GroupCompletion shelf;
  shelf.start = TargetStart::none();
  shelf.extra = shelfOpensOnceEmptied;
  t.add(slotsShared("zm18", "zoom26", 13, {"s1", "s2", "s3"}, 18, shelf));
  t.add(slotsShared("zm21", "zoom14", 15, {"s1", "s2"}, 21));
  // Each ivory has its own slot; the stand checks itself 100 ms after each one.
  SlotGroupRule ivory = slotsEach("zm26", "zoom8", {9, 10, 11}, {"s1", "s2", "s3"}, 26, 100);
  for (DropRule& slot : ivory.slots) slot.hitTest = slot.target;
  t.add(std::move(ivory));
  return t;
}

}  // namespace keyhole::level02
