#include "levels/level04/Level04Tables.h"

#include <string>

#include "engine/GameClip.h"
#include "engine/ViewRows.h"

namespace keyhole::level04 {

LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::B;
  t.str_name = {"",        "Clue",    "Book",    "Clue",    "Sward",  "BroomStick", "Pumpkin",
                "Pumpkin", "Pumpkin", "Pumpkin", "Pumpkin", "Statue", "Seeds",      ""};
  t.checkArr.assign(t.str_name.size(), 0);
  t.checkArr[kStatue] = 1;
  // The seeds' entry holds the starting count plus one; any non-zero entry shows the counter.
  StartingStack{kSeeds, kStartSeeds}.fillCountedEntry(t.checkArr);
  t.inspection = {{1, "iner1"}, {3, "iner2"}, {2, "iner3"}, {6, "iner4"},
                  {7, "iner5"}, {8, "iner6"}, {9, "iner7"}, {10, "iner8"}};
  return t;
}

NavigationTables navigationTables() {
  NavigationTables t;
  t.pickups = {{11, 16, kStatue, {}}, {kFirstSeed, kLastSeed, kSeeds, {}}};
  // A pumpkin leaves once both of its seeds are taken.
  for (int item = 6; item <= 10; ++item) {
    int seed = kFirstSeed + 2 * (item - 6);
    t.closeRules.push_back({item, {"obj_taken" + std::to_string(seed), "obj_taken" + std::to_string(seed + 1)}});
  }
  return t;
}

namespace {

using namespace viewrows;

std::vector<std::string> statuesPlaced() {
  std::vector<std::string> flags;
  for (int n = 6; n <= 11; ++n) flags.push_back("obj_hit" + std::to_string(n));
  return flags;
}

}  // namespace

const std::vector<RoomEntry>& roomEntries() {
  static const std::vector<RoomEntry> rooms = [] {
    std::vector<RoomEntry> r{
        {"main1",
         {
             hotspot(3, {"obj_taken15"}),
             hotspot(5, {"obj_taken14"}),
             hotspot(18, {"puzzlesolved12"}),
             {{"zoom36"}, {"puzzlesolved10"}},
             {{"zom15"}, {"obj_taken5"}},
             hotspot(11, {"puzzlesolved8"}),
             hotspot(7, {"obj_taken13"}),
             {{"zomhit6", "zomhit66"}, statuesPlaced()},
             // zom14 is hidden by the step of main1 below and shown again once the statues stand.
         }},
        {"main2",
         {hotspot(1, {"puzzlesolved1"}),
          hotspot(2, {"puzzlesolved1"}),
          hotspot(17, {"obj_taken8"}),
          hotspot(22, {"obj_taken6"}),
          hotspot(20, {"obj_taken10"}),
          hotspot(8, {"obj_taken11"}),
          hotspot(23, {"obj_taken1"}),
          {{"zomop4"}, {"open4"}}}},
        {"main3",
         {hotspot(10, {"obj_taken3"}), hotspot(9, {"obj_taken12"}), hotspot(4, {"puzzlesolved2"}),
          hotspot(13, {"puzzlesolved9"}), hotspot(6, {"puzzlesolved5"}), hotspot(16, {"puzzlesolved11"}),
          hotspot(12, {"obj_taken4"}), hotspot(19, {"obj_taken9"}), hotspot(24, {"obj_taken2"}),
          hotspot(25, {"obj_taken16"})}},
    };
    for (int n = 4; n <= 10; ++n) r.push_back({"main" + std::to_string(n), {}});
    return r;
  }();
  return rooms;
}

