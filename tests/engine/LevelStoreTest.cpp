/*
 * Checks what a continued game accepts from its store and what it replaces. Most tests write raw
 * values under the store's keys, continue the game, and compare the restored slots, Data members
 * and view with what a valid or damaged value should give. A damaged value falls back to an empty
 * or default one on its own, without spoiling the rest of the restore. The text "saved" under the
 * key saved has to be present, since without it nothing else is restored.
 */
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "support/EngineFixture.h"

namespace keyhole::enginetest {
namespace {

class LevelStoreTest : public EngineTest {
 public:
  // A saved game whose store holds `key` = `value`, continued.
  void continueWith(const std::string& key, const Value& value) {
    // Clearing first keeps the records of an earlier row out of this one.
    store().clear();
    store().set("saved", "saved");
    store().set("currentlabel", "main2");
    // Written last, so a key of "currentlabel" replaces the main2 set above; with another key the
    // game resumes in main2.
    store().set(key, value);
    continueGame();
  }
};

TEST_F(LevelStoreTest, TheResumedViewIsARoomOrCloseUpOfThisLevel) {
  struct Case {
    Value stored;
    const char* resumes;
  };
  // The form of the name is not enough: main7 looks like a room but falls back to main1, as do a
  // zoom without a number, the inspection view iner1, the end view, a number and null.
  const Case cases[] = {
      {Value("zoom2"), "zoom2"}, {Value("main2"), "main2"}, {Value("iner1"), "main1"}, {Value("main7"), "main1"},
      {Value("zoom"), "main1"},  {Value("end"), "main1"},   {Value(3), "main1"},       {Value(), "main1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.debugString());
    continueWith("currentlabel", c.stored);
    EXPECT_EQ(label(), c.resumes);
    leave();
  }
  store().remove("currentlabel");
  continueGame();
  EXPECT_EQ(label(), "main1") << "no stored view";
}

TEST_F(LevelStoreTest, ADamagedSlotRecordRestoresAsAnEmptySlot) {
  using A = Value::Array;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Value record;
    int item;
    int count;
  };
  // The fields are in use, slot number, item and count. The item has to be a whole number within
  // the level's kinds, and the count has to be above 0; one bad field empties the slot instead of
  // being repaired. The slot comes from the key inv1, so the 9 stored in the second row has no
  // effect.
  const Case cases[] = {
      {"a good record", Value(A{true, 1, 2, 3}), 2, 3},
      {"another slot number is ignored", Value(A{true, 9, 1, 1}), 1, 1},
      {"item above the level's kinds", Value(A{true, 1, 31, 1}), 0, 0},
      {"item 0", Value(A{true, 1, 0, 1}), 0, 0},
      {"item not whole", Value(A{true, 1, 2.5, 1}), 0, 0},
      {"item as text", Value(A{true, 1, "2", 1}), 0, 0},
      {"count 0", Value(A{true, 1, 2, 0}), 0, 0},
      {"count below 0", Value(A{true, 1, 2, -4}), 0, 0},
      {"count NaN", Value(A{true, 1, 2, nan}), 0, 0},
      {"a short list", Value(A{true, 1, 2}), 0, 0},
      {"not a list", Value("inv"), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    continueWith("inv1", c.record);
    EXPECT_EQ(slot(1).objectId, c.item);
    EXPECT_EQ(slot(1).count, c.count);
    // free is 1 for a slot that holds an item and 0 for an empty one.
    EXPECT_EQ(slot(1).free, c.item != 0 ? 1 : 0);
    leave();
  }
}

TEST_F(LevelStoreTest, RestoredSlotsInUseComeFirstAndTheRecordsAreRewritten) {
  using A = Value::Array;
  store().set("saved", "saved");
  store().set("inv1", Value(A{true, 1, 1, 1}));
  store().set("inv2", Value(A{true, 2, 99, 1}));  // damaged
  // Item 99 is not a kind of this level, so slot 2 restores empty and this record moves up into
  // it. It is then saved as inv2 with its slot number changed from 3 to 2, and inv3 becomes an
  // empty list.
  store().set("inv3", Value(A{true, 3, 3, 2}));
  continueGame();
  EXPECT_EQ(slot(1).objectId, 1);
  EXPECT_EQ(slot(2).objectId, 3);
  EXPECT_EQ(counter(2), "2");
  EXPECT_EQ(slot(3).objectId, 0);
  EXPECT_EQ(*store().get("inv2"), Value(A{true, 2, 3, 2}));
  EXPECT_EQ(*store().get("inv3"), Value(A{}));
  // The gem is not held yet, so it needs a new slot. Counting from the stored records instead of
  // the closed-up slots would give 4.
  game().clickFunction(testlevel::kGem, "obj_taken4");
  EXPECT_EQ(game().inventory().freespace, 3) << "the next new slot follows the ones in use";
}

TEST_F(LevelStoreTest, TheStoredPlayTimeIsAWholeNumberOfSecondsFromZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Value stored;
    std::int64_t restored;
  };
  // A fraction is refused rather than rounded, and text is not parsed. 1e300 is a whole number as
  // a double but far beyond std::int64_t, so it has to be caught before any conversion.
  const Case cases[] = {{Value(125), 125},
                        {Value(0), 0},
                        {Value(-1), 0},
                        {Value(2.5), 0},
                        {Value("10"), 0},
                        {Value(nan), 0},
                        {Value(std::numeric_limits<double>::infinity()), 0},
                        {Value(1e300), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.debugString());
    continueWith("timeCount", c.stored);
    EXPECT_EQ(game().timeCount, c.restored);
    leave();
  }
}

TEST_F(LevelStoreTest, LayoutArraysAreRebuiltPaddedOrKept) {
  using A = Value::Array;
  // 70 entries are more than the 51 a layout needs, which shows that a longer array is not cut
  // down.
  A longList(70, Value(2));
  longList[0] = Value("");
  store().set("saved", "saved");
  store().set("storearr3", Value(A{"", 4, 5}));
  store().set("storearr4", Value(longList));
  // The text and the negative number each turn into 1, while the 7 in the same array is kept:
  // entries are repaired one by one.
  store().set("storearr5", Value(A{"", "x", -2, 7}));
  continueGame();

  EXPECT_EQ(Data::storearrN[1].size(), 51u) << "a missing array: the text, then 50 parts";
  EXPECT_EQ(*store().get("storearr1"), Value(Data::storearrN[1]));
  EXPECT_EQ(Data::storearrN[3].size(), 51u) << "a short array is padded";
  EXPECT_EQ(Data::storearrN[3][1], Value(4));
  EXPECT_EQ(Data::storearrN[3][2], Value(5));
  EXPECT_EQ(Data::storearrN[3][3], Value(1));
  EXPECT_EQ(Value(Data::storearrN[4]), Value(longList)) << "a full array comes back unchanged";
  EXPECT_EQ(Data::storearrN[5][1], Value(1));
  EXPECT_EQ(Data::storearrN[5][2], Value(1));
  EXPECT_EQ(Data::storearrN[5][3], Value(7));
  // Every layout array is written back after the restore, including those the store never held.
  for (int k = 1; k <= 20; ++k) EXPECT_TRUE(store().has("storearr" + std::to_string(k))) << k;
}

// The members no level reads come back too; coincollect only in the forms that hold it.
TEST_F(LevelStoreTest, TheRestoreListReadsCharVarCharNameStorearrAndCoincollectWhereTheFormHasIt) {
  struct Case {
    DataVariant form;
    bool coincollect;
  };
  // The same stored 12 comes back in forms B and D and is passed over in A and C, where the member
  // stays 0.
  for (const Case& c : {Case{DataVariant::A, false}, Case{DataVariant::B, true}, Case{DataVariant::C, false},
                        Case{DataVariant::D, true}}) {
    SCOPED_TRACE(std::string(dataVariantName(c.form)));
    adjustDefinition([form = c.form](LevelDefinition& d) { d.variant = form; });
    store().clear();
    store().set("saved", "saved");
    store().set("charVar", Value(7));
    store().set("charName", Value("Ada"));
    store().set("storearr", Value(Value::Array{"x", 3, 4}));
    store().set("coincollect", Value(12));
    continueGame();
    EXPECT_EQ(Data::charVar, 7);
    EXPECT_EQ(Data::charName, "Ada");
    // Unlike the numbered layout arrays, this one comes back at its stored length of 3, with no
    // padding.
    EXPECT_EQ(Value(Data::storearr), Value(Value::Array{"x", 3, 4}));
    EXPECT_EQ(Data::coincollect, c.coincollect ? 12 : 0);
    leave();
    // Damaged or absent: the empty values (a fresh layout for the array).
    store().set("charVar", Value("seven"));
    store().remove("charName");
    // A value that is not a list gives a whole new layout, the leading text plus kLayoutParts
    // parts.
    store().set("storearr", Value(5));
    store().set("coincollect", Value(1.5));
    continueGame();
    EXPECT_EQ(Data::charVar, 0);
    EXPECT_EQ(Data::charName, "");
    EXPECT_EQ(Data::storearr.size(), static_cast<std::size_t>(kLayoutParts + 1));
    EXPECT_EQ(Data::coincollect, 0);
    leave();
  }
  adjustDefinition({});
}

TEST_F(LevelStoreTest, FlagsComeBackOnlyFromAStoredTrue) {
  store().set("saved", "saved");
  store().set("obj_taken3", true);
  // The text "true" here and the number 1 below look like set flags, but only a stored boolean
  // true counts.
  store().set("obj_hit2", "true");
  store().set("puzzlesolved4", 1);
  store().set("Clue1_saw", true);
  store().set("zoomhint5", true);
  store().set("open39", true);
  store().set("swapvar1", true);
  continueGame();
  EXPECT_TRUE(Data::obj_taken[3]);
  EXPECT_FALSE(Data::obj_hit[2]);
  EXPECT_FALSE(Data::puzzlesolved[4]);
  EXPECT_TRUE(Data::Clue_saw[1]);
  EXPECT_FALSE(Data::Clue_saw[2]) << "a clue no view wrote";
  EXPECT_TRUE(Data::zoomhint[5]);
  EXPECT_TRUE(Data::open[39]);
  EXPECT_TRUE(Data::swapvar[1]);
}

TEST_F(LevelStoreTest, ASolvedPuzzleWithoutAPickUpIsNoSavedGame) {
  startNewGame();
  // writeFlag() stores the flag but does not mark the game as saved; only a pick-up does that. The
  // title therefore offers no continue button, and playfun() clears the leftover flag.
  game().writeFlag("puzzlesolved2");
  ASSERT_EQ(store().get("puzzlesolved2"), Value(true));
  leave();

  load();
  EXPECT_FALSE(game().find("continue_btn")->visible);
  EXPECT_FALSE(Data::puzzlesolved[2]);
  game().playfun();
  EXPECT_FALSE(store().has("puzzlesolved2"));
}

// Only the text "saved" marks a saved game: a damaged mark is one warning on the title, no
// continue button, and play starts afresh on a cleared store, as with no mark at all.
TEST_F(LevelStoreTest, OnlyTheTextSavedMarksASavedGame) {
  using A = Value::Array;
  struct Case {
    const char* what;
    Value mark;
  };
  const Case cases[] = {
      {"true", Value(true)},
      {"another case", Value("SAVED")},
      {"a blank after it", Value("saved ")},
      {"a number", Value(1)},
      {"null", Value()},
      {"a list", Value(A{Value("saved")})},
      {"empty text", Value("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().clear();
    store().set("saved", c.mark);
    store().set("currentlabel", "main2");
    store().set("obj_taken1", true);
    std::vector<std::string> warnings;
    // The sink refers to the local vector, so it is taken off right after the load, ahead of the
    // ASSERT that can leave the test early.
    log::setSink([&warnings](const std::string& level, const std::string& line) {
      if (level == "warning") warnings.push_back(line);
    });
    load();
    log::setSink({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("escape99: stored saved "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("the level starts afresh"), std::string::npos) << warnings[0];
    EXPECT_FALSE(game().find("continue_btn")->visible);
    EXPECT_FALSE(Data::obj_taken[1]) << "nothing of the damaged store was restored";
    game().playfun();
    EXPECT_EQ(label(), "game") << "straight into a new game, no continue panel";
    EXPECT_FALSE(store().has("saved"));
    EXPECT_FALSE(store().has("obj_taken1"));
    leave();
  }

  // The counterpart to the rows above: the exact text gives no warning and does offer the continue
  // button.
  store().clear();
  store().set("saved", "saved");
  std::vector<std::string> warnings;
  log::setSink([&warnings](const std::string& level, const std::string& line) {
    if (level == "warning") warnings.push_back(line);
  });
  load();
  log::setSink({});
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(game().find("continue_btn")->visible);
}

}  // namespace
}  // namespace keyhole::enginetest
