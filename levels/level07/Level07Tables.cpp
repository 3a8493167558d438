/*
 * Builds the level's data and packs it into one LevelDefinition. The pieces are joined by numbers
 * and flag names: an item number indexes str_name and checkArr and keys the pick-up and close
 * rows, while the obj_taken, obj_hit, puzzlesolved and clue flags tie rooms, close-ups and drop
 * rules together. The view tables are built on the first call and handed out by reference; the
 * other builders return a new value on each call. definition() gathers them and adds the starting
 * stack and the one view with a step of its own.
 */
#include "levels/level07/Level07Tables.h"

#include <string>

#include "engine/GameClip.h"
#include "engine/ViewRows.h"
#include "levels/level07/Level07Clips.h"

namespace keyhole::level07 {

// The five numbers are obj_hit flags, paired by position with slots s1 to s5 of zm11 in the drop
// rules: index 0 is s1 and obj_hit11, index 4 is s5 and obj_hit15. Both lists need the same length
// and order.
ReusableTool magicLiquid() { return ReusableTool{kMagicLiquid, {11, 12, 13, 14, 15}}; }

LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  // A text's position is its item number, with blanks at 0 and 19: "Buffalo horn" stands at 3
  // (kHorn) and "Bone" at 18 (kBone). A text inserted in the middle would shift the names of the
  // items after it.
  t.variant = DataVariant::D;
  t.str_name = {"",      "Clue",        "Clue", "Buffalo horn", "Clue",    "Clue",    "Clue",
                "Clue",  "Magicliquid", "Clue", "Pumpkin",      "Pumpkin", "Pumpkin", "Pumpkin",
                "Skull", "Ant",         "Eye",  "Seeds",        "Bone",    ""};
  // Has to come before the writes by index below, which need the 51 zeros in place; the highest
  // index written is kBone, 18.
  t.checkArr.assign(kCountedSlots, 0);
  t.checkArr[kSkull] = 1;
  t.checkArr[kAnt] = 1;
  t.checkArr[kEye] = 1;
  t.checkArr[kBone] = 1;
  // The seeds (start count plus one) are filled in from the starting stack.
  t.inspection = {{2, "iner1"}, {5, "iner2"},  {6, "iner3"},  {9, "iner4"},  {4, "iner5"},
                  {1, "iner6"}, {10, "iner7"}, {11, "iner8"}, {12, "iner9"}, {13, "iner10"}};
  return t;
}

NavigationTables navigationTables() {
  NavigationTables t;
  // A row is first object, last object, item. The ranges run from 14 to 34 without gap or overlap,
  // and their sizes match the places to fill: two skulls for zm1, three ants for zm6, four eyes
  // for obj_hit21 to obj_hit24 and four bones for zm16.
  t.pickups = {{14, 15, kSkull, {}}, {16, 18, kAnt, {}}, {19, 22, kEye, {}}, {23, 30, kSeeds, {}}, {31, 34, kBone, {}}};
  // The rows of items 10 to 13 each name two seed objects and one bone object: item 10 has 23 and
  // 24 from the kSeeds range and 31 from the kBone range. The names are literals, so a change to
  // those ranges must be repeated here.
  t.closeRules = {{6, {"obj_taken9"}},
                  {10, {"obj_taken23", "obj_taken24", "obj_taken31"}},
                  {11, {"obj_taken25", "obj_taken26", "obj_taken32"}},
                  {12, {"obj_taken27", "obj_taken28", "obj_taken33"}},
                  {13, {"obj_taken29", "obj_taken30", "obj_taken34"}}};
  return t;
}

using namespace viewrows;

