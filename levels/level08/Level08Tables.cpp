/*
 * Describes the level as data: names and counts per item, pick-up ranges, the flag conditions of
 * rooms and close-ups, and the goal that starts the exit door. Three number series meet here and
 * must not be mixed up: items, scene objects (obj_taken) and filled slots (obj_hit); 18, for one,
 * occurs in all three. definition() calls the other builders and adds what is not a table: the
 * step for "zoom36", the clip class with its parameter check, the seed stack and the seed goal.
 */
#include "levels/level08/Level08Tables.h"

#include <string>

#include "engine/GameClip.h"
#include "engine/ViewRows.h"
#include "levels/level08/Level08Clips.h"

namespace keyhole::level08 {

// The numbers are the obj_hit flags of the drops on "iner9", "iner10" and "iner11", the views of
// items 15, 16 and 17. The list has to match those drop rows, since the tool leaves with the last
// of its cuts.
ReusableTool sward() { return ReusableTool{kSward, {21, 22, 23}}; }

LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::B;
  // The position identifies an item, not the text: "Sward" stands at 1 and 13, "Cauldron" at 10
  // and 14, "Skull" at 18 and 21. The drop rules treat such twins apart, with the skulls of item
  // 18 going to zm16 and those of item 21 to zm11.
  t.str_name = {"",        "Sward",   "Clue",     "Magical Clue", "Clue", "Clue",  "Key",      "Pumpkin",
                "Clue",    "Clue",    "Cauldron", "Clue",         "Clue", "Sward", "Cauldron", "Pumpkin",
                "Pumpkin", "Pumpkin", "Skull",    "Pumpkin",      "Eye",  "Skull", "Seeds",    ""};
  t.checkArr.assign(kCountedSlots, 0);
  // These four are the items that the pick-up ranges gather besides the seeds, and the same four
  // that fill the shared slot groups.
  for (int item = 18; item <= 21; ++item) t.checkArr[item] = 1;
  // The seeds: the start count plus one.
  t.checkArr[kSeedItem] = kSeedStart + 1;
  // Pairs of item and view, not in item order. Some of the views are drop targets too: item 5 is
  // dropped in "iner2", the view of item 4, and item 1 in "iner4", the view of item 7.
  t.inspection = {{2, "iner1"}, {4, "iner2"},  {12, "iner3"}, {7, "iner4"},   {11, "iner5"}, {8, "iner6"},
                  {9, "iner7"}, {10, "iner8"}, {15, "iner9"}, {16, "iner10"}, {17, "iner11"}};
  return t;
}

NavigationTables navigationTables() {
  NavigationTables t;
  // A row is first object, last object, item. The sizes equal the slots to fill: objects 18 and 19
  // for the two of zm16, 20 to 23 for the four of zm6, 24 and 25 for the two of zm18, 26 to 29 for
  // the four of zm11. One object fewer would leave a group that cannot be completed.
  t.pickups = {
      {18, 19, 18, {}}, {20, 23, 19, {}}, {24, 25, 20, {}}, {26, 29, 21, {}}, {kFirstSeed, kLastSeed, kSeedItem, {}}};
  // Items 15, 16 and 17 share out obj_taken30 to obj_taken35, two each. The names are literals, so
  // renumbered scene objects have to be changed here as well.
  t.closeRules = {{4, {"obj_taken12"}},
                  {7, {"obj_taken11"}},
                  {10, {"obj_taken13", "obj_taken14"}},
                  {15, {"obj_taken30", "obj_taken31"}},
                  {16, {"obj_taken32", "obj_taken33"}},
                  {17, {"obj_taken34", "obj_taken35"}}};
  return t;
}

using namespace viewrows;

