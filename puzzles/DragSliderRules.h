#pragma once
// The rules of a DragSlider with no display: the axis its handle moves along and the band of
// pointer positions (in the slider clip's own coordinates, both ends included) that move it. The
// DragSlider clip owns one. Value type.

#include <nlohmann/json.hpp>

namespace keyhole::puzzles {

class DragSliderRules {
 public:
  enum class Axis { X, Y };

  // Params "axis" ("y", the default, or "x") and "band" [low, high] with low <= high. Throws
  // std::invalid_argument naming what is wrong.
  static DragSliderRules read(const nlohmann::json& params);

  Axis axis() const { return axis_; }
  double low() const { return low_; }
  double high() const { return high_; }

  // Where the handle stands after the pointer moved to `pointer` (on the axis) while it stood at
  // `handle`: the pointer's place inside the band, else where it was (never pushed to a limit).
  double follow(double handle, double pointer) const { return pointer >= low_ && pointer <= high_ ? pointer : handle; }

 private:
  Axis axis_ = Axis::Y;
  double low_ = 0;
  double high_ = 0;
};

}  // namespace keyhole::puzzles