const std::vector<CloseUpEntry>& closeUpEntries() {
  static const std::vector<CloseUpEntry> views = [] {
    // label, back, clue, hint (shown when, hidden again when)
    std::vector<CloseUpEntry> v{
        {"zoom1", "main2", "Clue1_saw", hint({}, {}), {}},
        {"zoom2", "main2", "Clue2_saw", hint({}, {}), {}},
        {"zoom3", "main1", "Clue3_saw", hint({"Clue1_saw", "Clue2_saw"}, {"puzzlesolved1"}), {}},
        {"zoom4", "main3", "Clue4_saw", hint({}, {}), {}},
        {"zoom5", "main1", "Clue5_saw", hint({"Clue4_saw"}, {"puzzlesolved2"}), {}},
        {"zoom6", "main3", "Clue6_saw", hint({}, {}), {}},
        {"zoom7", "main1", "", hint({"Clue6_saw"}, {"puzzlesolved5"}), {}},
        {"zoom8", "main2", "Clue8_saw", hint({"obj_taken2"}, {"puzzlesolved6"}), {}},
        {"zoom9", "main3", "Clue9_saw", hint({"obj_taken1"}, {"puzzlesolved7"}), {}},
        {"zoom10", "main3", "Clue10_saw", hint({}, {}), {}},
        {"zoom11", "main1", "Clue11_saw", hint({}, {}), {}},
        {"zoom12", "main3", "Clue12_saw", hint({"Clue11_saw"}, {"puzzlesolved8"}), {}},
        {"zoom13", "main3", "Clue13_saw", hint({}, {}), {}},
        {"zoom14", "main1", "Clue14_saw", hint({"obj_taken3"}, {"puzzlesolved9"}), {}},
        {"zoom15", "main1", "Clue15_saw", hint({}, {}), {}},
        {"zoom16", "main3", "Clue16_saw", always({"obj_hit1"}), {}},
        {"zoom17", "main2", "Clue17_saw", hint({"obj_hit1"}, {"puzzlesolved11"}), {}},
        {"zoom18", "main1", "Clue18_saw", hint({}, {}), {}},
        {"zoom19", "main3", "Clue19_saw", hint({"Clue18_saw"}, {"puzzlesolved12"}), {}},
        {"zoom20", "main2", "Clue20_saw", always({"puzzlesolved13"}), {}},
        {"zoom21", "main3", "Clue21_saw", hint({}, {}), {}},
        {"zoom22", "main2", "Clue22_saw", hint({}, {}), {}},
        {"zoom23", "main2", "Clue23_saw", hint({}, {}), {}},
        {"zoom24", "main3", "Clue24_saw", hint({}, {}), {}},
        {"zoom25", "main3", "Clue25_saw", hint({}, {}), {}},
    };
    // The close-ups of the common numbering that level 4 leaves empty. Frame 51 carries no label:
    // "zoom36" is the jigsaw's frame 71, and a clip has each label once.
    const std::vector<std::pair<int, const char*>> common{{26, "main4"}, {27, "main1"}, {28, "main1"}, {29, "main2"},
                                                          {30, "main2"}, {31, "main4"}, {32, "main3"}, {33, "main5"},
                                                          {34, "main4"}, {35, "main4"}, {37, "main3"}, {38, "main6"},
                                                          {39, "main4"}, {40, "main4"}, {41, "main4"}, {42, "main4"}};
    for (const auto& [n, back] : common) v.push_back({"zoom" + std::to_string(n), back, "", hint({}, {}), {}});
    return v;
  }();
  return views;
}

const std::vector<InspectionEntry>& inspectionEntries() {
  // No inspection view of level 4 marks a clue or has a hint rule; iner1 and iner2 stand on the
  // frames that hide the hint button (see hintOffFrames).
  static const std::vector<InspectionEntry> views{
      {"iner1", "", false, {}, {}}, {"iner2", "", false, {}, {}}, {"iner3", "", false, {}, {}},
      {"iner4", "", false, {}, {}}, {"iner5", "", false, {}, {}}, {"iner6", "", false, {}, {}},
      {"iner7", "", false, {}, {}}, {"iner8", "", false, {}, {}},
  };
  return views;
}

namespace {

// main1: zom14 shows only once the six statues stand (its hotspot lies inside `box`).
void main1Step(GameClip& game) {
  DisplayObject* glow = game.find("zom14");
  if (!glow) return;
  glow->visible = false;
  if (allFlagsSet(statuesPlaced())) glow->visible = true;
}

// zoom36, the jigsaw on frame 71: back to main1 and recorded; the hint button is left as it was.
void jigsawStep(GameClip& game) {
  game.backstr = "main1";
  recordView(game, "zoom36");
}

}  // namespace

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
  d.viewSteps = {{"main1", main1Step}, {"zoom36", jigsawStep}};
  d.startingStack = {kSeeds, kStartSeeds, kStackMarker, false};
  for (int n = kFirstSeed; n <= kLastSeed; ++n) d.seedGoal.objects.push_back(n);
  d.gameClass = "Level04Game";
  return d;
}

}  // namespace keyhole::level04
