#pragma once
// The lamp table of a LampSelector with no display: each lamp answers one selector at one setting
// (the selector's frame). Pure: the clip passes the settings shown when enter is pressed and lights
// what comes back. Value type, owned by the LampSelector clip that read it from its params.

#include <nlohmann/json.hpp>
#include <vector>

namespace keyhole::puzzles {

class LampSelectorRules {
 public:
  struct Lamp {
    int selector = 0;  // selector s<selector>
    int setting = 0;   // the frame it must show
  };

  // Reads params "lamps": [[selector, setting], ..] for m1, m2, .., and "selectors" (default 2).
  // Throws std::invalid_argument naming what is wrong.
  static LampSelectorRules read(const nlohmann::json& params);

  int selectors() const { return selectors_; }
  int lampCount() const { return static_cast<int>(lamps_.size()); }
  const std::vector<Lamp>& lamps() const { return lamps_; }

  // The lamps (numbers from 1, in order) that enter lights with these settings, by selector
  // (index 0 unused). One enter may light a lamp of each selector at once.
  std::vector<int> lit(const std::vector<int>& settings) const;

 private:
  int selectors_ = 2;
  std::vector<Lamp> lamps_;
};

}  // namespace keyhole::puzzles
