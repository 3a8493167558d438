/*
 * Checks text forms by scanning forward over a string_view, with no allocation and no recursion.
 * The small character tests at the top are shared by the three public checks, each of which
 * returns false at the first thing that does not fit.
 */
#include "platform/settings/TextForms.h"

namespace keyhole {
namespace {

// ASCII only: the checks must not depend on the process's locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isLetterOrDigit(char c) { return isDigit(c) || isLower(c) || (c >= 'A' && c <= 'Z'); }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The exact length is required, so a piece cut short by substr fails here without a separate test.
bool allDigits(std::string_view s, std::size_t count) {
  if (s.size() != count) return false;
  for (char c : s) {
    if (!isDigit(c)) return false;
  }
  return true;
}

}  // namespace

bool isWebAddress(std::string_view s) {
  std::size_t i = 0;
  if (s.substr(0, 7) == "http://") i = 7;
  else if (s.substr(0, 8) == "https://") i = 8;
  else return false;
  const std::size_t hostStart = i;
  while (i < s.size() && (isLetterOrDigit(s[i]) || s[i] == '.' || s[i] == '-')) ++i;
  if (i == hostStart) return false;
  if (i < s.size() && s[i] == ':') {
    const std::size_t portStart = ++i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i == portStart || i - portStart > 5) return false;
  }
  if (i == s.size()) return true;
  if (s[i] != '/') return false;
  for (; i < s.size(); ++i) {
    if (isBlank(s[i])) return false;
  }
  return true;
}

bool isPackageExtension(std::string_view s) {
  if (s.size() < 2 || s[0] != '.') return false;
  for (char c : s.substr(1)) {
    if (!isLetterOrDigit(c)) return false;
  }
  return true;
}

bool isAdvertUnit(std::string_view s) {
  const std::size_t slash = s.find('/');
  // Only the first slash splits the text; a second one lands in the right part and fails the digit
  // test.
  if (slash == std::string_view::npos || !allDigits(s.substr(slash + 1), 10)) return false;
  std::string_view left = s.substr(0, slash);
  // This minimum keeps the subtractions below from wrapping and leaves the prefix at least 18 - 17
  // = 1 character, so prefix[0] exists.
  if (left.size() < 18) return false;  // one letter, '-', 16 digits
  if (!allDigits(left.substr(left.size() - 16), 16) || left[left.size() - 17] != '-') return false;
  std::string_view prefix = left.substr(0, left.size() - 17);
  if (!isLower(prefix[0])) return false;
  for (char c : prefix) {
    if (!isLower(c) && c != '-') return false;
  }
  return true;
}

}  // namespace keyhole
