/*
 * Finds a frame's label by scanning every entry, since the map is ordered by name and not by
 * frame.
 */
#include "platform/timeline/Symbol.h"

namespace keyhole {

std::string SymbolDef::labelAt(int frame) const {
  const std::string* best = nullptr;
  int bestFrame = 0;
  for (const auto& [label, at] : labels) {
    // With two labels on one frame the strict comparison keeps the alphabetically first.
    if (at <= frame && at > bestFrame) {
      bestFrame = at;
      best = &label;
    }
  }
  return best ? *best : std::string();
}

}  // namespace keyhole
