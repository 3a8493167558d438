/*
 * Builds the data that drives level 10 and gathers it in one LevelDefinition, which definition()
 * assembles from the other functions here and dropTable. Progress is held in named flags:
 * obj_taken for pick-ups, obj_hit for filled drop targets, puzzlesolved for puzzles, and clue
 * flags for views seen. The view tables and close rules name these flags by number, so renumbering
 * an object or a drop target means changing those rows by hand. The three view tables are built
 * once, on first use, and handed out by reference.
 */
#include "levels/level10/Level10Tables.h"

#include "engine/GameClip.h"
#include "engine/ViewRows.h"
#include "levels/level10/Level10Clips.h"
#include "platform/timeline/ClassRegistry.h"

namespace keyhole::level10 {

LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::B;
  // A text's position is its item number, so the order must agree with the header's constants:
  // entry 5 is Knife (kKnife) and entry 18 is Stone (kStone). The skulls hold four separate
  // numbers, which lets each open its own inspection view below.
  t.str_name = {"",      "Skull",    "Skull",       "Skull", "Skull", "Knife",   "Clue", "Key",         "Hammer",
                "Eye",   "Box",      "Magicliquid", "Clue",  "Sward", "Pumpkin", "Book", "Magicliquid", "Bone",
                "Stone", "WitchCap", "Seeds",       ""};
  // Index 0 holds the empty text in the original list; as a count it reads as "not counted".
  t.checkArr.assign(kCountedSlots, 0);
  // The drop rules use up one unit of these three per slot. Seeds stay at 0 although they are
  // picked up as a range too.
  t.checkArr[kBone] = 1;
  t.checkArr[kStone] = 1;
  t.checkArr[kWitchCap] = 1;
  // The press handler tests the examinable items in this order; the map keeps one view per item.
  t.inspection = {{6, "iner1"}, {10, "iner2"}, {15, "iner3"}, {1, "iner4"},  {2, "iner5"},
                  {3, "iner6"}, {4, "iner7"},  {11, "iner8"}, {14, "iner9"}, {12, "iner10"}};
  return t;
}

NavigationTables navigationTables() {
  NavigationTables t;
  // Each row maps an inclusive range of object numbers to the item they stack as. Objects and
  // items are numbered separately: object 18 gives a bone, while item 18 is the stone. The first
  // three ranges hold 2, 4 and 4 objects, exactly as many as the drop rules have slots for.
  t.pickups = {{17, 18, kBone, {}},
               {19, 22, kStone, {}},
               {23, 26, kWitchCap, {}},
               {kFirstSeedObject, kLastSeedObject, kSeeds, {}}};
  // Pairs an examined item with the flags of what is taken out of it. Skull 1 waits for object 19,
  // which the ranges above turn into a stone. The pumpkin's five seeds are written out, so
  // changing kFirstSeedObject or kLastSeedObject means editing that row as well.
  t.closeRules = {{10, {"obj_taken15"}},
                  {1, {"obj_taken19"}},
                  {2, {"obj_taken20"}},
                  {3, {"obj_taken21"}},
                  {4, {"obj_taken22"}},
                  {11, {"obj_taken16"}},
                  {kPumpkin, {"obj_taken27", "obj_taken28", "obj_taken29", "obj_taken30", "obj_taken31"}}};
  // Every row looks at the item the examined slot holds at its turn.
  t.closeRulesReadSlot = true;
  return t;
}

// These targets must match the four tool.on rules in dropTable, because the hammer leaves with the
// last of them.
ReusableTool hammer() { return {kHammer, {21, 22, 23, 24}}; }

using namespace viewrows;

