/*
 * Describes level 3 as data: items, pick-up ranges, inspection closing rules, what rooms hide and
 * when close-ups offer a hint. definition() collects the tables, the drop rules and the level's
 * own clip class into one value. The tables refer to each other only through item numbers and flag
 * names, and the drop rules use the same ones, so the seeds, pumpkins and bones have to be
 * renumbered in all of them together.
 */
#include "levels/level03/Level03Tables.h"

#include <string>

#include "engine/ViewRows.h"
#include "levels/level03/Level03Clips.h"

namespace keyhole::level03 {

LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::C;
  // Items 7 and 11 to 15 share the name Pumpkin but need numbers of their own, since each opens a
  // different inspection view.
  t.str_name = {"",      "Banana", "Clue",    "Skull",   "Hammer",  "Clue",    "Sward",   "Pumpkin", "Book",
                "Clue",  "Clue",   "Pumpkin", "Pumpkin", "Pumpkin", "Pumpkin", "Pumpkin", "Seeds",   "Button",
                "Skull", "Clue",   "Bone",    "Bone",    "Bone",    "Bone",    ""};
  // Sized from the texts, so it has 25 entries, 0 to 24, including the unnamed last one. Only
  // seeds and buttons are marked.
  t.checkArr.assign(t.str_name.size(), 0);
  t.checkArr[kSeeds] = 1;
  t.checkArr[kButton] = 1;
  t.inspection = {{3, "iner1"},   {9, "iner2"},   {8, "iner3"},  {10, "iner4"}, {2, "iner5"},
                  {5, "iner6"},   {11, "iner7"},  {12, "iner8"}, {13, "iner9"}, {14, "iner10"},
                  {15, "iner11"}, {19, "iner12"}, {7, "iner13"}};
  return t;
}

NavigationTables navigationTables() {
  NavigationTables t;
  // Pick-ups 16 to 25 are the ten seeds and 26 to 29 the four buttons. From 30 on each pick-up
  // gives an item of its own, numbered twelve lower: 30 gives 18 and 35 gives 23. Flags use the
  // pick-up number and drop rules the item number, so the two must not be mixed up.
  t.pickups = {{16, 25, kSeeds, {}}, {26, 29, kButton, {}}, {30, 30, 18, {}}, {31, 31, 19, {}},
               {32, 32, 20, {}},     {33, 33, 21, {}},      {34, 34, 22, {}}, {35, 35, 23, {}}};
  // Keyed by the inspected item. Item 13 opens iner9, where the sword's cut has number 23, and its
  // row waits for obj_taken20 and obj_taken21, that pumpkin's two seeds. The five pumpkin rows
  // together use pick-ups 16 to 25, the ten that the end skull's drop needs. Item 7, the pumpkin
  // the sword has no rule for, has no row.
  t.closeRules = {{8, {"obj_taken10"}},
                  {3, {"obj_taken9"}},
                  {11, {"obj_taken16", "obj_taken17"}},
                  {12, {"obj_taken18", "obj_taken19"}},
                  {13, {"obj_taken20", "obj_taken21"}},
                  {14, {"obj_taken22", "obj_taken23"}},
                  {15, {"obj_taken24", "obj_taken25"}}};
  // A pumpkin whose seeds are both taken leaves even when it only moved into the examined slot
  // because the one examined left before it.
  t.closeRulesReadSlot = true;
  return t;
}

using namespace viewrows;

// Hotspots 1 to 4, one in each of main1 to main4, all depend on puzzlesolved4, the flag that also
// ends the hint of zoom10. zomhit3 depends on obj_hit3, the number of the skull's drop on main4.
const std::vector<RoomEntry>& roomEntries() {
  static const std::vector<RoomEntry> rooms = [] {
    std::vector<RoomEntry> r{
        {"main1",
         {hotspot(23, {"puzzlesolved15"}), hotspot(8, {"obj_taken1"}), hotspot(16, {"obj_taken13"}),
          hotspot(27, {"obj_taken32"}), hotspot(1, {"puzzlesolved4"}), hotspot(28, {"obj_taken33"}),
          hotspot(18, {"puzzlesolved11"})}},
        {"main2",
         {hotspot(12, {"puzzlesolved7", "puzzlesolved8"}), hotspot(10, {"obj_taken26"}), hotspot(29, {"obj_taken34"}),
          hotspot(2, {"puzzlesolved4"}), hotspot(22, {"obj_taken31", "obj_taken28"}), hotspot(6, {"obj_taken4"}),
          hotspot(30, {"obj_taken35"}), hotspot(7, {"obj_taken2", "obj_taken3"})}},
        {"main3",
         {hotspot(14, {"obj_taken12"}), hotspot(3, {"puzzlesolved4"}), hotspot(13, {"obj_taken11"}),
          hotspot(19, {"obj_taken5"}), hotspot(5, {"puzzlesolved1"}), hotspot(24, {"obj_taken15", "obj_taken30"})}},
        {"main4",
         {hotspot(20, {"obj_taken14"}),
          hotspot(31, {"obj_taken8"}),
          hotspot(21, {"puzzlesolved13"}),
          hotspot(11, {"obj_taken27"}),
          hotspot(4, {"puzzlesolved4"}),
          hotspot(17, {"obj_taken6"}),
          hotspot(15, {"puzzlesolved9"}),
          hotspot(9, {"obj_taken7"}),
          hotspot(25, {"obj_taken29"}),
          {{"zomhit3"}, {"obj_hit3"}}}},
    };
    // Rooms 5 to 10 hide nothing but are still listed; zoom33 and zoom38 lead back to main5 and
    // main6.
    for (int n = 5; n <= 10; ++n) r.push_back({"main" + std::to_string(n), {}});
    return r;
  }();
  return rooms;
}

