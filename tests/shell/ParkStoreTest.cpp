// The player's store "park": initial values, the key-by-key read-back that keeps an initial value
// wherever the stored one is missing or invalid, and what each writer group holds.

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/store/Store.h"
#include "shell/ParkStore.h"
#include "support/ShellFixture.h"

namespace keyhole::shell {
namespace {

// Every test case builds its own folder and Store, so no key carries over from one test to the
// next.
class ParkStoreTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so dir_ must stay above store_: the
  // store's path is made from it.
  ParkStoreTest() : store_("park", dir_ / "park.store") {}
  ~ParkStoreTest() override {
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing, and an exception
    // leaving a destructor would end the whole test program.
    std::filesystem::remove_all(dir_, ec);
  }
  static std::filesystem::path makeDir() {
    // mkdtemp creates the folder and overwrites the six X in place, so the pattern has to be a
    // writable string, not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-park-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    return pattern;
  }
  std::filesystem::path dir_ = makeDir();
  Store store_;
};

// Spells the initial values out as literals, so a changed default in ParkFields fails here;
// comparing with a fresh ParkFields would not notice it.
void expectInitial(const ParkFields& f) {
  EXPECT_EQ(f.Index, 1);
  EXPECT_EQ(f.mycoinvar, 0);
  EXPECT_EQ(f.coinPoint, 150);
  EXPECT_EQ(f.langvar, 1);
  EXPECT_EQ(f.hintPoint, 0);
  EXPECT_EQ(f.giftDay, 1);
  // The dates start as not-a-number, which is unequal even to itself, so EXPECT_EQ could not check
  // them.
  EXPECT_TRUE(std::isnan(f.lastFbShare) && std::isnan(f.lastFbInvite) && std::isnan(f.lastTwShare) &&
              std::isnan(f.lastcommanShare));
  // Slots count from 1, and the slot number is also the array index. Slots up to kStoredLevels
  // start open in levelopen, later ones closed.
  for (int n = 1; n <= kMapSlots; ++n) {
    const auto i = static_cast<std::size_t>(n);
    EXPECT_EQ(f.levelopen[i], n <= kStoredLevels) << n;
    EXPECT_FALSE(f.flevelopen[i]) << n;
    EXPECT_FALSE(f.wlevelopen[i]) << n;
  }
  EXPECT_TRUE(f.isFacebookAvaiable);
  EXPECT_FALSE(f.isFacebookAvaiable1);
  EXPECT_FALSE(f.isTwitterAvaiable);
  EXPECT_FALSE(f.commanShare);
}

TEST_F(ParkStoreTest, AnEmptyStoreKeepsEveryInitialValue) {
  ParkFields f;
  readPark(store_, f);
  expectInitial(f);
}

TEST_F(ParkStoreTest, ValidStoredValuesReplaceTheInitialOnes) {
  store_.set("langvar", 7);
  store_.set("hintPoint", 3);
  store_.set("Index", 83);
  // Zero is a valid amount and must replace the initial 150, not be taken for a missing value.
  store_.set("coinPoint", 0);
  store_.set("giftDay", 31);
  store_.set("lastFbShare", 12.5);
  // A stored false has to win over the initial true; slot 6, which is not stored, is checked below
  // to stay open.
  store_.set("levelopen_5", false);
  store_.set("wlevelopen_5", true);
  store_.set("flevelopen_82", true);
  store_.set("commanShare", true);
  ParkFields f;
  readPark(store_, f);
  EXPECT_EQ(f.langvar, 7);
  EXPECT_EQ(f.hintPoint, 3);
  EXPECT_EQ(f.Index, 83);
  EXPECT_EQ(f.coinPoint, 0);
  EXPECT_EQ(f.giftDay, 31);
  EXPECT_EQ(f.lastFbShare, 12.5);
  EXPECT_FALSE(f.levelopen[5]);
  EXPECT_TRUE(f.wlevelopen[5]);
  EXPECT_TRUE(f.flevelopen[82]);
  EXPECT_TRUE(f.commanShare);
  // What the store did not hold stays as it was.
  EXPECT_EQ(f.mycoinvar, 0);
  EXPECT_TRUE(f.levelopen[6]);
  EXPECT_TRUE(f.isFacebookAvaiable);
}

struct BadValue {
  const char* key;
  Value value;
};

class ParkBadValueTest : public ParkStoreTest, public ::testing::WithParamInterface<BadValue> {};

// Each invalid value keeps its own field's initial value, and the valid key beside it still counts.
TEST_P(ParkBadValueTest, KeepsTheInitialValueOfThatKeyAlone) {
  store_.set(GetParam().key, GetParam().value);
  // The initial value is false, so reading true back shows that the bad key did not stop the rest
  // of the read.
  store_.set("isTwitterAvaiable", true);
  ParkFields f;
  readPark(store_, f);
  // The expected result is a fresh ParkFields with that one flag changed. The date fields cannot
  // be compared this way, since their initial not-a-number equals nothing.
  ParkFields initial;
  initial.isTwitterAvaiable = true;
  EXPECT_EQ(f.langvar, initial.langvar);
  EXPECT_EQ(f.coinPoint, initial.coinPoint);
  EXPECT_EQ(f.hintPoint, initial.hintPoint);
  EXPECT_EQ(f.Index, initial.Index);
  EXPECT_EQ(f.giftDay, initial.giftDay);
  EXPECT_EQ(f.mycoinvar, initial.mycoinvar);
  EXPECT_EQ(f.levelopen, initial.levelopen);
  EXPECT_EQ(f.flevelopen, initial.flevelopen);
  EXPECT_EQ(f.wlevelopen, initial.wlevelopen);
  EXPECT_EQ(f.isFacebookAvaiable, initial.isFacebookAvaiable);
  EXPECT_TRUE(f.isTwitterAvaiable);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The rows cover values just out of range (langvar 0 and 21, while 20 is read back below; giftDay
// 0 and 32, while 31 is accepted above), fractions, not-a-number, infinity, a whole number that is
// too large (1e12), and wrong types. Nothing is converted: the text "7" is no number, and 1 or
// "true" is no flag.
INSTANTIATE_TEST_SUITE_P(
    Damaged, ParkBadValueTest,
    ::testing::Values(BadValue{"langvar", 0}, BadValue{"langvar", 21}, BadValue{"langvar", 2.5},
                      BadValue{"langvar", "7"}, BadValue{"langvar", kNaN}, BadValue{"coinPoint", -1},
                      BadValue{"coinPoint", 10.5}, BadValue{"coinPoint", kInf}, BadValue{"coinPoint", 1e12},
                      BadValue{"coinPoint", true}, BadValue{"hintPoint", -3}, BadValue{"Index", 0},
                      BadValue{"Index", -4}, BadValue{"Index", kNaN}, BadValue{"giftDay", 0}, BadValue{"giftDay", 32},
                      BadValue{"giftDay", 1.5}, BadValue{"mycoinvar", "lots"}, BadValue{"levelopen_3", 1},
                      BadValue{"flevelopen_3", "true"}, BadValue{"wlevelopen_3", Value(Value::Array{Value(true)})},
                      BadValue{"isFacebookAvaiable", 0}, BadValue{"coinPoint", nullptr}));

TEST_F(ParkStoreTest, GroupsHoldTheirOwnKeysAndOnlyLevelsUpTo82) {
  ParkFields f;
  // Opened on purpose, so the missing levelopen_83 below shows the writer's limit and not just a
  // closed slot.
  f.levelopen[83] = true;
  writeGroupA(f, store_);
  // The list is compared in order; "Index" comes first because capitals sort before small letters.
  EXPECT_EQ(store_.keys(), (std::vector<std::string>{"Index", "coinPoint", "hintPoint", "langvar", "mycoinvar"}));
  // Without this the five keys of group A would be counted with group B.
  store_.clear();
  writeGroupB(f, store_);
  // 255 keys: giftDay and the four dates, three flags for each of 82 levels, and the four share
  // and availability flags.
  EXPECT_EQ(store_.size(), 5u + 3u * 82u + 4u);
  EXPECT_TRUE(store_.has("levelopen_82"));
  EXPECT_FALSE(store_.has("levelopen_83"));
  EXPECT_FALSE(store_.has("coinPoint"));
  // The reserved dates keep not-a-number through the store.
  EXPECT_TRUE(std::isnan(store_.get("lastTwShare")->asNumber(0)));
}

TEST_F(ParkStoreTest, WrittenGroupsReadBackAsTheyWere) {
  ParkFields f;
  // The values set here differ from the initial ones, so a key that was lost in writing or reading
  // cannot pass unnoticed.
  f.Index = 12;
  f.coinPoint = 40;
  f.langvar = 20;
  f.hintPoint = 2;
  f.giftDay = 9;
  f.flevelopen[11] = true;
  f.wlevelopen[11] = true;
  f.levelopen[40] = false;
  f.isFacebookAvaiable = false;
  writeGroupA(f, store_);
  writeGroupB(f, store_);
  ASSERT_TRUE(store_.flush());
  // A second Store on the same file takes the values from disk, not from what store_ holds in
  // memory, which is why the flush before it must succeed.
  Store again("park", dir_ / "park.store");
  ParkFields back;
  readPark(again, back);
  EXPECT_EQ(back.Index, 12);
  EXPECT_EQ(back.coinPoint, 40);
  EXPECT_EQ(back.langvar, 20);
  EXPECT_EQ(back.hintPoint, 2);
  EXPECT_EQ(back.giftDay, 9);
  EXPECT_EQ(back.levelopen, f.levelopen);
  EXPECT_EQ(back.flevelopen, f.flevelopen);
  EXPECT_EQ(back.wlevelopen, f.wlevelopen);
  EXPECT_FALSE(back.isFacebookAvaiable);
}

}  // namespace
}  // namespace keyhole::shell
