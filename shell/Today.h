#pragma once
// The calendar day the shell takes as "today": read once when the shell is built and kept for the
// run, so the daily prize wheel follows the day the app started. Tests and play scripts set it
// (--today) instead of reading the system clock. A plain value held by Main.

#include <optional>
#include <string>

namespace keyhole::shell {

struct CalendarDay {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // day of the month, 1..31

  // The local date of the system clock now.
  static CalendarDay now();
  // "YYYY-MM-DD" with a month of 1..12 and a day that the month has; nothing otherwise.
  static std::optional<CalendarDay> parse(const std::string& text);

  bool operator==(const CalendarDay&) const = default;
};

}  // namespace keyhole::shell
