#pragma once
// The scene loader's last check: every placement of a symbol whose class carries a params check
// (ClassRegistry::ParamCheck) is checked, so a bad or misspelt parameter stops the load with the
// file, the placing symbol and the instance named, instead of surfacing as a silent default in
// play. A free function over the loader's symbols; it owns nothing.

#include <map>
#include <string>

#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/Symbol.h"

namespace keyhole {

// Throws SceneError "<path>: symbol <S>: placement <name> (<Class>): params: <fault>[; <fault>..]".
void checkPlacementParams(const std::string& path, const std::map<std::string, SymbolDef>& symbols,
                          const ClassRegistry& classes);

}  // namespace keyhole