// Each row pairs scene instances with the flags that hide them. A braced row names its instances
// directly, so the last row of main4 hides three at once on puzzlesolved10.
const std::vector<RoomEntry>& roomEntries() {
  static const std::vector<RoomEntry> rooms = [] {
    std::vector<RoomEntry> r{
        {"main1",
         {hotspot(26, {"obj_taken1"}), hotspot(9, {"obj_taken9"}), hotspot(2, {"obj_taken5", "obj_taken6"}),
          hotspot(19, {"obj_taken23"}), hotspot(3, {"obj_taken7"}), hotspot(7, {"obj_taken18"})}},
        {"main2",
         {hotspot(11, {"obj_taken10"}), hotspot(8, {"puzzlesolved4"}), hotspot(27, {"obj_taken2"}),
          hotspot(18, {"obj_taken24"}), hotspot(6, {"obj_taken8"}), hotspot(13, {"puzzlesolved6"}),
          hotspot(5, {"puzzlesolved3"})}},
        {"main3",
         {hotspot(28, {"obj_taken3"}), hotspot(15, {"obj_taken12"}), hotspot(16, {"obj_taken25"}),
          hotspot(4, {"obj_hit1"}), hotspot(12, {"obj_taken26"}), hotspot(1, {"puzzlesolved1"}),
          hotspot(29, {"obj_taken17"}), hotspot(10, {"puzzlesolved5"})}},
        {"main4",
         {hotspot(23, {"puzzlesolved14"}),
          hotspot(22, {"obj_taken14"}),
          // zoom14 stands inside the opener of open5, which hides it itself.
          {{"zom14"}, {"obj_taken11"}},
          hotspot(20, {"obj_taken13"}),
          hotspot(24, {"obj_taken4"}),
          // zoom21 stands inside zm11, which hides it itself.
          {{"zom21"}, {"puzzlesolved13"}},
          {{"zoom17", "zomhit18", "zomhit19"}, {"puzzlesolved10"}}}},
    };
    // These rooms hide nothing, but zoom33 and zoom38 lead back to main5 and main6.
    for (int n = 5; n <= 10; ++n) r.push_back({"main" + std::to_string(n), {}});
    return r;
  }();
  return rooms;
}

// Hints are chained through flags. For example, zoom1 records its clue flag, which brings up the
// hint of zoom2 until puzzlesolved1 is set; obj_hit2 likewise ends the hint of zoom5 and starts
// that of zoom6.
const std::vector<CloseUpEntry>& closeUpEntries() {
  static const std::vector<CloseUpEntry> views = [] {
    // The numbers follow the slot groups in dropTable: base 6 with four slots gives obj_hit6 to
    // obj_hit9.
    const std::vector<std::string> stones{"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9"};
    // Used by two views: the filled slots end the hint of zoom8 and bring up that of zoom9. The
    // liquid flags do the same for zoom17 and zoom18.
    const std::vector<std::string> bones{"obj_hit16", "obj_hit17"};
    const std::vector<std::string> liquid{"obj_hit18", "obj_hit19"};
    // label, back, clue, hint (shown when, hidden again when)
    std::vector<CloseUpEntry> v{
        {"zoom1", "main3", clue(1), hidden(), {}},
        {"zoom2", "main1", clue(2), hint({clue(1)}, {"puzzlesolved1"}), {}},
        {"zoom3", "main1", clue(3), hint({"obj_taken6"}, {"puzzlesolved2"}), {}},
        {"zoom4", "main3", clue(4), hidden(), {}},
        {"zoom5", "main2", clue(5), always({"obj_hit2"}), {}},
        {"zoom6", "main2", clue(6), hint({"obj_hit2"}, {"puzzlesolved3"}), {}},
        {"zoom7", "main1", clue(7), always(stones), {}},
        {"zoom8", "main2", clue(8), always(bones), {}},
        {"zoom9", "main1", clue(9), hint(bones, {"puzzlesolved4"}), {}},
        {"zoom10", "main3", clue(10), hidden(), {}},
        {"zoom11", "main2", clue(11), hint({clue(10)}, {"puzzlesolved5"}), {}},
        {"zoom12", "main3", clue(12), hint({"obj_hit3"}, {"puzzlesolved6"}), {}},
        {"zoom13", "main2", clue(13), hidden(), {}},
        {"zoom14", "main4", clue(14), hidden(), {}},
        {"zoom15", "main3", clue(15), hidden(), {}},
        {"zoom16", "main3", clue(16), hint({"obj_taken12"}, {"puzzlesolved9"}), {}},
        {"zoom17", "main4", clue(17), always(liquid), {}},
        {"zoom18", "main2", clue(18), hint(liquid, {"puzzlesolved10"}), {}},
        {"zoom19", "main1", clue(19), hidden(), {}},
        {"zoom20", "main4", clue(20), hidden(), {}},
        {"zoom21", "main4", clue(21), hidden(), {}},
        {"zoom22", "main4", clue(22), hint({clue(21)}, {"puzzlesolved13"}), {}},
        {"zoom23", "main4", clue(23), hidden(), {}},
        {"zoom24", "main4", clue(24), hint({clue(23)}, {"puzzlesolved14"}), {}},
        {"zoom25", "main2", clue(25), hidden(), {}},
        {"zoom26", "main1", "", hidden(), {}},
        {"zoom27", "main2", "", hidden(), {}},
        {"zoom28", "main3", "", hidden(), {}},
        {"zoom29", "main3", "", hidden(), {}},
        {"zoom30", "main4", "", hidden(), {}},
        {"zoom31", "main3", "", hidden(), {}},
        {"zoom32", "main3", "", hidden(), {}},
        {"zoom33", "main5", "", hidden(), {}},
        {"zoom34", "main4", "", hidden(), {}},
        {"zoom35", "main4", "", hidden(), {}},
        {"zoom36", "main2", "", hidden(), {}},
        {"zoom37", "main3", "", hidden(), {}},
        {"zoom38", "main6", "", hidden(), {}},
        {"zoom39", "main4", "", hidden(), {}},
        {"zoom40", "main4", "", hidden(), {}},
        {"zoom41", "main4", "", hidden(), {}},
        {"zoom42", "main4", "", hidden(), {}},
    };
    return v;
  }();
  return views;
}

