/*
 * Gathers every fault in one placement's params instead of stopping at the first. The check
 * methods go through value(), which notes the key in known_ and hands back its json, and they add
 * a line to faults_ when the value is wrong. They return the object itself, so a family can chain
 * its checks. faults() comes last, because it reports each key not yet declared as unknown. The
 * params are held by reference and must outlive the check.
 */
#include "puzzles/FamilyParamCheck.h"

#include <algorithm>
#include <cmath>

#include "levelstate/Data.h"

namespace keyhole::puzzles {

bool isWhole(const nlohmann::json& v) {
  // Integers pass whatever their size. The limit below applies to floats only, so 3.0 passes while
  // 3.5 and 2e9 written as floats do not.
  if (v.is_number_integer()) return true;
  if (!v.is_number_float()) return false;
  double d = v.get<double>();
  return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e9;
}

FamilyParamCheck::FamilyParamCheck(const nlohmann::json& params) : params_(params) {
  if (!params_.is_object()) faults_.push_back("params must be an object, not " + params_.dump());
}

const nlohmann::json* FamilyParamCheck::value(const char* key) {
  // The key is noted before the lookup, so it counts as declared even when it is absent or its
  // value turns out wrong.
  known_.emplace_back(key);
  if (!params_.is_object()) return nullptr;
  auto it = params_.find(key);
  // The pointer leads into params_ itself. A key present with a json null gives a non-null
  // pointer, so it is checked and faulted like another wrong kind.
  return it == params_.end() ? nullptr : &*it;
}

FamilyParamCheck& FamilyParamCheck::puzzleClipKeys() {
  positive("flag");
  // positive() has already reported a value of the wrong kind, so this step adds only the store
  // lookup: 2.5 gets one line, not two. contains() must come first, since operator[] on a const
  // json needs the key to exist.
  if (const nlohmann::json* f = params_.is_object() ? &params_ : nullptr; f && f->contains("flag")) {
    const nlohmann::json& v = (*f)["flag"];
    if (isWhole(v) && !Data::puzzlesolved.has(static_cast<int>(v.get<double>()))) {
      fault("flag: no puzzlesolved" + v.dump() + " in the level state store");
    }
  }
  positives("items");
  nonNegative("delay");
  positive("revealFrame");
  boolean("revealStop");
  text("revealView");
  positive("opener");
  positive("playingFrame");
  flagNames("prerequisites");
  flagNames("skipPrerequisites");
  boolean("skipSound");
  return require("flag");
}

// Does not declare the keys. One already declared, as by puzzleClipKeys(), gets this line alone;
// an undeclared one also gets the unknown-key line from faults().
FamilyParamCheck& FamilyParamCheck::notUsed(std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    if (params_.is_object() && params_.contains(k)) fault(std::string(k) + ": not used by this family");
  }
  return *this;
}

FamilyParamCheck& FamilyParamCheck::known(std::initializer_list<const char*> keys) {
  for (const char* k : keys) known_.emplace_back(k);
  return *this;
}

FamilyParamCheck& FamilyParamCheck::positive(const char* key, int max) {
  const nlohmann::json* v = value(key);
  if (!v) return *this;
  // The kind test comes first, because get<double>() throws on a text or a list. With max 20, the
  // values 1 and 20 pass and 0, 21 and 2.5 fail.
  if (!isWhole(*v) || v->get<double>() < 1 || (max > 0 && v->get<double>() > max)) {
    std::string range = max > 0 ? "1 to " + std::to_string(max) : "a whole number from 1";
    fault(std::string(key) + ": must be " + range + ", not " + v->dump());
  }
  return *this;
}

FamilyParamCheck& FamilyParamCheck::positives(const char* key) {
  const nlohmann::json* v = value(key);
  if (!v) return *this;
  // An empty list passes, since all_of is true when there is nothing to test.
  bool ok = v->is_array() &&
            std::all_of(v->begin(), v->end(), [](const nlohmann::json& e) { return isWhole(e) && e.get<double>() >= 1; });
  if (!ok) fault(std::string(key) + ": must be a list of whole numbers from 1, not " + v->dump());
  return *this;
}

FamilyParamCheck& FamilyParamCheck::nonNegative(const char* key) {
  const nlohmann::json* v = value(key);
  if (v && !(v->is_number() && v->get<double>() >= 0)) fault(std::string(key) + ": must be a number from 0, not " + v->dump());
  return *this;
}

FamilyParamCheck& FamilyParamCheck::boolean(const char* key) {
  const nlohmann::json* v = value(key);
  if (v && !v->is_boolean()) fault(std::string(key) + ": must be true or false, not " + v->dump());
  return *this;
}

FamilyParamCheck& FamilyParamCheck::text(const char* key) {
  const nlohmann::json* v = value(key);
  if (v && !v->is_string()) fault(std::string(key) + ": must be a text, not " + v->dump());
  return *this;
}

FamilyParamCheck& FamilyParamCheck::flagNames(const char* key) {
  const nlohmann::json* v = value(key);
  if (!v) return *this;
  // A single name is wrapped in a list so that both forms run through the same loop. An empty list
  // gives no fault.
  std::vector<nlohmann::json> names;
  if (v->is_string()) {
    names.push_back(*v);
  } else if (v->is_array()) {
    names.assign(v->begin(), v->end());
  } else {
    return fault(std::string(key) + ": must be a flag name or a list of them, not " + v->dump());
  }
  for (const nlohmann::json& n : names) {
    if (!n.is_string() || !Data::hasMember(n.get<std::string>())) {
      fault(std::string(key) + ": " + n.dump() + " is no flag of the level state store");
    }
  }
  return *this;
}

FamilyParamCheck& FamilyParamCheck::require(const char* key) {
  // Only presence counts here, so a null value is not missing. Params that are no object were
  // already reported by the constructor.
  if (params_.is_object() && !params_.contains(key)) fault(std::string(key) + ": missing");
  return *this;
}

FamilyParamCheck& FamilyParamCheck::fault(const std::string& line) {
  faults_.push_back(line);
  return *this;
}

std::vector<std::string> FamilyParamCheck::faults() const {
  // Works on a copy, so calling this again does not repeat the unknown-key lines.
  std::vector<std::string> all = faults_;
  if (!params_.is_object()) return all;
  for (const auto& [key, v] : params_.items()) {
    if (key.empty() || key[0] == '_') continue;
    if (std::find(known_.begin(), known_.end(), key) == known_.end()) all.push_back(key + ": not a param of this family");
  }
  return all;
}

}  // namespace keyhole::puzzles