// The conditions use different kinds of flag: hotspot 22 depends on a pick-up (obj_taken18),
// hotspot 1 on a puzzle, and hotspot 7 on obj_hit3, the flag of the key dropped in "zoom7".
const std::vector<RoomEntry>& roomEntries() {
  static const std::vector<RoomEntry> rooms = [] {
    std::vector<RoomEntry> r{
        {"main1",
         {hotspot(22, {"obj_taken18"}), hotspot(1, {"puzzlesolved1"}), hotspot(20, {"obj_taken10"}),
          hotspot(6, {"obj_taken6"}), hotspot(24, {"obj_taken5"}), hotspot(23, {"obj_taken20"})}},
        {"main2",
         {hotspot(12, {"obj_taken24"}), hotspot(3, {"obj_taken3"}), hotspot(25, {"obj_taken21"}),
          hotspot(8, {"puzzlesolved6"}), hotspot(13, {"obj_taken25"}), hotspot(2, {"obj_taken2"}),
          hotspot(9, {"obj_taken7"})}},
        {"main3",
         {only("zom27", {"obj_taken29"}), hotspot(10, {"obj_taken15"}), hotspot(26, {"obj_taken19"}),
          hotspot(4, {"obj_taken4"}), hotspot(7, {"obj_hit3"}), hotspot(5, {"puzzlesolved4"}),
          hotspot(16, {"obj_taken22"}), hotspot(19, {"obj_taken27"})}},
        {"main4",
         {hotspot(36, {"puzzlesolved8"}), hotspot(15, {"obj_taken23"}), hotspot(29, {"obj_taken28"}),
          hotspot(14, {"puzzlesolved10"}), hotspot(17, {"obj_taken26"}), hotspot(28, {"obj_taken1"}),
          hotspot(18, {"obj_taken9"}), only("zomhit1", {"obj_taken16", "obj_taken17"})}},
    };
    // Rooms 5 to 10 are not reached by play: they only record themselves.
    for (int n = 5; n <= 10; ++n) r.push_back({"main" + std::to_string(n), {}});
    return r;
  }();
  return rooms;
}

// Hint conditions can reach across rooms: "zoom1" in "main1" records the clue flag that shows the
// hint of "zoom2" in "main2" until puzzlesolved1 is set. "zoom14" does the same for "zoom15" until
// puzzlesolved10.
const std::vector<CloseUpEntry>& closeUpEntries() {
  static const std::vector<CloseUpEntry> views = [] {
    // These lists repeat the slot flags of the groups in the drop rules: pumpkins is zm6 on
    // "zoom17", skulls zm11 on "zoom20", eyes zm18 on "zoom18". A group's first flag and slot
    // count give its list, so zm6, with first flag 6 and four slots, needs obj_hit6 to obj_hit9.
    const std::vector<std::string> pumpkins{"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9"};
    const std::vector<std::string> skulls{"obj_hit11", "obj_hit12", "obj_hit13", "obj_hit14"};
    const std::vector<std::string> eyes{"obj_hit18", "obj_hit19"};
    // label, back, clue, hint (shown when, hidden again when)
    std::vector<CloseUpEntry> v{
        {"zoom1", "main1", clue(1), hidden(), {}},
        {"zoom2", "main2", clue(2), hint({clue(1)}, {"puzzlesolved1"}), {}},
        {"zoom3", "main2", clue(3), hint({"obj_taken2", "obj_hit4"}, {"puzzlesolved2"}), {}},
        {"zoom4", "main3", clue(4), always({"puzzlesolved3"}), {}},
        {"zoom5", "main3", clue(5), always({"obj_hit2"}), {}},
        {"zoom6", "main1", clue(6), hint({"obj_hit2"}, {"puzzlesolved4"}), {}},
        {"zoom7", "main3", "", hidden(), {}},
        {"zoom8", "main2", clue(8), hidden(), {}},
        {"zoom9", "main2", clue(9), hint({"puzzlesolved5"}, {"puzzlesolved6"}), {}},
        {"zoom10", "main3", clue(10), hint({"obj_taken11"}, {"puzzlesolved7"}), {}},
        {"zoom11", "main4", clue(11), hidden(), {}},
        {"zoom12", "main2", clue(12), hint({"obj_taken8"}, {"puzzlesolved9"}), {}},
        {"zoom13", "main2", clue(13), hidden(), {}},
        {"zoom14", "main4", clue(14), hidden(), {}},
        {"zoom15", "main4", clue(15), hint({clue(14)}, {"puzzlesolved10"}), {}},
        {"zoom16", "main3", clue(16), always({"puzzlesolved11"}), {}},
        {"zoom17", "main4", clue(17), always(pumpkins), {}},
        {"zoom18", "main4", clue(18), always(eyes), {}},
        {"zoom19", "main3", clue(19), hint({"obj_taken9"}, {"puzzlesolved12"}), {}},
        {"zoom20", "main1", clue(20), always(skulls), {}},
        {"zoom21", "main1", clue(21), hidden(), {}},
        {"zoom22", "main1", clue(22), hidden(), {}},
        {"zoom23", "main1", clue(23), hidden(), {}},
        {"zoom24", "main1", clue(24), hidden(), {}},
        {"zoom25", "main2", clue(25), hidden(), {}},
        {"zoom26", "main3", "", hidden(), {}},
        {"zoom27", "main3", "", hidden(), {}},
        {"zoom28", "main4", "", hidden(), {}},
        {"zoom29", "main4", "", hidden(), {}},
        {"zoom30", "main4", "", hidden(), {}},
    };
    // Views 31 to 42 (36 aside) carry the common script only; no hotspot of level 8 leads there.
    const std::vector<std::pair<int, const char*>> later{{31, "main3"}, {32, "main3"}, {33, "main5"}, {34, "main4"},
                                                         {35, "main4"}, {37, "main3"}, {38, "main6"}, {39, "main4"},
                                                         {40, "main4"}, {41, "main4"}, {42, "main4"}};
    // Each pair carries its own view number, so the gap at 36 needs no placeholder. A row for 36
    // would give it the common hint handling that enterView36 leaves out.
    for (const auto& [n, back] : later) v.push_back({"zoom" + std::to_string(n), back, "", hidden(), {}});
    return v;
  }();
  return views;
}