// iner8 records the same clue flag as zoom2, so seeing either view sets it.
const std::vector<InspectionEntry>& inspectionEntries() {
  // label, clue, whether it has a hint rule, the rule. "iner1" to "iner10" stand on frames 58 to
  // 67: frames 58 and 59 (iner1, iner2) hide the hint button, frame 65 (iner8) marks Clue2_saw; the
  // others leave the button as it was.
  static const std::vector<InspectionEntry> views{
      {"iner1", "", true, hidden(), {}}, {"iner2", "", true, hidden(), {}}, {"iner3", "", false, {}, {}},
      {"iner4", "", false, {}, {}},      {"iner5", "", false, {}, {}},      {"iner6", "", false, {}, {}},
      {"iner7", "", false, {}, {}},      {"iner8", clue(2), false, {}, {}}, {"iner9", "", false, {}, {}},
      {"iner10", "", false, {}, {}},
  };
  return views;
}

LevelDefinition definition() {
  LevelDefinition d;
  d.level = kLevel;
  d.variant = DataVariant::B;
  d.tables = makeTables();
  d.navigation = navigationTables();
  d.drops = dropTable;
  d.rooms = roomEntries();
  d.closeUps = closeUpEntries();
  d.inspections = inspectionEntries();
  d.startingStack.item = kSeeds;
  d.startingStack.count = kStartSeeds;
  d.startingStack.markNewSlot = true;
  // The door is started right after the tap that takes the fifth seed, while that seed still flies.
  d.seedGoal.test = SeedGoal::Test::OnTap;
  // Adds objects 27 to 31, the same span as the seed pick-up range.
  for (int n = kFirstSeedObject; n <= kLastSeedObject; ++n) d.seedGoal.objects.push_back(n);
  d.gameClass = "Level10Game";
  d.classes = [](ClassRegistry& classes) { classes.add<CaseTwin>("CaseTwin"); };
  return d;
}

}  // namespace keyhole::level10
