// The name line spells the table names that are slips or run together as a player reads them, and
// leaves every other name alone.

#include <gtest/gtest.h>

#include "engine/ShownItemName.h"

namespace keyhole {
namespace {

TEST(ShownItemNameTest, SlipsReadAsWordsAndOtherNamesStay) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sward", "Sword"},
      {"Magicliquid", "Magic liquid"},
      {"WitchCap", "Witch cap"},
      {"BroomStick", "Broomstick"},
      {"Pumpkin", "Pumpkin"},
      {"Magical Clue", "Magical Clue"},
      {"", ""},
      {"sward", "sward"},
  };
  for (const auto& [table, shown] : cases) EXPECT_EQ(shownItemName(table), shown) << table;
}

}  // namespace
}  // namespace keyhole
