/*
 * Turns an access to an unknown state member into an exception or a once-per-name log entry,
 * depending on the build.
 */
#include "levelstate/UnknownMember.h"

#include <set>

#include "platform/core/Log.h"

namespace keyhole::levelstate {
namespace {

std::set<std::string, std::less<>>& reported() {
  // The transparent comparator lets count search by string_view without building a string.
  static std::set<std::string, std::less<>> names;
  return names;
}

}  // namespace

bool strictNames() {
#ifdef KEYHOLE_STRICT_NAMES
  return true;
#else
  return false;
#endif
}

void reportUnknownMember(std::string_view name) {
  if (strictNames()) throw UnknownMember(std::string(name));
  if (reported().count(name) != 0) return;
  reported().emplace(name);
  log::error("level state has no member " + std::string(name) + "; read as empty, write ignored");
}

void forgetReportedMembers() { reported().clear(); }

}  // namespace keyhole::levelstate
