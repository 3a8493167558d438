// Value: kinds, accessors with their fallbacks, and the "same stored value" equality.

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/store/Value.h"

namespace keyhole {
namespace {

// NaN differs from itself under the built-in ==, so it shows whether Value compares what is stored
// or just compares doubles.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The number text is the shortest form that reads back, exactly as the general conversion writes
// it: every whole number the quick path takes, the edges where it stops, and a few beyond.
TEST(StoreValue, NumberTextIsTheShortestFormEverywhere) {
  // The reference text: to_chars without a format or precision picks the shortest form that reads
  // back. It adds no terminator, so the string is built from the start of the buffer to the
  // returned end pointer.
  auto general = [](double d) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
  };
  auto text = [](double d) {
    std::string out;
    appendNumberText(out, d);
    return out;
  };
  // ASSERT stops at the first mismatch; with EXPECT, one wrong rule could print up to 200001
  // failures.
  for (int n = -100000; n <= 100000; ++n) ASSERT_EQ(text(n), general(n)) << n;
  for (double d : {-0.0, 0.5, -99999.5, 100000.0, 123456.0, 1e21, 1e-7, 4503599627370496.0, -1e300})
    EXPECT_EQ(text(d), general(d)) << d;
  // A conversion through an integer would drop the sign, as integers have no negative zero.
  EXPECT_EQ(text(-0.0), "-0");
  // The exponent form wins only when it is shorter: "1e+05" has 5 characters against 6 for
  // "100000", while 10000 ties at 5 and stays plain.
  EXPECT_EQ(text(100000.0), "1e+05");
}

// The rows hold what each accessor returns when called with the fallbacks true and 7, so a row of
// another kind shows true, 7, an empty string or an empty array. A null const char* must become
// Null and not be read as text.
TEST(StoreValue, EachConstructorGivesItsKindAndAccessorsFallBackForOthers) {
  struct Row {
    Value value;
    Value::Kind kind;
    bool asBool;
    double asNumber;
    std::string asString;
    std::size_t arraySize;
  };
  const Row rows[] = {
      {Value(), Value::Kind::Null, true, 7, "", 0},
      {Value(nullptr), Value::Kind::Null, true, 7, "", 0},
      {Value(static_cast<const char*>(nullptr)), Value::Kind::Null, true, 7, "", 0},
      {Value(false), Value::Kind::Bool, false, 7, "", 0},
      {Value(true), Value::Kind::Bool, true, 7, "", 0},
      {Value(3), Value::Kind::Number, true, 3, "", 0},
      {Value(std::size_t{40}), Value::Kind::Number, true, 40, "", 0},
      {Value(-2.5), Value::Kind::Number, true, -2.5, "", 0},
      {Value("saved"), Value::Kind::String, true, 7, "saved", 0},
      {Value(std::string("main3")), Value::Kind::String, true, 7, "main3", 0},
      {Value(Value::Array{true, 1, 7, 2}), Value::Kind::Array, true, 7, "", 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value.debugString());
    EXPECT_EQ(r.value.kind(), r.kind);
    EXPECT_EQ(r.value.isNull(), r.kind == Value::Kind::Null);
    EXPECT_EQ(r.value.isBool(), r.kind == Value::Kind::Bool);
    EXPECT_EQ(r.value.isNumber(), r.kind == Value::Kind::Number);
    EXPECT_EQ(r.value.isString(), r.kind == Value::Kind::String);
    EXPECT_EQ(r.value.isArray(), r.kind == Value::Kind::Array);
    // With true as the fallback, the Value(false) row is the one that proves the stored bool is
    // read.
    EXPECT_EQ(r.value.asBool(true), r.asBool);
    EXPECT_EQ(r.value.asNumber(7), r.asNumber);
    EXPECT_EQ(r.value.asString(), r.asString);
    EXPECT_EQ(r.value.asArray().size(), r.arraySize);
  }
}

// Kinds must match before contents count, so 1 is not true and an empty string or array is not
// null. Arrays compare by length and then element by element, nested ones included.
TEST(StoreValue, EqualityIsSameStoredValue) {
  struct Row {
    Value a, b;
    bool equal;
  };
  const Row rows[] = {
      {Value(kNaN), Value(kNaN), true},
      {Value(kNaN), Value(0.0), false},
      {Value(-0.0), Value(0.0), false},  // a round trip that drops the sign must show
      {Value(1), Value(1.0), true},
      {Value(1), Value(true), false},
      {Value(0), Value(false), false},
      {Value(""), Value(), false},
      {Value(), Value(nullptr), true},
      {Value("a"), Value("a"), true},
      {Value(Value::Array{}), Value(), false},
      {Value(Value::Array{"", kNaN, 1}), Value(Value::Array{"", kNaN, 1}), true},
      {Value(Value::Array{1, 2}), Value(Value::Array{1, 2, 3}), false},
      {Value(Value::Array{Value::Array{true}}), Value(Value::Array{Value::Array{false}}), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.a.debugString() + " vs " + r.b.debugString());
    EXPECT_EQ(r.a == r.b, r.equal);
    // Both orders are checked, because a comparison that looks at only one side's kind or length
    // could pass one way and fail the other.
    EXPECT_EQ(r.b == r.a, r.equal);
  }
}

TEST(StoreValue, MutableArrayChangesTheListInPlace) {
  Value inv(Value::Array{true, 3, 17, 1});
  // The pointer leads to the Value's own list, so the write through it shows up in inv below. It
  // is null for any other kind, so callers must test it before use.
  ASSERT_NE(inv.mutableArray(), nullptr);
  (*inv.mutableArray())[3] = Value(2);
  EXPECT_EQ(inv, Value(Value::Array{true, 3, 17, 2}));
  Value text("x");
  EXPECT_EQ(text.mutableArray(), nullptr);
}

TEST(StoreValue, DebugStringSpellsOutNanInfAndEscapes) {
  Value v(Value::Array{kNaN, -std::numeric_limits<double>::infinity(), -0.0, "a\"\n", Value()});
  EXPECT_EQ(v.debugString(), "[nan, -inf, -0, \"a\\\"\\u000a\", null]");
}

}  // namespace
}  // namespace keyhole
