#pragma once
// The writes of the store kill test, shared by the helper that makes them and the test that checks
// them: generation N's changes are a pure function of (seed, N), so the test can rebuild exactly what
// the store must hold after any generation the helper reached.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/store/Store.h"
#include "platform/store/StoreFile.h"

namespace keyhole::killscript {

inline constexpr const char* kStoreName = "kill";
inline constexpr const char* kGenerationKey = "generation";
// The helper waits for its writes (and journals) on every this many generations; the ones between
// are saved without waiting, so the file may be up to this many generations past the journal.
inline constexpr std::uint64_t kTurnsPerFlush = 4;

struct Op {
  enum Kind { Set, Remove, Clear } kind = Set;
  std::string key;
  Value value;
};

class Random {
 public:
  Random(std::uint64_t seed, std::uint64_t generation) : rng_(seed * 0x9E3779B97F4A7C15ull ^ generation) {}
  std::uint64_t next() { return rng_(); }
  std::uint64_t below(std::uint64_t n) { return n ? rng_() % n : 0; }

 private:
  std::mt19937_64 rng_;  // fully defined by the standard: same sequence in both programs
};

inline std::string randomText(Random& r, std::size_t maxLen) {
  static const char* fragments[] = {"a", "Z", "0", " ", "\n", ":", "s3:", "end ", "é", "☃", "😀", "漢", "\"", "]"};
  std::string s;
  std::size_t n = r.below(maxLen + 1);
  while (s.size() < n) s += fragments[r.below(sizeof fragments / sizeof *fragments)];
  return s;
}

inline double randomNumber(Random& r) {
  switch (r.below(6)) {
    case 0:
      return std::nan("");
    case 1:
      return -0.0;
    case 2:
      return static_cast<double>(r.below(1000));
    case 3:
      return static_cast<double>(r.below(1000000)) / 7.0;
    case 4: {
      std::uint64_t bits = r.next();  // any double at all: subnormals, huge, NaN payloads, inf
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
    default:
      return 1e308 * (r.below(2) ? 1 : -1);
  }
}

inline Value randomValue(Random& r, int depth = 0) {
  switch (r.below(depth > 2 ? 4 : 6)) {
    case 0:
      return Value();
    case 1:
      return Value(r.below(2) == 1);
    case 2:
      return Value(randomNumber(r));
    case 3:
      return Value(randomText(r, 200));
    case 4: {  // an inventory record or a puzzle parts list
      if (r.below(2)) {
        auto slot = static_cast<int>(1 + r.below(30));
        return Value(Value::Array{true, slot, static_cast<int>(1 + r.below(65)), static_cast<int>(r.below(5))});
      }
      Value::Array parts{""};
      for (std::uint64_t i = 0, n = r.below(70); i < n; ++i) parts.push_back(static_cast<int>(r.below(9)));
      return Value(std::move(parts));
    }
    default: {
      Value::Array a;
      for (std::uint64_t i = 0, n = r.below(6); i < n; ++i) a.push_back(randomValue(r, depth + 1));
      return Value(std::move(a));
    }
  }
}

// What generation `generation` changes. The store grows and shrinks: keys come and go, a clear
// now and then, one text whose length swings from nothing to a few kilobytes.
inline std::vector<Op> opsFor(std::uint64_t seed, std::uint64_t generation) {
  Random r(seed, generation);
  std::vector<Op> ops;
  if (r.below(40) == 0) ops.push_back({Op::Clear, "", Value()});
  for (std::uint64_t i = 0, n = 1 + r.below(8); i < n; ++i) {
    std::string key = "k" + std::to_string(r.below(40));
    if (r.below(8) == 0) ops.push_back({Op::Remove, key, Value()});
    else ops.push_back({Op::Set, key, randomValue(r)});
  }
  const std::uint64_t phase = generation % 64;
  ops.push_back({Op::Set, "swing", Value(std::string((phase < 32 ? phase : 64 - phase) * 150, 'x'))});
  ops.push_back({Op::Set, kGenerationKey, Value(static_cast<double>(generation))});
  return ops;
}

inline void apply(const std::vector<Op>& ops, StoreEntries& model) {
  for (const Op& op : ops) {
    if (op.kind == Op::Clear) model.clear();
    else if (op.kind == Op::Remove) model.erase(op.key);
    else model[op.key] = op.value;
  }
}

inline void apply(const std::vector<Op>& ops, Store& store) {
  for (const Op& op : ops) {
    if (op.kind == Op::Clear) store.clear();
    else if (op.kind == Op::Remove) store.remove(op.key);
    else store.set(op.key, op.value);
  }
}

}  // namespace keyhole::killscript
