// Which textures the renderer's caches drop at the end of a frame: the old ones once the cache has
// grown, then the least recently drawn while over the byte budget, never the frame's own.

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/TextureBudget.h"

namespace keyhole {
namespace {

struct Held {
  std::uint64_t lastUsed = 0;
  std::size_t bytes = 0;
};

// One row: a budget, the textures held, and the names that must be left. The names in kept stand
// in alphabetical order, because they are compared with a walk over a std::map.
struct Case {
  const char* what;
  TextureBudget budget;
  std::map<std::string, Held> entries;  // the frame that ended is 10
  std::vector<std::string> kept;
};

// GoogleTest finds this by argument lookup and prints the row's description in place of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class TrimTextures : public ::testing::TestWithParam<Case> {};

TEST_P(TrimTextures, DropsWhatTheRuleSaysAndNothingElse) {
  const Case& c = GetParam();
  std::map<std::string, Held> entries = c.entries;
  std::size_t bytes = 0;
  for (const auto& [name, held] : entries) bytes += held.bytes;
  // The callback does the dropping: it takes the entry's bytes off the total before erasing, since
  // the iterator is dead afterwards.
  trimTextures(entries, c.budget, 11, 10, bytes, [&](auto it) {
    bytes -= it->second.bytes;
    entries.erase(it);
  });
  std::vector<std::string> kept;
  std::size_t left = 0;
  for (const auto& [name, held] : entries) {
    kept.push_back(name);
    left += held.bytes;
  }
  EXPECT_EQ(kept, c.kept) << c.what;
  // The running total must equal the sum over what is left, so an entry counted off twice or not
  // at all would show.
  EXPECT_EQ(bytes, left) << c.what;
}

// In the third row 50 bytes are held against 25. "a", last drawn in frame 3, goes for its age
// although five entries are far below the keep of 100; then "c" (frame 7) and "b" (frame 8) go,
// leaving 20. In the last row dropping "a" leaves 20 against 15, and the rest stays because frame
// 10 drew it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTextures,
    ::testing::Values(Case{"few and within the budget: old ones stay",
                           {4, 2, 1000},
                           {{"a", {1, 10}}, {"b", {5, 10}}, {"c", {10, 10}}},
                           {"a", "b", "c"}},
                      Case{"more than the keep: those not drawn lately go, recent ones stay",
                           {2, 3, 1000},
                           {{"a", {1, 10}}, {"b", {8, 10}}, {"c", {9, 10}}, {"d", {10, 10}}},
                           {"b", "c", "d"}},
                      Case{"over the bytes: old ones go first, then the least recently drawn down to the budget",
                           {100, 5, 25},
                           {{"a", {3, 10}}, {"b", {8, 10}}, {"c", {7, 10}}, {"d", {9, 10}}, {"e", {10, 10}}},
                           {"d", "e"}},
                      Case{"over the bytes with only the frame's own textures: none go",
                           {0, 0, 5},
                           {{"a", {10, 10}}, {"b", {10, 10}}},
                           {"a", "b"}},
                      Case{"over the bytes: the frame's own stay, older ones go even if that is not enough",
                           {100, 50, 15},
                           {{"a", {2, 10}}, {"b", {10, 10}}, {"c", {10, 10}}},
                           {"b", "c"}}));

}  // namespace
}  // namespace keyhole
