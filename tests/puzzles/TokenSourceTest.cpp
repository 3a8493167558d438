// The token feed of a sliding board: tokens enter in their order, only onto an empty entry, never
// more than the order holds (the count of empty findings goes on), and the params it refuses.

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzles/TokenSource.h"

namespace keyhole::familytest {
namespace {

using puzzles::TokenSource;

constexpr int kEmpty = 6;

TEST(TokenSource, TokensEnterInTheirOrderOnlyOntoAnEmptyEntry) {
  TokenSource feed(1, {3, 1, 2, 4, 5});
  std::vector<int> pictures(11, kEmpty);
  struct Step {
    bool entryLeft;  // the token on the entry moved off before this run
    bool placed;
    int entry;  // what the entry shows afterwards
    int counted;
  };
  const std::vector<Step> steps{
      {false, true, 3, 1},   // set-up: token 3 from the start
      {false, false, 3, 1},  // a run while the token waits changes nothing
      {true, true, 1, 2},        {true, true, 2, 3},        {false, false, 2, 3}, {true, true, 4, 4},
      {true, true, 5, 5},        {true, false, kEmpty, 6},  // the order is spent: the entry stays empty
      {false, false, kEmpty, 7}, {false, false, kEmpty, 8},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    if (steps[i].entryLeft) pictures[1] = kEmpty;
    EXPECT_EQ(feed.feed(pictures, kEmpty), steps[i].placed);
    EXPECT_EQ(pictures[1], steps[i].entry);
    EXPECT_EQ(feed.counted(), steps[i].counted);
    for (int n = 2; n <= 10; ++n) EXPECT_EQ(pictures[n], kEmpty) << "node " << n;
  }
  feed.restart();
  pictures[1] = kEmpty + 1;  // any look from the empty one on is empty
  EXPECT_TRUE(feed.feed(pictures, kEmpty));
  EXPECT_EQ(pictures[1], 3) << "a restart begins the order again";
}

TEST(TokenSource, ReadsItsParamsAndRefusesWhatIsNoFeed) {
  auto params = [](const std::string& source) { return nlohmann::json::parse(R"({"source": )" + source + "}"); };
  std::optional<TokenSource> read = TokenSource::read(params(R"({"node": 1, "order": [3, 1, 2]})"), 10);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->node(), 1);
  EXPECT_EQ(read->order(), (std::vector<int>{3, 1, 2}));
  EXPECT_FALSE(TokenSource::read(nlohmann::json::object(), 10).has_value()) << "a board without a feed";
  const std::vector<std::string> refused{
      R"([1, 2])",
      R"({"node": 0, "order": [1]})",
      R"({"node": 11, "order": [1]})",
      R"({"node": 1})",
      R"({"node": 1, "order": []})",
      R"({"node": 1, "order": [1, 0]})",
      R"({"node": 1, "order": ["a"]})",
      R"({"node": 1, "order": [1], "speed": 2})",
  };
  for (const std::string& s : refused) {
    EXPECT_THROW((void)TokenSource::read(params(s), 10), std::invalid_argument) << s;
  }
}

}  // namespace
}  // namespace keyhole::familytest
