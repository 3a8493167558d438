#include "levels/level06/Level06Tables.h"

#include <string>


namespace keyhole::level06 {

ReusableTool sword() { return ReusableTool{kSword, {2, 3, 21, 22, 23, 24, 25}}; }

LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::B;
  t.str_name = {"",      "Pumpkin", "Skull",   "Clue",    "Clue",    "Sward",   "Clue",    "Clue",  "Clue", "Pumpkin",
                "Skull", "Diamond", "Pumpkin", "Pumpkin", "Pumpkin", "Pumpkin", "Pumpkin", "Seeds", ""};
  t.checkArr.assign(kCountedSlots, 0);
  t.checkArr[10] = 1;
  t.checkArr[11] = 1;
  // The seeds: the start count plus one.
  t.checkArr[kSeedItem] = kSeedStart + 1;
  t.inspection = {{3, "iner1"}, {4, "iner2"},  {1, "iner3"},  {9, "iner4"},   {8, "iner5"},   {6, "iner6"},
                  {7, "iner7"}, {12, "iner8"}, {13, "iner9"}, {14, "iner10"}, {15, "iner11"}, {16, "iner12"}};
  return t;
}

NavigationTables navigationTables() {
  NavigationTables t;
  t.pickups = {{10, 13, 10, {}}, {14, 15, 11, {}}, {16, 16, 12, {}}, {17, 17, 13, {}},
               {18, 18, 14, {}}, {19, 19, 15, {}}, {20, 20, 16, {}}, {21, 30, kSeedItem, {}}};
  t.closeRules = {{1, {"obj_taken14"}},
                  {9, {"obj_taken15"}},
                  {12, {"obj_taken21", "obj_taken22"}},
                  {13, {"obj_taken23", "obj_taken24"}},
                  {14, {"obj_taken25", "obj_taken26"}},
                  {15, {"obj_taken27", "obj_taken28"}},
                  {16, {"obj_taken29", "obj_taken30"}}};
  return t;
}

namespace {

HideRule hotspot(int n, std::vector<std::string> when) { return hotspotSpent(n, std::move(when)); }
HideRule only(std::string name, std::vector<std::string> when) { return {{std::move(name)}, std::move(when)}; }

// A close-up's hint rule: shown when `shown` holds, hidden again once `hidden` holds.
HintRule hint(std::vector<std::string> shown, std::vector<std::string> hidden) {
  return {false, std::move(shown), std::move(hidden)};
}
HintRule always(std::vector<std::string> hidden) { return {true, {}, std::move(hidden)}; }

}  // namespace

const std::vector<RoomEntry>& roomEntries() {
  static const std::vector<RoomEntry> rooms = [] {
    std::vector<RoomEntry> r{
        {"main1",
         {hotspot(12, {"obj_taken13", "obj_taken20"}),
          hotspot(5, {"obj_taken1"}),
          hotspot(3, {"obj_taken2"}),
          hotspot(1, {"obj_taken3"}),
          hotspot(10, {"obj_taken16"}),
          hotspot(2, {"obj_taken4"}),
          {{"zomop1", "zomop2"}, {"puzzlesolved1"}},
          only("zomhit1", {"obj_hit1"})}},
        {"main2",
         {only("zom23", {"puzzlesolved10"}), hotspot(4, {"puzzlesolved4"}), hotspot(6, {"puzzlesolved5"}),
          hotspot(8, {"obj_hit15", "obj_hit16"}), hotspot(19, {"obj_taken5"}), hotspot(9, {"obj_taken6"}),
          hotspot(7, {"obj_taken9"}), only("zom18", {"obj_taken10"})}},
        {"main3",
         {hotspot(13, {"obj_taken17"}), hotspot(14, {"obj_taken7"}), hotspot(16, {"obj_taken19"}),
          hotspot(11, {"puzzlesolved9"}), hotspot(15, {"obj_taken18"}), hotspot(20, {"obj_taken8"}),
          only("zom22", {"obj_taken12"}), only("zom21", {"obj_taken11"})}},
        // Rooms 4 and 5 name hotspots that stand on the other rooms: such a rule, once its flags
        // hold, ends the room's set-up (see stopAtMissing below).
        {"main4",
         {hotspot(20, {"obj_taken14"}), hotspot(31, {"obj_taken8"}), hotspot(21, {"puzzlesolved13"}),
          hotspot(11, {"obj_taken27"}), hotspot(4, {"puzzlesolved4"}), hotspot(17, {"obj_taken6"}),
          hotspot(15, {"puzzlesolved9"}), hotspot(9, {"obj_taken7"}), hotspot(25, {"obj_taken29"}),
          only("zomhit3", {"obj_hit3"})}},
        {"main5",
         {hotspot(18, {"puzzlesolved12"}),
          hotspot(8, {"obj_taken17", "obj_taken24"}),
          hotspot(16, {"obj_taken8"}),
          hotspot(19, {"puzzlesolved12"}),
          hotspot(2, {"obj_taken9"}),
          {{"zomp1", "zomp2"}, {"puzzlesolved12"}}}},
    };
    // Rooms 6 to 10 have no rules: they only record themselves.
    for (int n = 6; n <= 10; ++n) r.push_back({"main" + std::to_string(n), {}});
    // A rule whose instance is not on the room ends the room's set-up there, as a script that asks
    // for a child the view lacks stops.
    for (RoomEntry& room : r) room.stopAtMissing = true;
    return r;
  }();
  return rooms;
}

