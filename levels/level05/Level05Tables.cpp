/*
 * Supplies level 5's content to the engine as data, with one small function for a view that the
 * tables do not cover. definition() is the entry point: it gathers the item tables, navigation
 * ranges, drop chain, rooms, close-ups and inspection views into one LevelDefinition. The tables
 * meet only through item ids and flag names such as "obj_taken22" or "obj_hit6", so renumbering an
 * object means changing it in the pick-up ranges, close rules, hide rules and hints together. The
 * view lists are built once, on first use, and then shared by reference.
 */
#include "levels/level05/Level05Tables.h"

#include "engine/GameClip.h"
#include "engine/ViewRows.h"

namespace keyhole::level05 {

LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::B;
  // The position in this list is the item id, so inserting a text shifts the ids after it. The
  // header's constants rely on the order: 7 is "Knife", 14 "Statue", 15 the stacked "Pumpkin" and
  // 16 "Seeds".
  t.str_name = {"",     "Clue",    "Clue",    "Clue",    "WitchCap", "Skull",  "Blade",   "Knife", "Clue",
                "Clue", "Pumpkin", "Pumpkin", "Pumpkin", "Pumpkin",  "Statue", "Pumpkin", "Seeds", ""};
  // Index 0 holds the empty text in the original list; as a count it reads as "not counted".
  t.checkArr.assign(kCountedSlots, 0);
  // These writes need the assign above, which gives the vector its 51 entries; ids 14 and 15 lie
  // well inside it.
  t.checkArr[kStatue] = 1;
  t.checkArr[kPumpkinStack] = 1;
  // Each row pairs an item id with its view, and the two numberings differ: item 8 opens "iner5".
  // Items 10 to 13 open "iner7" to "iner10", the views on which the knife's drop rules act.
  t.inspection = {{2, "iner1"}, {3, "iner2"},  {4, "iner3"},  {9, "iner4"},  {8, "iner5"},
                  {1, "iner6"}, {10, "iner7"}, {11, "iner8"}, {12, "iner9"}, {13, "iner10"}};
  return t;
}

NavigationTables navigationTables() {
  NavigationTables t;
  // A row is first object, last object, item received. Objects 14 to 17 all become item 14, 18 to
  // 21 item 15, and 22 to 33 item 16.
  t.pickups = {{14, 17, kStatue, {}}, {18, 21, kPumpkinStack, {}}, {kFirstSeedObject, kLastSeedObject, kSeeds, {}}};
  // The twelve seed objects are shared out three to a pumpkin: item 10 holds 22 to 24, and item 13
  // starts at 22 + 3 * 3 = 31. Moving kFirstSeedObject means rewriting these flags by hand.
  t.closeRules = {{4, {"obj_taken9"}},
                  {10, {"obj_taken22", "obj_taken23", "obj_taken24"}},
                  {11, {"obj_taken25", "obj_taken26", "obj_taken27"}},
                  {12, {"obj_taken28", "obj_taken29", "obj_taken30"}},
                  {13, {"obj_taken31", "obj_taken32", "obj_taken33"}}};
  return t;
}

using namespace viewrows;

const std::vector<RoomEntry>& roomEntries() {
  // The lambda runs on the first call only; being static, the vector outlives the call, so the
  // returned reference stays valid.
  static const std::vector<RoomEntry> rooms = [] {
    std::vector<RoomEntry> r{
        {"main1",
         {hotspot(2, {"obj_taken2"}),
          hotspot(14, {"puzzlesolved14"}),
          hotspot(17, {"obj_taken12", "obj_taken18"}),
          hotspot(23, {"obj_taken19"}),
          hotspot(21, {"obj_taken10"}),
          hotspot(18, {"obj_taken11"}),
          {{"zom30"}, {"puzzlesolved9"}}}},
        {"main2",
         {hotspot(24, {"obj_taken1"}), hotspot(7, {"puzzlesolved6"}), hotspot(4, {"puzzlesolved4"}),
          hotspot(3, {"obj_taken3", "obj_taken4"}), hotspot(13, {"obj_taken13", "obj_taken16"}),
          hotspot(1, {"puzzlesolved2"}), hotspot(25, {"obj_taken20"}), hotspot(8, {"obj_taken7"}),
          hotspot(5, {"obj_taken5", "obj_taken14"})}},
        {"main3",
         {hotspot(16, {"puzzlesolved11"}),
          hotspot(15, {"obj_taken17"}),
          hotspot(10, {"obj_taken8"}),
          hotspot(19, {"puzzlesolved13"}),
          {{"zoom20"}, {"puzzlesolved13"}},
          hotspot(12, {"obj_taken15"}),
          hotspot(6, {"obj_taken6"}),
          hotspot(9, {"puzzlesolved8"}),
          {{"zom26"}, {"obj_taken21"}}}},
    };
    // Appending after the three written rows keeps the list in room order, "main1" to "main10".
    for (int n = 4; n <= 10; ++n) r.push_back({"main" + std::to_string(n), {}});
    return r;
  }();
  return rooms;
}

