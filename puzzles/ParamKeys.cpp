/*
 * Checks the params a scene gives a clip and reports each fault as text. A family builds its
 * ParamKeys by chaining key, oneOf, require, whole and with; check then runs the stored checks
 * over the JSON object, and checker wraps that for the class registry. A value check returns
 * nothing for a good value, or else a phrase that reads on from the key's name, which check puts
 * in front. The flag kinds look names and numbers up in Data, so their answer depends on the
 * ranges held there at the time.
 */
#include "puzzles/ParamKeys.h"

#include <algorithm>

#include "levelstate/Data.h"

namespace keyhole::puzzles {

using nlohmann::json;

namespace {

// Goes by the stored JSON type, not the value: 4 is whole, 4.0 is a float and is refused.
bool isWhole(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }
bool isPositive(const json& v) { return isWhole(v) && v.get<long long>() >= 1; }

std::optional<std::string> numbered(const json& v, const FlagFamily& family, const char* prefix) {
  // The type test must come first, because get<int> throws on a string or a list. An open flag 0
  // gives "names no open flag: 0".
  if (!isPositive(v) || !family.has(v.get<int>())) return std::string("names no ") + prefix + " flag: " + v.dump();
  return std::nullopt;
}

// Reports the first bad element only; an empty list passes.
std::optional<std::string> listOf(const json& v, const std::function<std::optional<std::string>(const json&)>& each) {
  if (!v.is_array()) return "must be a list, not " + v.dump();
  for (const json& e : v) {
    if (auto fault = each(e)) return *fault;
  }
  return std::nullopt;
}

// A flag of the level state store in its widest form: the clue range is set from the level's
// tables only once its root exists, after the scene file has loaded, so Clue<N>_saw is taken up to
// the largest range here (a name outside the level's own range is still reported when it is read).
bool knownFlag(const std::string& name) {
  if (Data::hasMember(name)) return true;
  const std::string prefix = "Clue", suffix = "_saw";
  // The size test makes sure something stands between the two ends and keeps the subtraction below
  // from wrapping. "Clue_saw" has 8 characters, no more than 4 + 4, and is refused; "Clue12_saw"
  // passes and leaves "12".
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Three digits at most keep std::stoi within range, and refusing a leading 0 leaves one spelling
  // for each number: "Clue7_saw" may pass, "Clue07_saw" does not.
  if (digits.empty() || digits.size() > 3 || digits[0] == '0' ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int n = std::stoi(digits);
  return n >= 1 && n <= kClueMax;
}

std::optional<std::string> flagName(const json& v) {
  if (!v.is_string()) return "holds a value that is not a flag name: " + v.dump();
  if (!knownFlag(v.get<std::string>())) return "names no level state flag: " + v.get<std::string>();
  return std::nullopt;
}

}  // namespace

// Turns a kind into the function that checks one value of it. The lambdas capture nothing, so the
// result can be stored and copied freely.
ParamKeys::ValueCheck kindCheck(ParamKind kind) {
  switch (kind) {
    case ParamKind::Whole:
      return [](const json& v) -> std::optional<std::string> {
        if (!isWhole(v)) return "must be a whole number, not " + v.dump();
        return std::nullopt;
      };
    case ParamKind::Positive:
      return [](const json& v) -> std::optional<std::string> {
        if (!isPositive(v)) return "must be a whole number from 1, not " + v.dump();
        return std::nullopt;
      };
    case ParamKind::NonNegative:
      return [](const json& v) -> std::optional<std::string> {
        // Unlike the whole-number kinds this takes fractions, so a delay of 0.5 passes.
        if (!v.is_number() || v.get<double>() < 0) return "must be a number from 0, not " + v.dump();
        return std::nullopt;
      };
    case ParamKind::Bool:
      return [](const json& v) -> std::optional<std::string> {
        if (!v.is_boolean()) return "must be true or false, not " + v.dump();
        return std::nullopt;
      };
    case ParamKind::String:
      return [](const json& v) -> std::optional<std::string> {
        if (!v.is_string() || v.get<std::string>().empty()) return "must be a name, not " + v.dump();
        return std::nullopt;
      };
    case ParamKind::Strings:
      return [](const json& v) {
        return listOf(v, [](const json& e) -> std::optional<std::string> {
          if (!e.is_string() || e.get<std::string>().empty()) return "must hold names only, not " + e.dump();
          return std::nullopt;
        });
      };
    case ParamKind::Positives:
      return [](const json& v) {
        return listOf(v, [](const json& e) -> std::optional<std::string> {
          if (!isPositive(e)) return "must hold whole numbers from 1, not " + e.dump();
          return std::nullopt;
        });
      };
    case ParamKind::PuzzleFlag:
      return [](const json& v) { return numbered(v, Data::puzzlesolved, "puzzlesolved"); };
    case ParamKind::OpenFlag:
      return [](const json& v) { return numbered(v, Data::open, "open"); };
    case ParamKind::ObjHit:
      return [](const json& v) { return numbered(v, Data::obj_hit, "obj_hit"); };
    case ParamKind::ObjHits:
      return
          [](const json& v) { return listOf(v, [](const json& e) { return numbered(e, Data::obj_hit, "obj_hit"); }); };
    case ParamKind::ObjTakens:
      return [](const json& v) {
        return listOf(v, [](const json& e) { return numbered(e, Data::obj_taken, "obj_taken"); });
      };
    case ParamKind::FlagName:
      return flagName;
    case ParamKind::Flags:
      return [](const json& v) -> std::optional<std::string> {
        // A single flag name is accepted as well as a list of them.
        if (v.is_array()) return listOf(v, flagName);
        return flagName(v);
      };
  }
  // A kind without a case above gets an empty function, which check skips: the key is then known
  // but its value goes unchecked.
  return {};
}

ParamKeys::ValueCheck partFlagsCheck() {
  return [](const json& v) -> std::optional<std::string> {
    if (!v.is_object()) return "must map part names to flag names, not " + v.dump();
    auto flags = kindCheck(ParamKind::Flags);
    for (const auto& [part, f] : v.items()) {
      // The part name goes in front of the fault. With {"zoom26": 5} under "hotspots", check
      // reports "hotspots zoom26 holds a value that is not a flag name: 5".
      if (auto fault = flags(f)) return part + " " + *fault;
    }
    return std::nullopt;
  };
}

ParamKeys& ParamKeys::key(const std::string& name, ParamKind kind) { return key(name, kindCheck(kind)); }

ParamKeys& ParamKeys::key(const std::string& name, ValueCheck check) {
  // Names stay unique: a second call for the same name replaces its check and keeps its place, so
  // a family can narrow a key it took over through with.
  auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Entry& e) { return e.name == name; });
  if (it != keys_.end()) {
    it->check = std::move(check);
  } else {
    keys_.push_back({name, std::move(check)});
  }
  return *this;
}

