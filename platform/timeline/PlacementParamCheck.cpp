/*
 * Runs each placed class's own params check over the placements of that class and throws at the
 * first placement with faults, joining all of that placement's faults into one message.
 */
#include "platform/timeline/PlacementParamCheck.h"

#include "platform/timeline/SymbolLibrary.h"

namespace keyhole {

void checkPlacementParams(const std::string& path, const std::map<std::string, SymbolDef>& symbols,
                          const ClassRegistry& classes) {
  for (const auto& [owner, def] : symbols) {
    for (std::size_t i = 0; i < def.placements.size(); ++i) {
      const Placement& p = def.placements[i];
      auto placed = symbols.find(p.symbol);
      // An unknown symbol is passed over here because checkSymbolGraph, which both loaders run
      // first, reports it.
      if (placed == symbols.end() || placed->second.className.empty()) continue;
      const ClassRegistry::ParamCheck* check = classes.paramCheck(placed->second.className);
      if (!check) continue;
      std::vector<std::string> faults = (*check)(p.params);
      if (faults.empty()) continue;
      std::string what;
      for (const std::string& f : faults) what += (what.empty() ? "" : "; ") + f;
      // An unnamed placement is called by its place in the list, counted from 1.
      const std::string instance = p.name.empty() ? "#" + std::to_string(i + 1) : p.name;
      throw SceneError(path + ": symbol " + owner + ": placement " + instance + " (" + placed->second.className +
                       "): params: " + what);
    }
  }
}

}  // namespace keyhole
