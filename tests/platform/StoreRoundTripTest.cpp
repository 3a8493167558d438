// Every kind of value survives a flush and a fresh open of the data folder exactly.

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/store/StoreFile.h"
#include "platform/store/StoreRegistry.h"
#include "tests/platform/support/StoreTestSupport.h"

namespace keyhole {
namespace {

using storetest::LogCapture;
using storetest::TempDir;

// One table of keys and values drives two tests: one takes them through a registry, a flush and a
// second registry, the other through formatting and parsing in memory alone. A row that fails only
// in the first therefore points away from the file format. The remaining tests pin down the
// checksum, the difference between a null and an absent key, and the refusal of lists nested too
// deep.
struct RoundTripRow {
  const char* what;
  std::string key;
  Value value;
};

// Keys must stay unique: the reopen test puts all rows into one store and expects as many entries
// as rows.
std::vector<RoundTripRow> roundTripRows() {
  const double inf = std::numeric_limits<double>::infinity();
  Value::Array storearr{""};
  for (int i = 1; i <= 50; ++i) storearr.push_back(1);
  std::string allBytes;
  // The counter is an int because an 8-bit char could never reach 256 and the loop would not end.
  // The result includes NUL, newline and bytes that are not valid UTF-8.
  for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
  // Several rows sit at the edges of double: 9007199254740991 is 2^53 - 1, and the negative tiny
  // value is the subnormal next to zero, which lost precision could turn into -0. The fake end
  // line holds newlines and record-like text that must come back as plain content.
  return {
      {"null", "lastnull", Value()},
      {"true", "levelopen_1", true},
      {"false", "flevelopen_82", false},
      {"zero", "mycoinvar", 0},
      {"negative zero", "negzero", -0.0},
      {"integer", "coinPoint", 150},
      {"negative", "neg", -15},
      {"fraction", "third", 1.0 / 3.0},
      {"tenth", "tenth", 0.1},
      {"largest exact integer", "big53", 9007199254740991.0},
      {"big", "big", 1e308},
      {"largest", "max", DBL_MAX},
      {"smallest normal", "minnormal", DBL_MIN},
      {"smallest subnormal", "denorm", std::numeric_limits<double>::denorm_min()},
      {"negative tiny", "negtiny", -4.9406564584124654e-324},
      {"infinity", "inf", inf},
      {"minus infinity", "ninf", -inf},
      {"NaN", "lastFbShare", std::numeric_limits<double>::quiet_NaN()},
      {"empty text", "empty", ""},
      {"text", "saved", "saved"},
      {"unicode text", "uni", "Größe ☃ 漢字 😀"},
      {"text with a fake end line", "tricky", "x\nend 0 00000000\ns3:abc n\n"},
      {"every byte", "bytes", Value(allBytes)},
      {"empty list", "inv30", Value(Value::Array{})},
      {"inventory record", "inv3", Value(Value::Array{true, 3, 17, 2})},
      {"puzzle parts", "storearr1", Value(storearr)},
      {"nested lists", "nested", Value(Value::Array{Value::Array{}, Value::Array{Value::Array{1, "a"}}, Value()})},
      {"list of odd numbers", "oddnumbers",
       Value(Value::Array{std::numeric_limits<double>::quiet_NaN(), -0.0, -inf, ""})},
      {"empty key", "", 1},
      {"key with spaces and a newline", "a b\nc", "v"},
      {"unicode key", "clé", true},
  };
}

TEST(StoreRoundTrip, EveryValueKindReadsBackExactlyAfterReopen) {
  TempDir dir;
  const auto rows = roundTripRows();
  {
    StoreRegistry stores(dir.path());
    Store* s = stores.open("park");
    ASSERT_NE(s, nullptr);
    for (const auto& r : rows) s->set(r.key, r.value);
    ASSERT_TRUE(s->flush());
  }
  // Starts after the writing registry is gone, so only messages from the reopened one count.
  LogCapture logs;
  StoreRegistry again(dir.path());
  Store* s = again.open("park");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(logs.reported(), 0) << logs.dump();
  // Catches surplus entries, which the loop over the rows below would not notice.
  EXPECT_EQ(s->size(), rows.size());
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    std::optional<Value> got = s->get(r.key);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, r.value);  // NaN equals NaN, -0 differs from +0
  }
}