// hotspot() takes a number and only() a full name; the second row of "main1" is spelled out, as
// puzzlesolved1 covers four names at once. Hotspot 1 depends on obj_taken16 to obj_taken18, the
// three ant objects.
const std::vector<RoomEntry>& roomEntries() {
  static const std::vector<RoomEntry> rooms = [] {
    std::vector<RoomEntry> r{
        {"main1",
         {hotspot(1, {"obj_taken16", "obj_taken17", "obj_taken18"}),
          {{"zoom3", "zom3", "zom7", "zom8"}, {"puzzlesolved1"}},
          hotspot(4, {"puzzlesolved2"}),
          hotspot(5, {"obj_taken14"}),
          hotspot(21, {"obj_taken12"}),
          hotspot(2, {"obj_taken2"}),
          hotspot(6, {"obj_taken15"})}},
        {"main2",
         {hotspot(10, {"puzzlesolved3"}), hotspot(26, {"puzzlesolved11"}), hotspot(22, {"puzzlesolved8"}),
          hotspot(20, {"obj_taken7"}), hotspot(9, {"obj_taken3"}), hotspot(19, {"obj_taken6"}),
          hotspot(11, {"obj_taken4"}), only("zomhit3", {"obj_hit3"})}},
        {"main3",
         {hotspot(13, {"puzzlesolved6"}), hotspot(14, {"puzzlesolved6"}), hotspot(15, {"puzzlesolved6"}),
          hotspot(16, {"puzzlesolved6"}), hotspot(31, {"obj_taken13"}), only("zom17", {"obj_taken5"}),
          only("zoom36", {"puzzlesolved5"}), hotspot(29, {"obj_taken10"}), hotspot(32, {"obj_taken1"})}},
        {"main4",
         {hotspot(18, {"obj_taken20"}), hotspot(27, {"obj_taken22"}), hotspot(24, {"obj_taken11"}),
          hotspot(28, {"puzzlesolved12"}), hotspot(25, {"obj_taken21"}), only("zomp9", {"puzzlesolved9"}),
          hotspot(12, {"obj_taken19"}), hotspot(23, {"obj_taken8"})}},
    };
    // Rooms 5 to 10 have no rules: they only record themselves.
    for (int n = 5; n <= 10; ++n) r.push_back({"main" + std::to_string(n), {}});
    return r;
  }();
  return rooms;
}

// Some hints wait for a flag that another row records: "zoom22" marks Clue22_saw, which shows the
// hint of "zoom23" until puzzlesolved8 is set. "zoom26" serves "zoom27" and "zoom28" serves
// "zoom29" in the same way. Others wait for drops, as "zoom11" does for obj_hit6 to obj_hit8, the
// three ants of zm6.
const std::vector<CloseUpEntry>& closeUpEntries() {
  static const std::vector<CloseUpEntry> views = [] {
    // label, back, clue, hint (shown when / hidden again when)
    std::vector<CloseUpEntry> v{
        {"zoom1", "main1", clue(1), hidden(), {}},
        {"zoom2", "main1", clue(2), hidden(), {}},
        {"zoom3", "main1", clue(3), hint({"obj_hit1", "obj_hit2"}, {"puzzlesolved1"}), {}},
        {"zoom4", "main1", clue(4), hidden(), {}},
        {"zoom5", "main1", clue(5), hint({"obj_taken2"}, {"puzzlesolved2"}), {}},
        {"zoom6", "main1", clue(6), hidden(), {}},
        {"zoom7", "main1", "", hidden(), {}},
        {"zoom8", "main1", clue(8), hidden(), {}},
        {"zoom9", "main2", clue(9), hidden(), {}},
        {"zoom10", "main2", clue(10), hidden(), {}},
        {"zoom11", "main2", clue(11), hint({"obj_hit6", "obj_hit7", "obj_hit8"}, {"puzzlesolved3"}), {}},
        {"zoom12", "main4", clue(12), hint({"obj_taken4"}, {"puzzlesolved4"}), {}},
        {"zoom13", "main3", clue(13), hidden(), {}},
        {"zoom14", "main3", clue(14), hidden(), {}},
        {"zoom15", "main3", clue(15), hidden(), {}},
        {"zoom16", "main3", clue(16), hidden(), {}},
        {"zoom17", "main3", clue(17), hidden(), {}},
        {"zoom18", "main4", clue(18), hint({"obj_taken5"}, {"puzzlesolved6"}), {}},
        {"zoom19", "main2", clue(19), hidden(), {}},
        {"zoom20", "main2", clue(20), hidden(), {}},
        {"zoom21", "main1", clue(21), hint({"obj_hit4"}, {"puzzlesolved7"}), {}},
        {"zoom22", "main2", clue(22), hidden(), {}},
        {"zoom23", "main4", clue(23), hint({"Clue22_saw"}, {"puzzlesolved8"}), {}},
        {"zoom24",
         "main4",
         clue(24),
         hint({"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14", "obj_hit15"}, {"puzzlesolved9"}),
         {}},
        {"zoom25", "main4", clue(25), hint({"obj_taken1"}, {"puzzlesolved10"}), {}},
        {"zoom26", "main2", clue(26), hidden(), {}},
        {"zoom27", "main4", "", hint({"Clue26_saw"}, {"puzzlesolved11"}), {}},
        {"zoom28", "main4", clue(28), hidden(), {}},
        {"zoom29", "main3", "", hint({"Clue28_saw"}, {"puzzlesolved12"}), {}},
        {"zoom30", "main4", "", always({"obj_hit16", "obj_hit17", "obj_hit18", "obj_hit19"}), {}},
        {"zoom31", "main3", "", hidden(), {}},
        {"zoom32", "main3", "", hidden(), {}},
    };
    // Close-ups no hotspot of the level opens keep the generic set-up. View 36's label stands on
    // frame 74 (below, a view step): its generic frame 51 carries no label and is never shown.
    const char* backs[] = {"main5", "main4", "main4", "", "main3", "main6", "main4", "main4", "main4", "main4"};
    // backs is read at n - 33, so "zoom37" takes backs[4], "main3". The empty string at index 3
    // keeps the place of the skipped 36; without it the later views would get the wrong room and
    // "zoom42" would read past the end.
    for (int n = 33; n <= 42; ++n) {
      if (n == 36) continue;
      v.push_back({"zoom" + std::to_string(n), backs[n - 33], "", hidden(), {}});
    }
    return v;
  }();
  return views;
}

