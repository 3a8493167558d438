#pragma once
// Checks of a scene shared by the text loader and the compiled form's reader: the symbols as a whole
// (every placement names a symbol that exists, no symbol places itself, directly or further down,
// and one instance of any symbol builds a bounded number of objects, nested a bounded depth), a
// symbol's class, and a picture's path. Free functions; they own nothing.

#include <map>
#include <string>

#include "platform/timeline/ClassRegistry.h"
#include "platform/timeline/Symbol.h"

namespace keyhole {

// Far above a real level (level 1 builds about 550 instances over all its views, 5 deep).
inline constexpr long long kMaxSceneInstances = 100000;
inline constexpr int kMaxSceneDepth = 32;

// Throws SceneError "<path>: symbol <S>: <what>" for the first fault.
void checkSymbolGraph(const std::string& path, const std::map<std::string, SymbolDef>& symbols);

// Throws SceneError "<path>: symbol <S>: class <C> is not registered" when the symbol binds to a
// class the registry does not have ("Clip" and "TextField" are always there).
void checkClassBound(const std::string& path, const SymbolDef& def, const ClassRegistry& classes);

// True when a picture path stays inside the package's assets: relative, no "..", no backslash or NUL.
bool isPathInsidePackage(const std::string& picture);

}  // namespace keyhole
