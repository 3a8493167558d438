/*
 * Builds fresh layout arrays and hands them out by number, with a rebuilt scratch array for
 * numbers outside the range.
 */
#include "levelstate/LayoutFamily.h"

#include "levelstate/UnknownMember.h"

namespace keyhole {

LayoutArray makeLayout(int parts) {
  LayoutArray a;
  // A negative count would become huge as size_t; here it yields an array with just the text.
  a.reserve(static_cast<std::size_t>(parts > 0 ? parts : 0) + 1);
  a.emplace_back(std::string());
  for (int k = 0; k < parts; ++k) a.emplace_back(1);
  return a;
}

LayoutFamily::LayoutFamily() { renew(); }

LayoutArray& LayoutFamily::operator[](int n) {
  if (has(n)) return arrays_[static_cast<std::size_t>(n)];
  levelstate::reportUnknownMember(nameOf(n));
  sink_ = makeLayout();
  return sink_;
}

void LayoutFamily::renew() {
  for (int n = first(); n <= last(); ++n) arrays_[static_cast<std::size_t>(n)] = makeLayout();
}

}  // namespace keyhole
