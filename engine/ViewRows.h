#pragma once
// Short builders for the rows of a level's view tables (engine/ViewScripts.h), so that each row
// reads as the level's rule: a hotspot or one instance hidden once its flags hold, the hint
// button's rules and the clue marks. A level's tables file says `using namespace viewrows;`.
// Plain values; nothing here is owned.

#include <string>
#include <utility>
#include <vector>

#include "engine/ViewScripts.h"

namespace keyhole::viewrows {

// Hotspot N (`zoom<N>` with its highlight `zom<N>`), hidden once every flag of `when` is set.
inline HideRule hotspot(int n, std::vector<std::string> when) { return hotspotSpent(n, std::move(when)); }
// The one instance `name`, hidden once every flag of `when` is set.
inline HideRule only(std::string name, std::vector<std::string> when) { return {{std::move(name)}, std::move(when)}; }

// A close-up's hint button: shown when every flag of `shown` holds, hidden again once every flag
// of `hidden` holds.
inline HintRule hint(std::vector<std::string> shown, std::vector<std::string> hidden) {
  return {false, std::move(shown), std::move(hidden)};
}
// Shown at every visit until every flag of `hidden` holds.
inline HintRule always(std::vector<std::string> hidden) { return {true, {}, std::move(hidden)}; }
// Never shown.
inline HintRule hidden() { return {}; }

// The clue mark "Clue<N>_saw" a view sets on entry.
inline std::string clue(int n) { return "Clue" + std::to_string(n) + "_saw"; }

}  // namespace keyhole::viewrows
