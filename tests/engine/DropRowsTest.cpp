// The drop-row builders give the rules a level's table means: each row below against the fields
// of the rule it builds.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/DropRows.h"

namespace keyhole {
namespace {

// A built rule with the values expected of it. The target and flag have no field here because the
// loop derives them from hitObject.
struct RowCase {
  std::string what;
  DropRule rule;
  bool frameTest;
  TargetStart::Kind start;
  int startFrame;
  bool usesItem;
  std::vector<std::string> needs;
  std::string hitObject;
};

TEST(DropRows, EachBuilderFillsItsRule) {
  // The plain row pins the defaults, and the others show what each builder call changes.
  const std::vector<RowCase> cases{
      {"plain", dropOn(5, "main1", 1), true, TargetStart::Kind::PlayFrom, 2, true, {}, "zm1"},
      {"any frame, later start",
       dropOn(11, "main4", 21).anyFrame().playFrom(28),
       false,
       TargetStart::Kind::PlayFrom,
       28,
       true,
       {},
       "zm21"},
      {"go to", dropOn(2, "zoom3", 2).goTo(2), true, TargetStart::Kind::GoToAndStop, 2, true, {}, "zm2"},
      {"target kept", dropKeepingTarget(3, "main2", 7), true, TargetStart::Kind::None, 0, true, {}, "zm7"},
      {"item kept, needs, hit",
       dropOn(4, "main3", 20).keepItem().needs({"obj_hit5"}).hitOn("pad"),
       true,
       TargetStart::Kind::PlayFrom,
       2,
       false,
       {"obj_hit5"},
       "pad"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    // hitOn moves only the hit test: the "pad" row still has zm20 as its target, while in the
    // other rows the two are the same.
    EXPECT_EQ(c.rule.target, c.hitObject == "pad" ? "zm20" : c.hitObject);
    // The flag takes its number from the target: "zm21" without its first two letters gives
    // "obj_hit21".
    EXPECT_EQ(c.rule.flag, "obj_hit" + c.rule.target.substr(2));
    EXPECT_EQ(c.rule.frameTest, c.frameTest);
    EXPECT_EQ(c.rule.restFrame, 1);
    EXPECT_EQ(c.rule.start.kind, c.start);
    // A rule that starts nothing has no frame to compare, so the 0 in the "target kept" row is not
    // checked.
    if (c.start != TargetStart::Kind::None) {
      EXPECT_EQ(c.rule.start.frame, c.startFrame);
    }
    EXPECT_EQ(c.rule.usesItem, c.usesItem);
    EXPECT_EQ(c.rule.needs, c.needs);
    EXPECT_EQ(c.rule.hitObject(), c.hitObject);
  }
}

TEST(DropRows, SlotGroupsKeepTheirFormAndOrder) {
  DropTable t;
  t.add(dropOn(5, "main1", 1));
  t.add(slotsShared("zm6", "main4", 28, {"s1", "s2"}, 6));
  t.add(slotsEach("zm8", "zoom21", {23, 24, 25}, {"s1", "s2", "s3"}, 8, 1000));
  // Each slot group counts as one rule beside the plain row, however many slots it has.
  ASSERT_EQ(t.rules().size(), 3u);
  ASSERT_NE(t.group("zm6"), nullptr);
  ASSERT_NE(t.group("zm8"), nullptr);
  const SlotGroupRule& shared = t.group("zm6")->rule();
  EXPECT_EQ(shared.form, SlotGroupRule::Form::SharedItem);
  EXPECT_EQ(shared.firstFlag, 6);
  // Two slots numbered from flag 6 end at 7.
  EXPECT_EQ(shared.lastFlag, 7);
  const SlotGroupRule& each = t.group("zm8")->rule();
  EXPECT_EQ(each.form, SlotGroupRule::Form::ItemPerSlot);
  ASSERT_EQ(each.slots.size(), 3u);
  EXPECT_EQ(each.slots[2].item, 25);
  // Flags count up from the first in slot order: 8 for s1, so 8 + 2 = 10 for the third slot, which
  // takes the third item, 25.
  EXPECT_EQ(each.slots[2].flag, "obj_hit10");
  EXPECT_EQ(each.delayMs, 1000);
}

}  // namespace
}  // namespace keyhole