// The two clue marks are shared with close-ups: "iner5" and "zoom11" both record Clue11_saw,
// "iner8" and "zoom2" both record Clue2_saw.
const std::vector<InspectionEntry>& inspectionEntries() {
  // "iner1" on frame 58 and "iner2" on frame 59 hide the hint button (hintOffFrames); "iner5" on
  // frame 62 marks Clue11_saw and "iner8" on frame 65 marks Clue2_saw.
  static const std::vector<InspectionEntry> views{
      {"iner1", "", false, {}, {}},  {"iner2", "", false, {}, {}},       {"iner3", "", false, {}, {}},
      {"iner4", "", false, {}, {}},  {"iner5", clue(11), false, {}, {}}, {"iner6", "", false, {}, {}},
      {"iner7", "", false, {}, {}},  {"iner8", clue(2), false, {}, {}},  {"iner9", "", false, {}, {}},
      {"iner10", "", false, {}, {}},
  };
  return views;
}

LevelDefinition definition() {
  LevelDefinition d;
  d.level = kLevel;
  // The same variant and level are also set inside makeTables(); the two places have to agree.
  d.variant = DataVariant::D;
  d.tables = makeTables();
  d.navigation = navigationTables();
  // Stores the function itself, not a finished table.
  d.drops = dropTable;
  d.rooms = roomEntries();
  d.closeUps = closeUpEntries();
  d.inspections = inspectionEntries();
  d.hintOffFrames = {58, 59};
  // The close-up of the spread grid ("zoom36", frame 74) records itself and returns to the third
  // room, and leaves the hint button as the view before left it.
  d.viewSteps["zoom36"] = [](GameClip& game) {
    game.backstr = "main3";
    recordView(game, "zoom36");
  };
  d.gameClass = "Level07Game";
  // No parameter check is passed, since AntSockets takes its numbers from class constants.
  d.classes = [](ClassRegistry& classes) { classes.add<AntSockets>("AntSockets"); };
  // 42 seeds in the first slot on a new game; a seed pick-up that opens a new slot marks it too.
  d.startingStack.item = kSeeds;
  d.startingStack.count = kSeedStart;
  d.startingStack.markNewSlot = true;
  return d;
}

}  // namespace keyhole::level07