const std::vector<CloseUpEntry>& closeUpEntries() {
  static const std::vector<CloseUpEntry> views = [] {
    // label, back, clue, hint (shown when, hidden again when)
    std::vector<CloseUpEntry> v{
        {"zoom1", "main1", "Clue1_saw", hint({"open5", "open4"}, {"puzzlesolved1"}), {}},
        {"zoom2", "main1", "Clue2_saw", hint({"obj_taken3"}, {"puzzlesolved2"}), {}},
        {"zoom3", "main1", "Clue3_saw", hint({"obj_taken4"}, {"puzzlesolved3"}), {}},
        {"zoom4", "main2", "Clue4_saw", hint({}, {}), {}},
        {"zoom5", "main1", "Clue5_saw", hint({"Clue4_saw"}, {"puzzlesolved4"}), {}},
        {"zoom6", "main2", "Clue6_saw", hint({}, {}), {}},
        {"zoom7", "main2", "", hint({"Clue6_saw"}, {"puzzlesolved5"}), {}},
        {"zoom8", "main2", "Clue8_saw", always({"obj_hit15", "obj_hit16"}), {}},
        {"zoom9", "main2", "Clue9_saw", hint({"obj_taken8"}, {"puzzlesolved6"}), {}},
        {"zoom10", "main1", "Clue10_saw", hint({"obj_taken6"}, {"puzzlesolved7"}), {}},
        {"zoom11", "main3", "Clue11_saw", hint({}, {}), {}},
        {"zoom12", "main1", "Clue12_saw", hint({"puzzlesolved8"}, {"puzzlesolved9"}), {}},
        {"zoom13", "main3", "Clue13_saw", hint({"obj_hit15", "obj_hit16"}, {"puzzlesolved10"}), {}},
        {"zoom14", "main3", "Clue14_saw", hint({}, {}), {}},
        {"zoom15", "main3", "Clue15_saw", always({"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9"}), {}},
        {"zoom16", "main3", "Clue16_saw", hint({"obj_taken7"}, {"puzzlesolved12"}), {}},
    };
    const char* backs[] = {"main4", "main2", "main2", "main3", "main3", "main3", "main2", "main3", "main4"};
    for (int n = 17; n <= 25; ++n) {
      v.push_back({"zoom" + std::to_string(n), backs[n - 17], "Clue" + std::to_string(n) + "_saw", hint({}, {}), {}});
    }
    const char* later[] = {"main4", "main1", "main1", "main2", "main2", "main4", "main3", "main5", "main4",
                           "main4", "main2", "main3", "main6", "main4", "main4", "main4", "main4"};
    for (int n = 26; n <= 42; ++n) v.push_back({"zoom" + std::to_string(n), later[n - 26], "", hint({}, {}), {}});
    return v;
  }();
  return views;
}

const std::vector<InspectionEntry>& inspectionEntries() {
  // Frames 58 and 59 hide the hint button (hintOffFrames); "iner5" on frame 62 and "iner8" on
  // frame 65 mark the clues of the close-ups they explain.
  static const std::vector<InspectionEntry> views{
      {"iner1", "", false, {}, {}},  {"iner2", "", false, {}, {}},           {"iner3", "", false, {}, {}},
      {"iner4", "", false, {}, {}},  {"iner5", "Clue11_saw", false, {}, {}}, {"iner6", "", false, {}, {}},
      {"iner7", "", false, {}, {}},  {"iner8", "Clue2_saw", false, {}, {}},  {"iner9", "", false, {}, {}},
      {"iner10", "", false, {}, {}}, {"iner11", "", false, {}, {}},          {"iner12", "", false, {}, {}},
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
  d.hintOffFrames = {58, 59};
  d.gameClass = "Level06Game";
  // 32 seeds in the first slot on a new game; a seed pick-up that opens a new slot marks it too.
  d.startingStack.item = kSeedItem;
  d.startingStack.count = kSeedStart;
  d.startingStack.markNewSlot = true;
  // The ten seed objects start the door when the last lands on the door's view; elsewhere the
  // door's own frame 1 ends the level on its next showing.
  d.seedGoal.test = SeedGoal::Test::OnLanding;
  for (int n = kFirstSeed; n <= kLastSeed; ++n) d.seedGoal.objects.push_back(n);
  return d;
}

}  // namespace keyhole::level06
