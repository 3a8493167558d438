/*
 * Makes calendar days from the system clock or from a strict ten-character text, and refuses dates
 * that do not exist.
 */
#include "shell/Today.h"

#include <charconv>
#include <ctime>

namespace keyhole::shell {

namespace {

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

std::optional<int> digits(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  const char* begin = text.data() + at;
  auto [end, ec] = std::from_chars(begin, begin + count, value);
  // The number must end exactly after `count` characters, so "3x" is refused instead of being read
  // as 3.
  if (ec != std::errc() || end != begin + count) return std::nullopt;
  return value;
}

}  // namespace

CalendarDay CalendarDay::now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  // If the clock cannot be converted, the default day 1970-01-01 is returned.
  if (!localtime_r(&t, &local)) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<CalendarDay> CalendarDay::parse(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto y = digits(text, 0, 4);
  auto m = digits(text, 5, 2);
  auto d = digits(text, 8, 2);
  // The month is checked before daysIn uses it as an array index. 2028-02-29 passes, 2026-02-29
  // does not.
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > daysIn(*y, *m)) return std::nullopt;
  return CalendarDay{*y, *m, *d};
}

}  // namespace keyhole::shell
