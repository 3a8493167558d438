/*
 * Turns a slider's JSON params into an axis and a band, throwing at the first fault, so a caller
 * gets a complete rule set or none.
 */
#include "puzzles/DragSliderRules.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace keyhole::puzzles {

DragSliderRules DragSliderRules::read(const nlohmann::json& params) {
  DragSliderRules r;
  // An axis that is not a string, such as 5, becomes "?" and meets the same throw as an unknown
  // name; only a missing one defaults to y.
  const std::string axis = params.contains("axis") && params["axis"].is_string() ? params["axis"].get<std::string>()
                           : params.contains("axis")                             ? std::string("?")
                                                                                 : std::string("y");
  if (axis == "x") {
    r.axis_ = Axis::X;
  } else if (axis != "y") {
    throw std::invalid_argument("axis must be \"x\" or \"y\", not " + params["axis"].dump());
  }
  auto band = params.find("band");
  if (band == params.end() || !band->is_array() || band->size() != 2 || !(*band)[0].is_number() ||
      !(*band)[1].is_number()) {
    throw std::invalid_argument("band must be [low, high] in the slider's own coordinates");
  }
  r.low_ = (*band)[0].get<double>();
  r.high_ = (*band)[1].get<double>();
  // Equal ends pass: with [40, 40] only a pointer at exactly 40 moves the handle.
  if (!std::isfinite(r.low_) || !std::isfinite(r.high_) || r.low_ > r.high_) {
    throw std::invalid_argument("band must run from low to high, not " + band->dump());
  }
  return r;
}

}  // namespace keyhole::puzzles
