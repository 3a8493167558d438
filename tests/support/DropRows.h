#pragma once
// A level's drop chain as a table a player meets it in: each row holds items, enters a view with
// the flags a saved game could hold, plays taps, drags and waits (play-script lines), then checks
// the flags filled, the units left, the counters shown and whatever else the row names. Every level
// runs its own rows through runDropRows from its test folder (tests/level01/Level01DropTableTest.cpp
// is the first). Header only; the rows belong to the test that lists them.

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameClip.h"
#include "engine/Inventory.h"
#include "engine/InventorySlot.h"
#include "levelstate/Data.h"
#include "platform/display/TextField.h"
#include "platform/host/PlayRunner.h"

namespace keyhole::testsupport {

struct HeldItem {
  int item;
  int units;  // units held (afterwards: 0 means the item has left the inventory)
};

struct DropRow {
  std::string what;
  std::string view;                                   // the view the row plays on
  std::vector<std::string> flags;                     // set before the view is entered
  std::vector<HeldItem> items;                        // held when the view shows
  std::string play;                                   // play-script lines run on the view
  std::vector<std::string> filled;                    // flags set afterwards
  std::vector<HeldItem> left;                         // units held afterwards
  std::vector<std::pair<int, std::string>> counters;  // item -> the counter its slot shows afterwards
  std::function<void()> check;                        // what else holds afterwards (may be empty)
};

// What a row's world offers: a fresh game started, a fresh visit of a view, time advanced, script
// text run.
struct DropWorld {
  std::function<GameClip&()> newGame;
  std::function<void(const std::string& view)> enter;
  std::function<void(double ms)> wait;
  std::function<PlayRunner::Outcome(const std::string& text)> play;
};

inline int unitsHeld(const GameClip& game, int item) {
  InventorySlot* s = game.inventory().slot(game.inventory().getspace(item));
  return s ? s->count : 0;
}

inline std::string counterShown(const GameClip& game, int item) {
  InventorySlot* s = game.inventory().slot(game.inventory().getspace(item));
  TextField* t = s ? s->txt() : nullptr;
  return t ? t->text : std::string("<no counter>");
}

// Item `item` picked up as a tap on object `object` would (obj_taken<object> on), then the
// picture's flight to its slot waited out with `wait`.
inline void pickUp(GameClip& game, int item, int object, const std::function<void(double ms)>& wait) {
  ASSERT_TRUE(game.clickFunction(item, "obj_taken" + std::to_string(object))) << "item " << item;
  wait(550);
}

// Items are picked up as taps on spare objects would (flags obj_taken<firstSpareObject> on).
inline void runDropRows(const DropWorld& world, const std::vector<DropRow>& rows, int firstSpareObject) {
  for (const DropRow& row : rows) {
    SCOPED_TRACE(row.what);
    GameClip& game = world.newGame();
    int object = firstSpareObject;
    for (const HeldItem& held : row.items) {
      for (int u = 0; u < held.units; ++u) {
        pickUp(game, held.item, object++, world.wait);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
    for (const std::string& flag : row.flags) Data::setFlag(flag, true);
    world.enter(row.view);
    PlayRunner::Outcome outcome = world.play(row.play);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    for (const std::string& flag : row.filled) EXPECT_TRUE(Data::flag(flag)) << flag;
    for (const HeldItem& held : row.left) EXPECT_EQ(unitsHeld(game, held.item), held.units) << "item " << held.item;
    for (const auto& [item, text] : row.counters) EXPECT_EQ(counterShown(game, item), text) << "item " << item;
    if (row.check) row.check();
  }
}

}  // namespace keyhole::testsupport
