#pragma once
// What happens when code names a state member that the level's form does not hold ("obj_taken66",
// "Clue27_saw" in a 25-clue form). The access reads false (or an empty value) and writes nothing.
// Builds with KEYHOLE_STRICT_NAMES (the test builds) throw UnknownMember so the fault cannot pass
// unseen; other builds report each such name once through the log.

#include <stdexcept>
#include <string>
#include <string_view>

namespace keyhole {

class UnknownMember : public std::logic_error {
 public:
  explicit UnknownMember(const std::string& name)
      : std::logic_error("level state has no member " + name), name_(name) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

namespace levelstate {

// Throws in strict builds; otherwise logs the first report of each name and returns.
void reportUnknownMember(std::string_view name);

// True in builds made with KEYHOLE_STRICT_NAMES.
bool strictNames();

// Forgets which names were already reported (the store's load-time state).
void forgetReportedMembers();

}  // namespace levelstate
}  // namespace keyhole
