/*
 * Fills a Glow with the default highlight and overwrites it with the values the params give,
 * refusing unknown parts.
 */
#include "puzzles/SelectionGlow.h"

#include <stdexcept>

#include "puzzles/RuleParams.h"

namespace keyhole::puzzles {

Glow readSelectionGlow(const nlohmann::json& params) {
  Glow g;
  g.color = 0xFFFFFF;
  g.alpha = 1;
  g.blur = 5;
  g.strength = 4;
  auto it = params.find("glow");
  if (it == params.end()) return g;
  if (!it->is_object())
    throw std::invalid_argument("glow must be {\"color\", \"alpha\", \"blur\", \"strength\"}, not " + it->dump());
  // Names are checked first because the readers below look up only the keys they know: a misspelt
  // "colour" would otherwise leave the default white in place unnoticed.
  for (const auto& [key, value] : it->items()) {
    if (key != "color" && key != "alpha" && key != "blur" && key != "strength" && key != "quality") {
      throw std::invalid_argument("glow has no part " + key);
    }
  }
  // The default doubles as fallback, so {"blur": 8} changes the blur alone.
  g.color = static_cast<std::uint32_t>(wholeParamIn(*it, "color", static_cast<int>(g.color), 0, 0xFFFFFF));
  g.alpha = numberParam(*it, "alpha", g.alpha);
  g.blur = numberParam(*it, "blur", g.blur);
  g.strength = numberParam(*it, "strength", g.strength);
  numberParam(*it, "quality", 4);  // drawn at one quality; read only so that a bad value is named
  return g;
}

}  // namespace keyhole::puzzles