TEST(StoreRoundTrip, EveryValueKindSurvivesFormatAndParseAlone) {
  for (const auto& r : roundTripRows()) {
    SCOPED_TRACE(r.what);
    StoreEntries in{{r.key, r.value}};
    StoreFormatResult f = formatStoreFile(in);
    ASSERT_TRUE(f.ok) << f.error;
    StoreParseResult p = parseStoreFile(f.bytes);
    ASSERT_TRUE(p.ok) << p.error;
    // Compares the whole set of entries, so a changed key or an additional one fails as well as a
    // changed value.
    EXPECT_EQ(p.entries, in);
  }
}

// The end line's checksum is the standard CRC-32: files written before stay readable, whatever
// way it is computed. Lengths on both sides of the eight-byte steps.
TEST(StoreRoundTrip, TheChecksumIsTheStandardCrc32) {
  // With eight-byte steps, 7 bytes are all remainder, 8 are one full step, 9 are one step plus a
  // byte, and the 43-byte sentence is five steps with three bytes left.
  const struct {
    std::string bytes;
    std::uint32_t crc;
  } rows[] = {
      {"", 0x00000000u},          {"a", 0xE8B7BE43u},
      {"1234567", 0x5003699Fu},   {"12345678", 0x9AE0DAAFu},
      {"123456789", 0xCBF43926u}, {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& row : rows) EXPECT_EQ(crc32(row.bytes), row.crc) << '"' << row.bytes << '"';
}

TEST(StoreRoundTrip, AbsentAndNullStayDistinctAcrossReopen) {
  TempDir dir;
  {
    StoreRegistry stores(dir.path());
    Store* s = stores.open("escape1");
    // Stores a null under the key, which is not the same as removing it: the key must still be
    // listed after the reopen.
    s->set("currentlabel", Value());
    s->set("gone", 1);
    EXPECT_TRUE(s->remove("gone"));
    // Removing a key that was never set returns false and does not stop the flush below from
    // succeeding.
    EXPECT_FALSE(s->remove("never"));
    ASSERT_TRUE(s->flush());
  }
  StoreRegistry again(dir.path());
  Store* s = again.open("escape1");
  ASSERT_TRUE(s->has("currentlabel"));
  // get() gives an empty optional for an absent key but a filled one holding a null value here, so
  // presence is checked before isNull().
  ASSERT_TRUE(s->get("currentlabel").has_value());
  EXPECT_TRUE(s->get("currentlabel")->isNull());
  EXPECT_FALSE(s->has("gone"));
  EXPECT_FALSE(s->get("gone").has_value());
  EXPECT_FALSE(s->get("saved").has_value());
  EXPECT_EQ(s->keys(), std::vector<std::string>{"currentlabel"});
}

TEST(StoreRoundTrip, ListsNestedTooDeepAreRefusedAtFlushAndTheOldFileStays) {
  TempDir dir;
  StoreRegistry stores(dir.path());
  Store* s = stores.open("park");
  s->set("Index", 4);
  ASSERT_TRUE(s->flush());
  const std::string before = storetest::readFile(s->path());

  Value deep(Value::Array{});
  // Each pass wraps the previous value in a one-element list. Starting from one empty list, a
  // limit of 3 would mean four passes and five nested lists.
  for (int i = 0; i < kStoreMaxDepth + 1; ++i) deep = Value(Value::Array{deep});
  s->set("deep", deep);
  LogCapture logs;
  FlushResult r = s->flush();
  EXPECT_FALSE(r.ok);
  // The message has to contain "deep", the key that holds the refused value.
  EXPECT_NE(r.message.find("deep"), std::string::npos) << r.message;
  EXPECT_EQ(logs.count("error"), 1) << logs.dump();
  EXPECT_EQ(storetest::readFile(s->path()), before);
  // The refused change still counts as unsaved, even though the file keeps the bytes of the
  // earlier good flush.
  EXPECT_TRUE(s->dirty());
}

}  // namespace
}  // namespace keyhole
