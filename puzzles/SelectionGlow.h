#pragma once
// The highlight of a selected part (a track cell, a board node): a white outer glow, alpha 1,
// blur 5, strength 4, unless the clip's params "glow" {"color", "alpha", "blur", "strength",
// "quality"} say otherwise (one drawing quality serves all). Free function; the clip keeps the Glow it returns.

#include <nlohmann/json.hpp>

#include "platform/display/DisplayObject.h"

namespace keyhole::puzzles {

// Throws std::invalid_argument when "glow" is present but not an object of numbers.
Glow readSelectionGlow(const nlohmann::json& params);

}  // namespace keyhole::puzzles