ParamKeys& ParamKeys::oneOf(const std::string& name, std::vector<std::string> values) {
  // The list is captured by value because the check is stored and runs long after this call has
  // returned.
  return key(name, [values](const json& v) -> std::optional<std::string> {
    if (v.is_string() && std::find(values.begin(), values.end(), v.get<std::string>()) != values.end())
      return std::nullopt;
    std::string allowed;
    for (const std::string& s : values) allowed += (allowed.empty() ? "\"" : ", \"") + s + "\"";
    return "must be one of " + allowed + ", not " + v.dump();
  });
}

// Asks only that the key be present. The name must be registered with key as well, or check
// reports it as unknown when it is given and as missing when it is not.
ParamKeys& ParamKeys::require(const std::string& name) {
  if (std::find(required_.begin(), required_.end(), name) == required_.end()) required_.push_back(name);
  return *this;
}

// Adds a check over the whole object, for rules that tie several keys together; it returns a list
// of faults, used without a key name in front.
ParamKeys& ParamKeys::whole(WholeCheck check) {
  wholes_.push_back(std::move(check));
  return *this;
}

ParamKeys& ParamKeys::with(const ParamKeys& other) {
  // Goes through key, so where both sides hold a name the other's check wins. Required names are
  // merged without duplicates, while whole-object checks are simply appended.
  for (const Entry& e : other.keys_) key(e.name, e.check);
  for (const std::string& r : other.required_) require(r);
  for (const WholeCheck& w : other.wholes_) wholes_.push_back(w);
  return *this;
}

bool ParamKeys::knows(const std::string& name) const {
  return std::any_of(keys_.begin(), keys_.end(), [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> ParamKeys::check(const json& params) const {
  std::vector<std::string> faults;
  // Nothing further can be checked on a value that is not an object, so this is the only fault
  // returned.
  if (!params.is_object()) return {"must be an object"};
  for (const auto& [name, value] : params.items()) {
    // A key that starts with an underscore is passed over, neither checked nor reported as
    // unknown.
    if (!name.empty() && name[0] == '_') continue;
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Entry& e) { return e.name == name; });
    if (it == keys_.end()) {
      faults.push_back("unknown key " + name);
      continue;
    }
    if (it->check) {
      // At most one fault for each key, but the walk goes on, so one load lists the faults of
      // several keys. A "flag" of 0 checked as a PuzzleFlag gives "flag names no puzzlesolved
      // flag: 0".
      if (auto fault = it->check(value)) faults.push_back(name + " " + *fault);
    }
  }
  for (const std::string& r : required_) {
    if (!params.contains(r)) faults.push_back(r + " is missing");
  }
  // Whole-object checks run only when nothing else failed, so they can count on the required keys
  // being there and on the given values having passed their own checks.
  if (faults.empty()) {
    for (const WholeCheck& w : wholes_) {
      for (std::string& f : w(params)) faults.push_back(std::move(f));
    }
  }
  return faults;
}

ClassRegistry::ParamCheck ParamKeys::checker() const {
  // Captures a copy, since the ParamKeys is often a temporary that is gone by the time the
  // registry calls the check.
  return [keys = *this](const json& params) { return keys.check(params); };
}

// The keys for what follows a solved puzzle. None is required here, so a family may take them
// without having to demand a flag.
ParamKeys puzzleSuccessParams() {
  ParamKeys s;
  s.key("flag", ParamKind::PuzzleFlag)
      .key("items", ParamKind::Positives)
      .key("delay", ParamKind::NonNegative)
      .key("revealFrame", ParamKind::Positive)
      .key("revealStop", ParamKind::Bool)
      .key("revealView", ParamKind::String);
  return s;
}

ParamKeys paidSkipParams() {
  ParamKeys s;
  s.key("skipPrerequisites", ParamKind::Flags).key("skipSound", ParamKind::Bool).key("skipLanguage", ParamKind::Bool);
  return s;
}

// Joins the success and skip keys with those of a puzzle clip itself. Only here does "flag" become
// required, and a family that adds this set through with inherits that.
ParamKeys puzzleClipParams() {
  ParamKeys s;
  s.with(puzzleSuccessParams())
      .with(paidSkipParams())
      .key("opener", ParamKind::OpenFlag)
      .key("playingFrame", ParamKind::Positive)
      .key("prerequisites", ParamKind::Flags)
      .key("slots", ParamKind::ObjHits)
      .key("hotspot", ParamKind::String)
      .key("hotspotSpentBy", ParamKind::Flags)
      .require("flag");
  return s;
}

}  // namespace keyhole::puzzles