const std::vector<CloseUpEntry>& closeUpEntries() {
  static const std::vector<CloseUpEntry> views = [] {
    // These are the flags of the four sockets filled by the drop rule on "zoom16", whose last
    // argument, 6, is the first flag number. One list serves two views: it ends the hint of
    // "zoom16" and starts that of "zoom17".
    const std::vector<std::string> statues{"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9"};
    // Likewise for the pumpkin sockets of "zoom21", numbered from 11, so these flags end that
    // view's hint.
    const std::vector<std::string> pumpkins{"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"};
    // label, back, clue, hint (shown when, hidden again when)
    std::vector<CloseUpEntry> v{
        {"zoom1", "main2", clue(1), hidden(), {}},
        {"zoom2", "main1", clue(2), hint({clue(1)}, {"puzzlesolved2"}), {}},
        {"zoom3", "main2", clue(3), hint({"obj_taken2"}, {"puzzlesolved3"}), {}},
        {"zoom4", "main2", clue(4), hidden(), {}},
        {"zoom5", "main2", clue(5), hint({clue(4)}, {"puzzlesolved4"}), {}},
        {"zoom6", "main3", clue(6), hint({"obj_taken3"}, {"puzzlesolved5"}), {}},
        {"zoom7", "main2", clue(7), hidden(), {}},
        {"zoom8", "main2", clue(8), hint({clue(7)}, {"puzzlesolved6"}), {}},
        {"zoom9", "main3", clue(9), hint({"obj_taken9"}, {"puzzlesolved7"}), {}},
        {"zoom10", "main3", clue(10), hint({"puzzlesolved7"}, {"puzzlesolved8"}), {}},
        {"zoom11", "main1", clue(11), hidden(), {}},
        {"zoom12", "main3", clue(12), hint({clue(11)}, {"puzzlesolved9"}), {}},
        {"zoom13", "main2", clue(13), hidden(), {}},
        {"zoom14", "main1", clue(14), hidden(), {}},
        {"zoom15", "main3", clue(15), hint({clue(14)}, {"puzzlesolved14"}), {}},
        {"zoom16", "main3", clue(16), always(statues), {}},
        {"zoom17", "main1", clue(17), hint(statues, {"puzzlesolved11"}), {}},
        {"zoom18", "main1", clue(18), hint({"obj_taken1"}, {"puzzlesolved12"}), {}},
        {"zoom19", "main3", clue(19), hidden(), {}},
        {"zoom20", "main3", clue(20), hint({"open9"}, {"puzzlesolved13"}), {}},
        {"zoom21", "main1", clue(21), always(pumpkins), {}},
        {"zoom22", "main1", clue(22), hidden(), {}},
        {"zoom23", "main1", clue(23), hidden(), {}},
        {"zoom24", "main2", clue(24), hidden(), {}},
        {"zoom25", "main2", clue(25), hidden(), {}},
        {"zoom26", "main3", "", hidden(), {}},
        {"zoom27", "main3", "", hidden(), {}},
        {"zoom28", "main4", "", hidden(), {}},
        {"zoom29", "main4", "", hidden(), {}},
        {"zoom30", "main4", "", hidden(), {}},
        {"zoom31", "main3", "", hidden(), {}},
        {"zoom32", "main3", "", hidden(), {}},
        {"zoom33", "main5", "", hidden(), {}},
        {"zoom34", "main4", "", hidden(), {}},
        {"zoom35", "main4", "", hidden(), {}},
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

const std::vector<InspectionEntry>& inspectionEntries() {
  // label, clue, whether it has a hint rule, the rule. Frames 58 and 59 (iner1, iner2) hide the
  // hint button; frame 65 (iner8) marks Clue2_saw; the others leave the button as it was.
  static const std::vector<InspectionEntry> views{
      {"iner1", "", true, hidden(), {}}, {"iner2", "", true, hidden(), {}}, {"iner3", "", false, {}, {}},
      {"iner4", "", false, {}, {}},      {"iner5", "", false, {}, {}},      {"iner6", "", false, {}, {}},
      {"iner7", "", false, {}, {}},      {"iner8", clue(2), false, {}, {}}, {"iner9", "", false, {}, {}},
      {"iner10", "", false, {}, {}},
  };
  return views;
}

namespace {

// "zoom36" stands on frame 74 and, unlike the other close-ups, leaves the hint button alone.
void enterView36(GameClip& game) {
  // This view has no row in closeUpEntries(), so its back target has to be set here.
  game.backstr = "main4";
  recordView(game, "zoom36");
}

}  // namespace

LevelDefinition definition() {
  LevelDefinition d;
  // Level and variant are also set in makeTables(); keep both places in agreement.
  d.level = kLevel;
  d.variant = DataVariant::B;
  d.tables = makeTables();
  d.navigation = navigationTables();
  // The function itself is handed over, not a finished table as with the members around it.
  d.drops = dropTable;
  d.rooms = roomEntries();
  d.closeUps = closeUpEntries();
  d.inspections = inspectionEntries();
  // The key must equal the view's label, the same text that enterView36 records.
  d.viewSteps["zoom36"] = enterView36;
  d.startingStack = StartingStack{kSeeds, kStartSeeds};
  d.seedGoal.test = SeedGoal::Test::OnTap;
  // Adds objects 22 to 33, both ends included, which makes twelve. The goal counts these objects,
  // not the 20 seeds of the starting stack.
  for (int n = kFirstSeedObject; n <= kLastSeedObject; ++n) d.seedGoal.objects.push_back(n);
  d.gameClass = "Level05Game";
  return d;
}

}  // namespace keyhole::level05
