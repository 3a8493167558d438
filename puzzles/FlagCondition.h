#pragma once
// A conjunction of level state flags named in a clip's params ("obj_taken12", "Clue15_saw"): a
// puzzle's prerequisites, a one-shot animation's condition, the flag that spends a held hotspot.
// Value type, owned by the clip that read it.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace keyhole::puzzles {

class FlagCondition {
 public:
  FlagCondition() = default;
  explicit FlagCondition(std::vector<std::string> names) : names_(std::move(names)) {}

  // Reads params[key]: one flag name, or a list of them; absent means no condition. A name that the
  // level state store does not hold is logged (naming `owner`) and counts as never set, so a typo
  // in the scene file shows up as a puzzle that cannot open, not as one that is open for free.
  static FlagCondition read(const nlohmann::json& params, const std::string& key, const std::string& owner);

  // Every flag set (true for an empty condition).
  bool allSet() const;
  bool empty() const { return names_.empty(); }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace keyhole::puzzles
