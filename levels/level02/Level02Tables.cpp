/*
 * Holds what sets level 2 apart as plain values: items and their counts, pick-up ranges, what
 * rooms hide and when close-ups offer a hint. definition() gathers them by calling the other
 * builders. The view lists are built once and shared; the other tables are built afresh on each
 * call. Numbers and flag names alone tie these tables to each other and to the drop rules, so a
 * renumbered item, pick-up or obj_hit flag has to change wherever it is named.
 */
#include "levels/level02/Level02Tables.h"

#include "engine/ViewRows.h"
#include "levels/level02/Level02Clips.h"

namespace keyhole::level02 {

LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::C;
  // Index 20 is the slot's empty look: it names nothing.
  t.str_name = {"",          "Pumpkin", "Skull",  "Clue",  "Knife", "Clue",    "Clue",
                "Skull",     "Hammer",  "Ivory",  "Ivory", "Ivory", "Bone",    "Spider",
                "Red Stone", "Eye",     "Button", "Coin",  "Bone",  "Pumpkin", ""};
  // One entry per item number, 0 to 19, so an item indexes its own entry; the empty look at 20 has
  // a text but no entry here.
  t.checkArr.assign(kItems + 1, 0);
  // Items 13 to 19 are the ones picked up more than once, the same seven that have a row in
  // navigationTables.
  for (int item = 13; item <= 19; ++item) t.checkArr[item] = 1;
  // Each pair is an item number and its view. Items 12, 2 and 1 open iner2, iner4 and iner6, the
  // three views that are also drop targets for the hammer and the knife.
  t.inspection = {{5, "iner1"}, {12, "iner2"}, {3, "iner3"}, {2, "iner4"}, {6, "iner5"}, {1, "iner6"}};
  return t;
}

NavigationTables navigationTables() {
  NavigationTables t;
  // Each row maps a run of obj_taken numbers to the one item they add: 22 to 25 all give item 17,
  // four coins for the four slots of zm11. The seven rows cover 13 to 32 without gap or overlap.
  t.pickups = {{13, 15, 13, {}}, {16, 17, 14, {}}, {18, 19, 15, {}}, {20, 21, 16, {}},
               {22, 25, 17, {}}, {26, 28, 18, {}}, {29, 32, 19, {}}};
  // Keyed by the inspected item, not by the view: the row for 12 concerns iner2 and waits for
  // obj_taken21, which lies in the button range 20 to 21 above.
  t.closeRules = {{12, {"obj_taken21"}}, {2, {"obj_taken13"}}, {1, {"obj_taken14"}}};
  return t;
}

namespace {

using namespace viewrows;

// Level 2 hides several instances under one rule.
HideRule only(std::vector<std::string> instances, std::vector<std::string> when) {
  return {std::move(instances), std::move(when)};
}

}  // namespace

const std::vector<RoomEntry>& roomEntries() {
  static const std::vector<RoomEntry> rooms = [] {
    std::vector<RoomEntry> r{
        {"main1",
         {hotspot(24, {"puzzlesolved11"}), hotspot(23, {"obj_taken1"}), hotspot(5, {"obj_taken10", "obj_taken22"}),
          hotspot(21, {"obj_taken2"}), only({"zom12"}, {"puzzlesolved5"}), only({"zom10"}, {"puzzlesolved4"})}},
        // The second rule for zoom31 (on obj_taken5) is left out: taking object 5 first would hide
        // the only way to object 3, which the two-button sequence needs.
        {"main2",
         {hotspot(7, {"obj_taken11", "obj_taken23"}), hotspot(11, {"obj_taken20"}), hotspot(15, {"puzzlesolved6"}),
          hotspot(31, {"obj_taken3"}), only({"zom30"}, {"obj_taken4"}), hotspot(20, {"puzzlesolved9"})}},
        {"main3",
         {hotspot(9, {"obj_taken18"}), hotspot(4, {"puzzlesolved2"}), hotspot(25, {"obj_taken31"}),
          hotspot(28, {"obj_taken5"}), hotspot(22, {"obj_taken6", "obj_taken15"}),
          hotspot(13, {"obj_taken19", "obj_taken25"}), hotspot(32, {"obj_taken12"})}},
        {"main4",
         {hotspot(26, {"obj_taken26", "obj_taken27", "obj_taken28"}), hotspot(14, {"obj_taken7"}),
          hotspot(1, {"puzzlesolved1"}), hotspot(27, {"obj_taken30"}), hotspot(6, {"puzzlesolved3"}),
          hotspot(17, {"obj_taken32"}), only({"zomhit6"}, {"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9"}),
          hotspot(3, {"obj_taken16"})}},
        {"main5",
         {hotspot(18, {"puzzlesolved12"}), hotspot(8, {"obj_taken17", "obj_taken24"}), hotspot(16, {"obj_taken8"}),
          hotspot(19, {"puzzlesolved12"}), hotspot(2, {"obj_taken9"}), only({"zomp1", "zomp2"}, {"puzzlesolved12"})}},
    };
    // An empty rule list still matters: the room needs its entry to be recorded, and zoom38 leads
    // back to main6.
    for (int n = 6; n <= 10; ++n) r.push_back({"main" + std::to_string(n), {}});
    return r;
  }();
  return rooms;
}