const std::vector<CloseUpEntry>& closeUpEntries() {
  // Flags chain the hints: puzzlesolved14 ends the one in zoom23 and starts the one in zoom24. The
  // clue in zoom12 starts the hint of zoom14, and the hints of zoom13 and zoom14 end at
  // puzzlesolved7 and puzzlesolved8, the two flags hotspot 12 on main2 depends on. Renaming a flag
  // in one row can therefore break another row or a room.
  static const std::vector<CloseUpEntry> views = [] {
    // label, back, clue, hint (shown when, hidden again when)
    std::vector<CloseUpEntry> v{
        {"zoom1", "main1", "Clue1_saw", hidden(), {}},
        {"zoom2", "main2", "Clue2_saw", hidden(), {}},
        {"zoom3", "main3", "Clue3_saw", hidden(), {}},
        {"zoom4", "main4", "Clue4_saw", hidden(), {}},
        {"zoom5", "main3", "Clue5_saw", hidden(), {}},
        {"zoom6", "main2", "Clue6_saw", hint({"obj_taken10"}, {"puzzlesolved1"}), {}},
        {"zoom7", "main2", "", hidden(), {}},
        {"zoom8", "main1", "Clue8_saw", hint({"obj_taken2"}, {"puzzlesolved2"}), {}},
        {"zoom9", "main4", "Clue9_saw", always({"puzzlesolved3"}), {}},
        {"zoom10", "main2", "Clue10_saw", hint({"obj_taken7"}, {"puzzlesolved4"}), {}},
        {"zoom11", "main4", "Clue11_saw", hint({"obj_taken9"}, {"puzzlesolved5"}), {}},
        {"zoom12", "main2", "Clue12_saw", hidden(), {}},
        {"zoom13", "main3", "Clue13_saw", hint({"puzzlesolved6"}, {"puzzlesolved7"}), {}},
        {"zoom14", "main3", "Clue14_saw", hint({"Clue12_saw"}, {"puzzlesolved8"}), {}},
        {"zoom15", "main4", "Clue15_saw", hidden(), {}},
        {"zoom16", "main1", "Clue16_saw", hint({"open10"}, {"puzzlesolved9"}), {}},
        {"zoom17", "main4", "Clue17_saw", hidden(), {}},
        {"zoom18", "main1", "Clue18_saw", hidden(), {}},
        {"zoom19", "main3", "Clue19_saw", hint({"Clue18_saw"}, {"puzzlesolved11"}), {}},
        {"zoom20", "main4", "Clue20_saw", hint({"obj_taken5"}, {"puzzlesolved12"}), {}},
        {"zoom21", "main4", "Clue21_saw", hidden(), {}},
        {"zoom22", "main2", "Clue22_saw", hint({"Clue21_saw"}, {"puzzlesolved13"}), {}},
        {"zoom23", "main1", "Clue23_saw", hint({"obj_taken31"}, {"puzzlesolved14"}), {}},
        {"zoom24", "main3", "Clue24_saw", hint({"puzzlesolved14"}, {"puzzlesolved15"}), {}},
        {"zoom25", "main4", "Clue25_saw", always({"puzzlesolved16"}), {}},
        {"zoom26", "main4", "", hidden(), {}},
        {"zoom27", "main1", "", hidden(), {}},
        {"zoom28", "main1", "", hidden(), {}},
        {"zoom29", "main2", "", hidden(), {}},
        {"zoom30", "main2", "", hidden(), {}},
        {"zoom31", "main4", "", hidden(), {}},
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
  // The list is a function-local static, so the reference outlives the call and later calls return
  // the same rows.
  return views;
}

const std::vector<InspectionEntry>& inspectionEntries() {
  // label, clue, whether it has a hint rule, the rule. iner3 lies on frame 62 and iner6 on frame
  // 65, whose scripts mark Clue11_saw and Clue2_saw.
  static const std::vector<InspectionEntry> views{
      {"iner1", "", false, {}, {}},  {"iner2", "", false, {}, {}},  {"iner3", "Clue11_saw", false, {}, {}},
      {"iner4", "", false, {}, {}},  {"iner5", "", false, {}, {}},  {"iner6", "Clue2_saw", false, {}, {}},
      {"iner7", "", false, {}, {}},  {"iner8", "", false, {}, {}},  {"iner9", "", false, {}, {}},
      {"iner10", "", false, {}, {}}, {"iner11", "", false, {}, {}}, {"iner12", "", false, {}, {}},
      {"iner13", "", false, {}, {}},
  };
  return views;
}

LevelDefinition definition() {
  LevelDefinition d;
  d.level = kLevel;
  d.variant = DataVariant::C;
  d.tables = makeTables();
  d.navigation = navigationTables();
  d.drops = dropTable;
  d.rooms = roomEntries();
  d.closeUps = closeUpEntries();
  d.inspections = inspectionEntries();
  // Frames between the last close-up and the first inspection view: they only hide the hint button.
  d.hintOffFrames = {58, 59};
  d.gameClass = "Level03Game";
  // Registered without a parameter checker, unlike level 2's PoolCycler, so TapSocket::onCreated
  // does the checking itself when the clip is created.
  d.classes = [](ClassRegistry& classes) { classes.add<TapSocket>("TapSocket"); };
  return d;
}

}  // namespace keyhole::level03
