/*
 * Supplies level 1 as data: item names and counts, pick-up and close rules, and one row for each
 * room, close-up and inspection view. The rows refer to one another only by item number, view
 * label and flag name, so a misspelt one compiles without complaint. A flag set by one row or drop
 * rule often opens or closes another, as when the clue mark of `zoom1` brings up the hint in
 * `zoom2`. definition() gathers everything, together with the drop rules, into one
 * LevelDefinition.
 */
#include "levels/level01/Level01Tables.h"

#include "engine/ViewRows.h"
#include "levels/level01/Level01Clips.h"

namespace keyhole::level01 {

// Item numbers are positions in `str_name`: 5 is "Shovel", the item the first drop rule tests.
// Inserting a name in the middle would shift every later item away from the numbers used in the
// drop rules and in the tables here.
LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::A;
  t.str_name = {"",      "Clue",   "Stone",       "Box",         "Skull",       "Shovel",      "Box",
                "Clue",  "Clue",   "Key",         "Pot",         "Magicstick",  "Book",        "Clue",
                "Clue",  "Button", "Button",      "Button",      "Magicliquid", "Magicliquid", "Magicliquid",
                "Clue",  "Stone",  "Magicliquid", "Magicliquid", "Magicliquid", "Skull",       "Button",
                "Skull", ""};
  // Index 0 holds the empty text in the original list; as a count it reads as "not counted".
  t.checkArr.assign(kCountedSlots, 0);
  // Items 27 and 28 are the counted ones, since each is used twice: 27 on `zoom3` and `zoom4`, 28
  // in the two sockets of `zm6`. The direct indexing needs kCountedSlots to be above 28.
  t.checkArr[27] = 1;
  t.checkArr[28] = 1;
  // Pairs an item with the view that shows it. The two numberings differ: item 10, the pot, opens
  // `iner13`, where the drop rules then accept the stone, item 2. Each label used here has its row
  // in inspectionEntries().
  t.inspection = {{1, "iner1"},   {8, "iner2"},   {7, "iner3"},  {3, "iner4"},  {6, "iner5"},
                  {12, "iner6"},  {21, "iner7"},  {18, "iner8"}, {19, "iner9"}, {20, "iner10"},
                  {14, "iner11"}, {13, "iner12"}, {10, "iner13"}};
  return t;
}

NavigationTables navigationTables() {
  NavigationTables t;
  // Two objects lead to one counted item: objects 27 and 28 to item 27, objects 29 and 30 to item
  // 28.
  t.pickups = {{27, 28, 27, {}}, {29, 30, 28, {}}};
  // Each item keyed here also has an inspection view in makeTables(), and its flag belongs to a
  // different object: item 10, seen in `iner13`, goes with obj_taken26.
  t.closeRules = {{3, {"obj_taken8"}},   {6, {"obj_taken22"}},  {10, {"obj_taken26"}},
                  {18, {"obj_taken23"}}, {19, {"obj_taken24"}}, {20, {"obj_taken25"}}};
  return t;
}

using namespace viewrows;