// "iner5" shares its clue flag with "zoom11", and "iner8" shares its own with "zoom2".
const std::vector<InspectionEntry>& inspectionEntries() {
  // Frames 58 and 59 (iner1, iner2) hide the hint button (hintOffFrames); "iner5" on frame 62 marks
  // Clue11_saw and "iner8" on frame 65 Clue2_saw; the others leave the button as it was.
  static const std::vector<InspectionEntry> views{
      {"iner1", "", false, {}, {}},  {"iner2", "", false, {}, {}},       {"iner3", "", false, {}, {}},
      {"iner4", "", false, {}, {}},  {"iner5", clue(11), false, {}, {}}, {"iner6", "", false, {}, {}},
      {"iner7", "", false, {}, {}},  {"iner8", clue(2), false, {}, {}},  {"iner9", "", false, {}, {}},
      {"iner10", "", false, {}, {}}, {"iner11", "", false, {}, {}},
  };
  return views;
}

namespace {

// "zoom36" stands on frame 74 and, unlike the other close-ups, leaves the hint button alone.
void enterView36(GameClip& game) {
  // Set by hand because "zoom36" has no close-up row, whose second field names the room to return
  // to.
  game.backstr = "main4";
  recordView(game, "zoom36");
}

}  // namespace

LevelDefinition definition() {
  LevelDefinition d;
  d.level = kLevel;
  d.variant = DataVariant::B;
  d.tables = makeTables();
  d.navigation = navigationTables();
  // Passes the function, not its result, so no drop table is built here.
  d.drops = dropTable;
  d.rooms = roomEntries();
  d.closeUps = closeUpEntries();
  d.inspections = inspectionEntries();
  d.hintOffFrames = {58, 59};
  d.viewSteps["zoom36"] = enterView36;
  d.gameClass = "Level08Game";
  d.classes = [](ClassRegistry& classes) {
    // The check is made from the keys the class declares, SocketClip's plus the required tapFlag
    // and returnFrame. The clip still tests 2 < returnFrame < last frame itself when it is
    // created.
    classes.add<CauldronTarget>("CauldronTarget", CauldronTarget::paramKeys().checker());
  };
  // 50 seeds in the first slot on a new game; a seed pick-up that opens a new slot marks it too.
  d.startingStack.item = kSeedItem;
  d.startingStack.count = kSeedStart;
  d.startingStack.markNewSlot = true;
  // The six seed objects start the exit door right after the tap on the last of them; the door
  // stands on the three pumpkins' inspection views, where the seeds lie.
  d.seedGoal.test = SeedGoal::Test::OnTap;
  // Runs over the same constants as the last pick-up row, both ends included, so each object of
  // the goal is also one that yields a seed.
  for (int n = kFirstSeed; n <= kLastSeed; ++n) d.seedGoal.objects.push_back(n);
  return d;
}

}  // namespace keyhole::level08
