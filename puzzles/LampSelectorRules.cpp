/*
 * Checks the lamp table from the params and works out which lamps a set of selector frames lights.
 */
#include "puzzles/LampSelectorRules.h"

#include <stdexcept>
#include <string>

namespace keyhole::puzzles {

namespace {

// Scene files write counts and frames as plain integers.
bool wholeNumber(const nlohmann::json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

}  // namespace

LampSelectorRules LampSelectorRules::read(const nlohmann::json& params) {
  LampSelectorRules r;
  // Read before the lamps, because each lamp's selector is checked against this count. Without the
  // key the count stays 2; a float such as 3.0 is refused.
  if (auto it = params.find("selectors"); it != params.end()) {
    if (!wholeNumber(*it) || it->get<double>() < 1 || it->get<double>() > 20) {
      throw std::invalid_argument("selectors must be 1 to 20, not " + it->dump());
    }
    r.selectors_ = static_cast<int>(it->get<double>());
  }
  auto it = params.find("lamps");
  if (it == params.end() || !it->is_array() || it->empty())
    throw std::invalid_argument("lamps must be a list of [selector, setting]");
  for (const nlohmann::json& l : *it) {
    if (!l.is_array() || l.size() != 2 || !wholeNumber(l[0]) || !wholeNumber(l[1]) || l[0].get<double>() < 1 ||
        l[1].get<double>() < 1) {
      throw std::invalid_argument("lamps: each must be [selector, setting] of whole numbers from 1, not " + l.dump());
    }
    Lamp lamp{static_cast<int>(l[0].get<double>()), static_cast<int>(l[1].get<double>())};
    // With 2 selectors the entry [3, 1] ends here. Part s3 is then the enter button, which never
    // shows up in the settings.
    if (lamp.selector > r.selectors_) {
      throw std::invalid_argument("lamps: selector " + std::to_string(lamp.selector) + " is past the last selector");
    }
    r.lamps_.push_back(lamp);
  }
  return r;
}

std::vector<int> LampSelectorRules::lit(const std::vector<int>& settings) const {
  std::vector<int> on;
  for (std::size_t i = 0; i < lamps_.size(); ++i) {
    const Lamp& l = lamps_[i];
    const std::size_t s = static_cast<std::size_t>(l.selector);
    // The size test covers a settings list that is too short. Lamps [[1,3],[2,1]] with settings
    // {0, 3, 2} give {1}: the first lamp matches, and index 0 becomes lamp number 1.
    if (s < settings.size() && settings[s] == l.setting) on.push_back(static_cast<int>(i) + 1);
  }
  return on;
}

}  // namespace keyhole::puzzles