// Built on the first call and kept, so the returned reference stays good for later callers.
const std::vector<RoomEntry>& roomEntries() {
  static const std::vector<RoomEntry> rooms = [] {
    // A rule with several flags waits for all of them: hotspot 2 in `main2` stays while only one
    // of obj_taken27 and obj_taken28 is set. Rules written out in braces hide just the instances
    // they name, so `zom30` goes without touching `zoom30`. No row sets `stopAtMissing`, so an
    // instance a room lacks is skipped and the rest still hide.
    std::vector<RoomEntry> r{
        {"main1",
         {hotspot(1, {"puzzlesolved1"}),
          hotspot(3, {"obj_taken1"}),
          hotspot(4, {"obj_taken2"}),
          hotspot(5, {"obj_taken4"}),
          {{"zom30"}, {"obj_taken3"}},
          hotspot(7, {"puzzlesolved3"}),
          hotspot(15, {"puzzlesolved7"})}},
        {"main2",
         {hotspot(2, {"obj_taken27", "obj_taken28"}), hotspot(9, {"obj_taken6"}), hotspot(10, {"obj_hit11"}),
          hotspot(8, {"obj_taken7"}), hotspot(31, {"obj_taken5"}), hotspot(6, {"puzzlesolved14"})}},
        {"main3",
         {hotspot(11, {"obj_taken9"}),
          hotspot(28, {"puzzlesolved5"}),
          hotspot(13, {"obj_taken10"}),
          hotspot(21, {"obj_taken11"}),
          hotspot(12, {"obj_taken12"}),
          hotspot(32, {"obj_taken29"}),
          hotspot(14, {"puzzlesolved7"}),
          {{"zomhit2"}, {"obj_hit2"}}}},
        {"main4",
         {{{"zom266", "zom267"}, {"puzzlesolved9"}},
          hotspot(18, {"obj_taken30"}),
          hotspot(26, {"obj_taken16"}),
          hotspot(34, {"obj_taken14"}),
          hotspot(25, {"obj_taken15"}),
          hotspot(24, {"obj_taken13"}),
          hotspot(33, {"obj_taken21"}),
          {{"zomhit21"}, {"obj_hit21"}}}},
        {"main5",
         {hotspot(22, {"puzzlesolved11"}), hotspot(20, {"obj_taken18"}), hotspot(23, {"obj_taken17"}),
          hotspot(16, {"obj_taken20"}), hotspot(27, {"obj_taken19"}), hotspot(17, {"puzzlesolved8"})}},
    };
    // These five rooms have nothing to hide, but their rows still let enterRoom() record them as
    // the view to resume; `zoom38` also names `main6` as its way back.
    for (int n = 6; n <= 10; ++n) r.push_back({"main" + std::to_string(n), {}});
    return r;
  }();
  return rooms;
}

// The hint columns follow HintRule: hint({}, {}) never shows the button, because an empty first
// list does not count as met. `zoom2` shows it once Clue1_saw is set and drops it at
// puzzlesolved1. `zoom21` is spelt out to set `always`: its button is there from the start and
// stays while any of obj_hit8, obj_hit9 and obj_hit10 is unset. An empty clue column marks nothing
// on entry.
const std::vector<CloseUpEntry>& closeUpEntries() {
  static const std::vector<CloseUpEntry> views = [] {
    // label, back, clue, hint (shown when, hidden again when)
    std::vector<CloseUpEntry> v{
        {"zoom1", "main1", "Clue1_saw", hint({}, {}), {}},
        {"zoom2", "main2", "Clue2_saw", hint({"Clue1_saw"}, {"puzzlesolved1"}), {}},
        {"zoom3", "main1", "Clue3_saw", hint({}, {}), {}},
        {"zoom4", "main1", "Clue4_saw", hint({}, {}), {}},
        {"zoom5", "main1", "Clue5_saw", hint({"obj_taken1"}, {"puzzlesolved2"}), {}},
        {"zoom6", "main2", "Clue6_saw", hint({}, {}), {}},
        {"zoom7", "main1", "Clue7_saw", hint({}, {}), {}},
        {"zoom8", "main2", "Clue8_saw", hint({"Clue7_saw"}, {"puzzlesolved3"}), {}},
        {"zoom9", "main2", "Clue9_saw", hint({"obj_taken7", "obj_taken8"}, {"puzzlesolved4"}), {}},
        {"zoom10", "main2", "Clue10_saw", hint({}, {}), {}},
        {"zoom11", "main3", "Clue11_saw", hint({"Clue28_saw"}, {"puzzlesolved5"}), {}},
        {"zoom12", "main3", "Clue12_saw", hint({}, {}), {}},
        {"zoom13", "main3", "Clue13_saw", hint({"obj_taken12"}, {"puzzlesolved6"}), {}},
        {"zoom14", "main3", "Clue14_saw", hint({}, {}), {}},
        {"zoom15", "main1", "Clue15_saw", hint({}, {}), {}},
        {"zoom16", "main5", "Clue16_saw", hint({"Clue15_saw"}, {"puzzlesolved7"}), {}},
        {"zoom17", "main5", "Clue17_saw", hint({}, {}), {}},
        {"zoom18", "main4", "Clue18_saw", hint({"Clue17_saw"}, {"puzzlesolved8"}), {}},
        {"zoom19", "main4", "Clue19_saw", hint({}, {}), {}},
        {"zoom20", "main5", "Clue20_saw", hint({"obj_hit6", "obj_hit7"}, {"puzzlesolved9"}), {}},
        {"zoom21", "main3", "Clue21_saw", {true, {}, {"obj_hit8", "obj_hit9", "obj_hit10"}}, {}},
        {"zoom22", "main5", "Clue22_saw", hint({"obj_taken14"}, {"puzzlesolved10"}), {}},
        {"zoom23", "main5", "Clue23_saw", hint({"puzzlesolved10"}, {"puzzlesolved11"}), {}},
        {"zoom24", "main4", "Clue24_saw", hint({}, {}), {}},
        {"zoom25", "main4", "Clue25_saw", hint({}, {}), {}},
        {"zoom26", "main4", "", hint({"obj_taken13"}, {"puzzlesolved12"}), {}},
        {"zoom27", "main5", "", hint({}, {}), {}},
        {"zoom28", "main3", "Clue28_saw", hint({}, {}), {}},
        {"zoom29", "main2", "", hint({}, {}), {}},
        {"zoom30", "main1", "", hint({}, {}), {}},
        {"zoom31", "main2", "", hint({}, {}), {}},
        {"zoom32", "main3", "", hint({}, {}), {}},
        {"zoom33", "main4", "", hint({}, {}), {}},
        {"zoom34", "main4", "", hint({}, {}), {}},
        {"zoom35", "main4", "", hint({}, {}), {}},
        {"zoom36", "main2", "", hint({}, {}), {}},
        {"zoom37", "main3", "", hint({}, {}), {}},
        {"zoom38", "main6", "", hint({}, {}), {}},
        {"zoom39", "main4", "", hint({}, {}), {}},
        {"zoom40", "main4", "", hint({}, {}), {}},
        {"zoom41", "main4", "", hint({}, {}), {}},
        {"zoom42", "main4", "", hint({}, {}), {}},
    };
    return v;
  }();
  return views;
}

