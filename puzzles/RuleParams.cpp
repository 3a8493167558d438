/*
 * Turns JSON params into checked ints, lists and doubles, throwing on the first bad value. The
 * list and keyed whole-number readers both go through wholeIn, so they share one set of tests and
 * one wording. rulesCheck wraps a throwing reader so that its error comes back as a list of
 * messages instead.
 */
#include "puzzles/RuleParams.h"

#include <cmath>
#include <stdexcept>

namespace keyhole::puzzles {

int wholeIn(const nlohmann::json& v, const std::string& what, int min, int max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  if (!v.is_number() || v.is_boolean()) {
    throw std::invalid_argument(what + " must be a whole number from " + range + ", not " + v.dump());
  }
  const double d = v.get<double>();
  // The tests run on the double before the cast, so 3.0 passes as 3, while 3.5 or a value beyond
  // int such as 1e12 is refused and never reaches the cast.
  if (!std::isfinite(d) || d != std::floor(d) || d < min || d > max) {
    throw std::invalid_argument(what + " must be a whole number from " + range + ", not " + v.dump());
  }
  return static_cast<int>(d);
}

int wholeParamIn(const nlohmann::json& params, const std::string& key, int fallback, int min, int max) {
  auto it = params.find(key);
  if (it == params.end()) return fallback;
  return wholeIn(*it, key, min, max);
}

std::vector<int> wholeListIn(const nlohmann::json& params, const std::string& key, int min, int max, bool allowEmpty) {
  auto it = params.find(key);
  if (it == params.end()) throw std::invalid_argument(key + " is missing");
  if (!it->is_array()) throw std::invalid_argument(key + " must be a list, not " + it->dump());
  if (it->empty() && !allowEmpty) throw std::invalid_argument(key + " must not be empty");
  std::vector<int> out;
  out.reserve(it->size());
  for (const auto& v : *it) out.push_back(wholeIn(v, key + " entry", min, max));
  return out;
}

double numberParam(const nlohmann::json& params, const std::string& key, double fallback) {
  auto it = params.find(key);
  if (it == params.end()) return fallback;
  if (!it->is_number() || it->is_boolean() || !std::isfinite(it->get<double>())) {
    throw std::invalid_argument(key + " must be a number, not " + it->dump());
  }
  return it->get<double>();
}

ParamKeys::WholeCheck rulesCheck(std::function<void(const nlohmann::json&)> read) {
  // The closure owns its reader, as the check may run long after this call returns. Other
  // exception types pass through uncaught.
  return [read = std::move(read)](const nlohmann::json& params) -> std::vector<std::string> {
    try {
      read(params);
    } catch (const std::invalid_argument& e) {
      return {e.what()};
    }
    return {};
  };
}

}  // namespace keyhole::puzzles
