#include "levels/level09/Level09Tables.h"

#include <string>

#include "engine/GameClip.h"
#include "levelstate/Data.h"
#include "platform/display/Clip.h"

namespace keyhole::level09 {

LevelTables makeTables() {
  LevelTables t;
  t.level = kLevel;
  t.variant = DataVariant::B;
  t.str_name = {"",        "Flower",  "Flower", "Clue",   "Key",     "Clue",    "Clue",    "Clue",    "Clue",
                "Hammer",  "Brush",   "Clue",   "Button", "Clue",    "Pumpkin", "Pumpkin", "Pumpkin", "Pumpkin",
                "Pumpkin", "Pumpkin", "Devil",  "Star",   "Pumpkin", "Skull",   "Seeds",   ""};
  t.checkArr.assign(kItems + 1, 0);
  for (int item = 20; item <= 23; ++item) t.checkArr[item] = 1;  // Devil, Star, Pumpkin, Skull
  t.inspection = {{5, "iner1"},  {3, "iner2"},  {11, "iner3"}, {13, "iner4"}, {6, "iner5"}, {8, "iner6"},
                  {15, "iner7"}, {16, "iner7"}, {17, "iner7"}, {18, "iner7"}, {19, "iner7"}};
  return t;
}

void showEmptiedPairs(GameClip& game, int object) {
  // The pair this pick-up completes keeps its look until the next pick-up or the next showing.
  for (int k = 1; k <= kPairs; ++k) {
    const int first = 31 + 2 * k;
    if (object == first || object == first + 1) continue;
    if (!Data::obj_taken[first] || !Data::obj_taken[first + 1]) continue;
    DisplayObject* pair = game.findPath("puzz.v" + std::to_string(k));
    if (Clip* clip = pair && pair->onStage() ? pair->asClip() : nullptr) clip->gotoAndStop(kPairEndFrame);
  }
}

NavigationTables navigationTables() {
  NavigationTables t;
  t.pickups = {{20, 24, 20, {}},
               {25, 28, 21, {}},
               {29, 30, 22, {}},
               {31, 32, 23, {}},
               {kFirstSeed, kLastSeed, kSeedItem, showEmptiedPairs}};
  // The envelope leaves once the card inside it has been taken.
  t.closeRules = {{6, {"obj_taken8"}}};
  return t;
}

namespace {

HideRule hotspot(int n, std::vector<std::string> when) { return hotspotSpent(n, std::move(when)); }
HideRule only(std::string instance, std::vector<std::string> when) { return {{std::move(instance)}, std::move(when)}; }

// A close-up's hint rule: shown when `shown` holds, hidden again once `hidden` holds.
HintRule hint(std::vector<std::string> shown, std::vector<std::string> hidden) {
  return {false, std::move(shown), std::move(hidden)};
}
HintRule always(std::vector<std::string> hidden) { return {true, {}, std::move(hidden)}; }
HintRule hidden() { return {}; }

std::string clue(int n) { return "Clue" + std::to_string(n) + "_saw"; }

}  // namespace

const std::vector<RoomEntry>& roomEntries() {
  static const std::vector<RoomEntry> rooms = [] {
    std::vector<RoomEntry> r{
        {"main1",
         {hotspot(23, {"obj_taken1"}), hotspot(27, {"obj_taken29"}), hotspot(18, {"puzzlesolved12"}),
          hotspot(7, {"obj_taken3"}), hotspot(2, {"obj_taken4", "obj_taken28"}), hotspot(30, {"obj_taken25"}),
          hotspot(31, {"obj_taken2"}), only("zom24", {"obj_taken20"}), only("zom25", {"obj_taken21"}),
          only("zom26", {"obj_taken22"}), only("zom28", {"obj_taken23"}), only("zom29", {"obj_taken24"}),
          // Once the pumpkin is in the box, the box's own hotspots lead on.
          only("zoom2", {"obj_hit4"})}},
        {"main2",
         {hotspot(9, {"puzzlesolved5"}), hotspot(16, {"puzzlesolved11"}), hotspot(4, {"obj_taken5"}),
          hotspot(33, {"obj_taken30"}), hotspot(3, {"obj_taken26"}), hotspot(1, {"obj_taken14", "obj_taken27"}),
          hotspot(19, {"obj_taken7"}), only("zom32", {"obj_taken6"}), only("zomhit1", {"obj_hit1"})}},
        {"main3",
         {hotspot(6, {"puzzlesolved3"}), hotspot(11, {"puzzlesolved7"}), hotspot(15, {"puzzlesolved11"}),
          hotspot(5, {"obj_taken9"}), hotspot(8, {"obj_taken10"}), hotspot(20, {"obj_taken18"}),
          hotspot(21, {"obj_taken19"}), only("zomhit15", {"obj_hit15"})}},
        {"main4",
         {hotspot(12, {"obj_taken15"}), hotspot(17, {"obj_taken17"}), only("zoom41", {"puzzlesolved8"}),
          only("zom13", {"obj_taken16"}), only("zoom40", {"puzzlesolved9"}), only("zom14", {"obj_taken11"}),
          hotspot(10, {"obj_taken12"}), hotspot(36, {"obj_taken13"}), only("zom34", {"obj_taken31"}),
          only("zom35", {"obj_taken32"})}},
    };
    for (int n = 5; n <= 10; ++n) r.push_back({"main" + std::to_string(n), {}});
    return r;
  }();
  return rooms;
}

const std::vector<CloseUpEntry>& closeUpEntries() {
  static const std::vector<CloseUpEntry> views = [] {
    // label, back, clue, hint (shown when, hidden again when)
    std::vector<CloseUpEntry> v{
        {"zoom1", "main2", clue(1), hidden(), {}},
        {"zoom2", "main1", clue(2), hidden(), {}},
        {"zoom3", "main2", clue(3), hidden(), {}},
        {"zoom4", "main2", clue(4), hidden(), {}},
        {"zoom5", "main3", clue(5), hint({"obj_taken5"}, {"puzzlesolved2"}), {}},
        {"zoom6", "main3", clue(6), hidden(), {}},
        {"zoom7", "main1", "", hint({clue(6)}, {"puzzlesolved3"}), {}},
        {"zoom8", "main3", clue(8), hint({"obj_taken3"}, {"puzzlesolved4"}), {}},
        {"zoom9", "main2", clue(9), always({"obj_hit5"}), {}},
        {"zoom10", "main4", clue(10), hint({"obj_hit5"}, {"puzzlesolved5"}), {}},
        {"zoom11", "main3", clue(11), hidden(), {}},
        {"zoom12", "main4", clue(12), hint({"puzzlesolved6"}, {"puzzlesolved7"}), {}},
        {"zoom13", "main4", clue(13), hidden(), {}},
        {"zoom14", "main4", clue(14), hidden(), {}},
        {"zoom15", "main3", clue(15), hint({"obj_taken13"}, {"puzzlesolved10"}), {}},
        {"zoom16", "main2", clue(16), hidden(), {}},
        {"zoom17", "main4", clue(17), hint({"puzzlesolved10"}, {"puzzlesolved11"}), {}},
        {"zoom18", "main1", clue(18), hidden(), {}},
        {"zoom19", "main2", clue(19), hint({clue(18)}, {"puzzlesolved12"}), {}},
        {"zoom20", "main3", clue(20), hint({"obj_hit20"}, {"puzzlesolved13"}), {}},
        {"zoom21", "main3", clue(21), always({"obj_hit26", "obj_hit27"}), {}},
        {"zoom22", "main2", clue(22), hidden(), {}},
        {"zoom23", "main1", clue(23), hidden(), {}},
        {"zoom24", "main1", clue(24), hidden(), {}},
        {"zoom25", "main1", clue(25), hidden(), {}},
    };
    for (int n = 26; n <= 31; ++n) v.push_back({"zoom" + std::to_string(n), "main1", "", hidden(), {}});
    v.push_back({"zoom32", "main2", "", hidden(), {}});
    v.push_back({"zoom33", "main2", "", hidden(), {}});
    for (int n = 34; n <= 36; ++n) v.push_back({"zoom" + std::to_string(n), "main4", "", hidden(), {}});
    return v;
  }();
  return views;
}

const std::vector<InspectionEntry>& inspectionEntries() {
  // Frames 58 and 59 (iner1, iner2) hide the hint button (hintOffFrames); iner5 on frame 62 and
  // iner6 on frame 65 mark Clue11_saw and Clue2_saw; the others leave the button as it was.
  static const std::vector<InspectionEntry> views{
      {"iner1", "", false, {}, {}}, {"iner2", "", false, {}, {}},       {"iner3", "", false, {}, {}},
      {"iner4", "", false, {}, {}}, {"iner5", clue(11), false, {}, {}}, {"iner6", clue(2), false, {}, {}},
      {"iner7", "", false, {}, {}},
  };
  return views;
}

ReusableTool hammer() { return ReusableTool{kHammer, {2, 3}}; }

void showPickedPumpkins(GameClip& game) {
  for (int k = 1; k <= 5; ++k) {
    if (DisplayObject* pumpkin = game.findPath("puzz.s" + std::to_string(k))) pumpkin->visible = false;
  }
  for (int k = 1; k <= 5; ++k) {
    if (!Data::obj_taken[14 + k]) continue;
    if (DisplayObject* pumpkin = game.findPath("puzz.s" + std::to_string(k))) pumpkin->visible = true;
  }
}

namespace {

// "zoom40" to "zoom42" stand on frames 73 to 75: they record themselves and set the back button,
// and leave the hint button as the view before left it.
void closeUpKeepingHint(GameClip& game, const char* label, const char* back) {
  game.backstr = back;
  recordView(game, label);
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
  d.viewSteps["zoom40"] = [](GameClip& game) { closeUpKeepingHint(game, "zoom40", "main4"); };
  d.viewSteps["zoom41"] = [](GameClip& game) { closeUpKeepingHint(game, "zoom41", "main4"); };
  d.viewSteps["zoom42"] = [](GameClip& game) { closeUpKeepingHint(game, "zoom42", "main1"); };
  d.viewSteps["iner7"] = showPickedPumpkins;
  d.gameClass = "Level09Game";
  // 56 seeds in the first slot on a new game; a seed pick-up that opens a new slot marks it too.
  d.startingStack.item = kSeedItem;
  d.startingStack.count = kSeedStart;
  d.startingStack.marker = kSeedMarker;
  d.startingStack.markNewSlot = true;
  // The ten seeds lie in the pumpkin board on "iner7", where the exit door stands: the tap that
  // takes the tenth starts it.
  d.seedGoal.test = SeedGoal::Test::OnTap;
  for (int n = kFirstSeed; n <= kLastSeed; ++n) d.seedGoal.objects.push_back(n);
  return d;
}

}  // namespace keyhole::level09