// With `false` the rule beside it is ignored and the button stays as the previous view left it;
// only `iner5` decides for itself, showing it from obj_hit5 until puzzlesolved14. `iner3` and
// `iner6` set the same marks as `zoom11` and `zoom2`, so either way of seeing the clue counts.
const std::vector<InspectionEntry>& inspectionEntries() {
  // label, clue, whether it has a hint rule, the rule
  static const std::vector<InspectionEntry> views{
      {"iner1", "", false, {}, {}},
      {"iner2", "", false, {}, {}},
      {"iner3", "Clue11_saw", false, {}, {}},
      {"iner4", "", false, {}, {}},
      {"iner5", "", true, hint({"obj_hit5"}, {"puzzlesolved14"}), {}},
      {"iner6", "Clue2_saw", false, {}, {}},
      {"iner7", "", false, {}, {}},
      {"iner8", "", false, {}, {}},
      {"iner9", "", false, {}, {}},
      {"iner10", "", false, {}, {}},
      {"iner11", "", false, {}, {}},
      {"iner12", "", false, {}, {}},
      {"iner13", "", false, {}, {}},
  };
  return views;
}

LevelDefinition definition() {
  LevelDefinition d;
  // Level and variant are set here and again inside makeTables(), so the two places have to agree.
  d.level = kLevel;
  d.variant = DataVariant::A;
  d.tables = makeTables();
  d.navigation = navigationTables();
  // The function itself is handed over, not its result, so the drop table is built when `drops` is
  // called; the tables above are built at once.
  d.drops = dropTable;
  d.rooms = roomEntries();
  d.closeUps = closeUpEntries();
  d.inspections = inspectionEntries();
  // Frames between the last close-up and the first inspection view: they only hide the hint button.
  d.hintOffFrames = {58, 59};
  // This is a name, not a type: it has to match the string under which registerClasses() adds the
  // game clip. The list below holds only the four scene clips.
  d.gameClass = "Level01Game";
  d.classes = [](ClassRegistry& classes) {
    classes.add<OpeningTarget>("OpeningTarget");
    classes.add<ReturningTarget>("ReturningTarget");
    classes.add<PotContents>("PotContents");
    classes.add<TapAwayCover>("TapAwayCover");
  };
  return d;
}

}  // namespace keyhole::level01
