/*
 * Parses view labels and instance names into numbers, with 0 standing for no match. The label
 * tests and viewNumber all rest on numberAfter, so its strict digit rule holds for each of them.
 */
#include "engine/ViewNumber.h"

namespace keyhole {

int numberAfter(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  std::string_view digits = name.substr(prefix.size());
  if (digits.size() > 6) return 0;  // no view or slot number comes close; keeps the sum in range
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    // For "zoom12" n goes from 0 to 1 to 12.
    n = n * 10 + (c - '0');
  }
  return n;
}

int viewNumber(std::string_view label) {
  if (label.size() <= 4) return 0;
  // The label's own first four characters serve as the prefix, so only the digits decide the
  // result.
  return numberAfter(label, label.substr(0, 4));
}

// Since 0 also means no match, "main0" is not a room label.
bool isRoomLabel(std::string_view label) { return numberAfter(label, "main") >= 1; }
bool isCloseUpLabel(std::string_view label) { return numberAfter(label, "zoom") >= 1; }
bool isInspectionLabel(std::string_view label) { return numberAfter(label, "iner") >= 1; }

}  // namespace keyhole
