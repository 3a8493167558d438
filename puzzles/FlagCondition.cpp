/*
 * Turns one params entry into a list of flag names and later tests them against the level state
 * store, keeping bad entries so that they fail the condition.
 */
#include "puzzles/FlagCondition.h"

#include "levelstate/Data.h"
#include "platform/core/Log.h"

namespace keyhole::puzzles {

FlagCondition FlagCondition::read(const nlohmann::json& params, const std::string& key, const std::string& owner) {
  std::vector<std::string> names;
  auto it = params.find(key);
  if (it == params.end() || it->is_null()) return FlagCondition();
  auto take = [&](const nlohmann::json& v) {
    if (!v.is_string()) {
      log::warn(owner + ": params " + key + " holds a value that is not a flag name: " + v.dump());
      // Without this entry a list such as [5] would end up empty, and allSet() is true for an
      // empty list.
      names.emplace_back();  // never set
      return;
    }
    std::string name = v.get<std::string>();
    if (!Data::hasMember(name)) log::warn(owner + ": params " + key + " names no level state flag: " + name);
    names.push_back(std::move(name));
  };
  if (it->is_array()) {
    for (const auto& v : *it) take(v);
  } else {
    take(*it);
  }
  return FlagCondition(std::move(names));
}

bool FlagCondition::allSet() const {
  for (const std::string& name : names_) {
    if (name.empty() || !Data::hasMember(name)) return false;
    if (!Data::flag(name)) return false;
  }
  return true;
}

}  // namespace keyhole::puzzles
