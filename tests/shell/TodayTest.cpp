// The shell's "today": a date the command line gives is taken only when the calendar has it.

#include <gtest/gtest.h>

#include "shell/Today.h"

namespace keyhole::shelltest {
namespace {

using shell::CalendarDay;

TEST(Today, ParsesOnlyDatesTheCalendarHas) {
  const std::pair<const char*, std::optional<CalendarDay>> cases[] = {
      {"2026-03-05", CalendarDay{2026, 3, 5}},
      {"2024-02-29", CalendarDay{2024, 2, 29}},
      {"2026-12-31", CalendarDay{2026, 12, 31}},
      {"2026-02-29", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-01-00", std::nullopt},
      {"2026-1-05", std::nullopt},
      {"2026-01-05x", std::nullopt},
      {"", std::nullopt},
      {"abcd-ef-gh", std::nullopt},
  };
  for (const auto& [text, day] : cases) EXPECT_EQ(CalendarDay::parse(text), day) << text;
}

}  // namespace
}  // namespace keyhole::shelltest
