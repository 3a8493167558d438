#include "TestLevel.h"
#include "engine/DropRows.h"
#include "engine/GameClip.h"
#include "engine/SlotGroupRule.h"
#include "puzzles/ObjectHolder.h"

namespace keyhole::testlevel {

namespace {

// The store and the shell's level number: the package's own (10 for the copy the shell hosts in
// play scripts), 99 where the level is linked directly.
#ifdef KEYHOLE_PACKAGE_LEVEL
constexpr int kPlayedLevel = KEYHOLE_PACKAGE_LEVEL;
#else
constexpr int kPlayedLevel = kLevel;
#endif

}  // namespace

LevelTables makeTables() {
  LevelTables t;
  t.level = kPlayedLevel;
  t.variant = DataVariant::A;
  t.str_name.assign(kItemKinds + 2, "");
  t.str_name[kKey] = "key";
  t.str_name[kCoin] = "coin";
  t.str_name[kBox] = "box";
  t.str_name[kGem] = "gem";
  for (int i = kGem + 1; i <= kItemKinds; ++i) t.str_name[i] = "item" + std::to_string(i);
  t.checkArr.assign(kItemKinds + 2, 0);
  t.str_name[kMarble] = "marble";
  t.str_name[kRedGem] = "red gem";
  t.str_name[kBlueGem] = "blue gem";
  t.str_name[kNote] = "note";
  t.str_name[kCard] = "colour card";
  t.str_name[kBrassKnob] = "brass knob";
  t.str_name[kIronKnob] = "iron knob";
  t.str_name[kMedal] = "medal";
  t.checkArr[kCoin] = 1;
  t.checkArr[kMarble] = 1;
  t.str_name[kHammer] = "hammer";
  t.str_name[kSeeds] = "seeds";
  t.checkArr[kSeeds] = 1;
  t.inspection[kBox] = "iner1";
  t.inspection[kNote] = "iner2";
  t.inspection[kCard] = "iner3";
  return t;
}

NavigationTables makeNavigationTables() {
  NavigationTables n;
  n.pickups = {{5, 6, kCoin, {}},
               {29, 30, kMarble, {}},
               {kRedGemObject, kRedGemObject, kRedGem, {}},
               {kBlueGemObject, kBlueGemObject, kBlueGem,
                [](GameClip& game, int) {
                  // The shelf shows itself emptied at once, not only on the next visit.
                  if (auto* shelf = dynamic_cast<ObjectHolder*>(game.find("shelf"))) shelf->showEmptied();
                }},
               {kNoteObject, kNoteObject, kNote, {}},
               {kCardObject, kCardObject, kCard, {}},
               {kBrassKnobObject, kBrassKnobObject, kBrassKnob, {}},
               {kIronKnobObject, kIronKnobObject, kIronKnob, {}},
               {kMedalObject, kMedalObject, kMedal, {}},
               {kHammerObject, kHammerObject, kHammer, {}},
               {kBenchSeedObject, kHallSeedObject, kSeeds, {}}};
  n.closeRules = {{kBox, {"obj_taken4"}}};
  return n;
}

DropTable makeDropTable() {
  DropTable table;
  DropRule key;
  key.item = kKey;
  key.view = "main1";
  key.target = "zm1";
  key.flag = "obj_hit1";
  table.add(key);
  DropRule coin;
  coin.item = kCoin;
  coin.view = "zoom3";
  coin.target = "zm2";
  coin.flag = "obj_hit2";
  coin.start = TargetStart::goTo(2);
  table.add(coin);
  table.add(SlotGroupRule::sharedItem("zm3", "main2", kMarble, {"s1", "s2"}, 3));
  GroupCompletion stand;
  stand.start = TargetStart::goTo(2);
  stand.removesItem = kNote;
  table.add(SlotGroupRule::itemPerSlot("zm4", "zoom3", {kRedGem, kBlueGem}, {"v1", "v2"}, 5, kStandCheckMs, stand));
  DropRule pedestal;
  pedestal.item = kGem;
  pedestal.view = "main3";
  pedestal.target = "zm20";
  pedestal.flag = "obj_hit20";
  pedestal.needs = {"obj_hit5", "obj_hit6"};  // the gem stand of the coin box is lit
  table.add(pedestal);
  // The knobs in the sliding board's sockets; once both are in, the board shows.
  GroupCompletion board;
  board.start = TargetStart::goTo(2);
  table.add(SlotGroupRule::itemPerSlot("zm22", "zoom8", {kBrassKnob, kIronKnob}, {"v1", "v2"}, kBoardSocketFlag,
                                       kBoardCheckMs, board));
  // The hammer knocks both planks loose and goes with the second, in either order.
  const ReusableTool hammer{kHammer, {30, 31}};
  table.add(hammer.on("zoom10", 30));
  table.add(hammer.on("zoom10", 31));
  return table;
}

}  // namespace keyhole::testlevel