const std::vector<CloseUpEntry>& closeUpEntries() {
  // The obj_hit lists of always() repeat numbers from the drop rules: zm11 in zoom9 has four slots
  // counted from 11, so that row lists 11 to 14. Changing a group's first number there means
  // changing it here. A hint() row depends on progress instead: zoom2 shows its button after
  // Clue1_saw and hides it at puzzlesolved1.
  static const std::vector<CloseUpEntry> views = [] {
    // label, back, clue, hint (shown when, hidden again when)
    std::vector<CloseUpEntry> v{
        {"zoom1", "main4", "Clue1_saw", hidden(), {}},
        {"zoom2", "main5", "Clue2_saw", hint({"Clue1_saw"}, {"puzzlesolved1"}), {}},
        {"zoom3", "main4", "Clue3_saw", hidden(), {}},
        {"zoom4", "main3", "Clue4_saw", hidden(), {}},
        {"zoom5", "main1", "Clue5_saw", hint({"Clue4_saw"}, {"puzzlesolved2"}), {}},
        {"zoom6", "main4", "Clue6_saw", hidden(), {}},
        {"zoom7", "main2", "", hint({"obj_taken5"}, {"puzzlesolved3"}), {}},
        {"zoom8", "main5", "Clue8_saw", always({"obj_hit26", "obj_hit27", "obj_hit28"}), {}},
        {"zoom9", "main3", "Clue9_saw", always({"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"}), {}},
        {"zoom10", "main1", "Clue10_saw", hidden(), {}},
        {"zoom11", "main2", "Clue11_saw", hint({"obj_hit1"}, {"puzzlesolved4"}), {}},
        {"zoom12", "main1", "Clue12_saw", hidden(), {}},
        {"zoom13", "main3", "Clue13_saw", hint({"obj_hit2"}, {"puzzlesolved5"}), {}},
        {"zoom14", "main4", "Clue14_saw", always({"obj_hit21", "obj_hit22"}), {}},
        {"zoom15", "main2", "Clue15_saw", hidden(), {}},
        {"zoom16", "main5", "Clue16_saw", hint({"Clue15_saw"}, {"puzzlesolved6"}), {}},
        {"zoom17", "main4", "Clue17_saw", hidden(), {}},
        {"zoom18", "main5", "Clue18_saw", always({"obj_hit4"}), {}},
        {"zoom19", "main5", "Clue19_saw", always({"obj_hit5"}), {}},
        {"zoom20", "main2", "Clue20_saw", hidden(), {}},
        {"zoom21", "main1", "Clue21_saw", hint({"obj_taken3"}, {"puzzlesolved8"}), {}},
        {"zoom22", "main3", "Clue22_saw", hint({"Clue20_saw"}, {"puzzlesolved9"}), {}},
        {"zoom23", "main1", "Clue23_saw", hint({"obj_taken6"}, {"puzzlesolved10"}), {}},
        {"zoom24", "main1", "Clue24_saw", hidden(), {}},
        {"zoom25", "main3", "Clue25_saw", hint({"Clue24_saw"}, {"puzzlesolved11"}), {}},
        {"zoom26", "main4", "", always({"obj_hit18", "obj_hit19", "obj_hit20"}), {}},
        {"zoom27", "main4", "", always({"obj_hit15", "obj_hit16", "obj_hit17"}), {}},
        {"zoom28", "main3", "", hidden(), {}},
        {"zoom29", "main2", "", hidden(), {}},
        {"zoom30", "main2", "", hidden(), {}},
        {"zoom31", "main2", "", hidden(), {}},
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

// zoom11 and zoom2 mark the same two clues, and no hint rule above waits for either.
const std::vector<InspectionEntry>& inspectionEntries() {
  // Inspection views sit on frames 60 to 65: "iner3" on 62 and "iner6" on 65 carry the clue marks
  // of those frames. Label, clue, whether it has a hint rule, the rule.
  static const std::vector<InspectionEntry> views{
      {"iner1", "", false, {}, {}}, {"iner2", "", false, {}, {}}, {"iner3", "Clue11_saw", false, {}, {}},
      {"iner4", "", false, {}, {}}, {"iner5", "", false, {}, {}}, {"iner6", "Clue2_saw", false, {}, {}},
  };
  return views;
}

LevelDefinition definition() {
  LevelDefinition d;
  // Level and variant are set here and again in makeTables; keep the two in step.
  d.level = kLevel;
  d.variant = DataVariant::C;
  d.tables = makeTables();
  d.navigation = navigationTables();
  // Stores the function itself, not its result: the rules are built when it is called, whereas the
  // tables above are built now.
  d.drops = dropTable;
  d.rooms = roomEntries();
  d.closeUps = closeUpEntries();
  d.inspections = inspectionEntries();
  d.hintOffFrames = {58, 59};
  d.namesOnHover = true;
  d.gameClass = "Level02Game";
  d.classes = [](ClassRegistry& classes) { registerLevel02Clips(classes); };
  return d;
}

}  // namespace keyhole::level02
