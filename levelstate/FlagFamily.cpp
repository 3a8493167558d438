/*
 * Gives checked access to one numbered flag family, composes its member names and sets how far its
 * range reaches.
 */
#include "levelstate/FlagFamily.h"

#include <algorithm>

#include "levelstate/UnknownMember.h"

namespace keyhole {

bool& FlagFamily::operator[](int n) {
  if (has(n)) return flags_[static_cast<std::size_t>(n)];
  levelstate::reportUnknownMember(nameOf(n));
  sink_ = false;  // whatever an earlier stray write left there must not be read back
  return sink_;
}

bool FlagFamily::operator[](int n) const {
  if (has(n)) return flags_[static_cast<std::size_t>(n)];
  levelstate::reportUnknownMember(nameOf(n));
  return false;
}

std::string FlagFamily::nameOf(int n) const {
  std::string name(prefix_);
  name += std::to_string(n);
  name += suffix_;
  return name;
}

void FlagFamily::clear() { flags_.fill(false); }

void FlagFamily::setLast(int last) {
  // Clamping keeps has from admitting an index past the storage; at 0 every number is refused.
  last_ = std::clamp(last, 0, kCapacity);
  clear();
}

}  // namespace keyhole
