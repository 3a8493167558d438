#pragma once
// The compiled form of a checked scene, which the build embeds in a level package: the symbols as
// the loader holds them, written field by field after a marker that no scene text can start with
// (it begins with a zero byte). A package builds its symbol library from it without reading any
// JSON; the text's checks ran when the build compiled it. Free functions; the caller owns what
// they return. Damaged bytes are refused, never trusted: every count, index and range is checked
// again on reading, and so are the symbol graph, the classes and the placements' params.

#include <memory>
#include <string>
#include <string_view>

#include "platform/timeline/ClassRegistry.h"

namespace keyhole {

class SymbolLibrary;

// The library's symbols, stage and root in the compiled form.
std::string compileScene(const SymbolLibrary& library);

bool isCompiledScene(std::string_view bytes);

// The library the compiled bytes hold, its classes bound to `classes`. Throws SceneError
// "<path>: damaged compiled scene: <what>" for bytes that do not read back, and the loader's own
// messages for a class that is not registered or params a class refuses.
std::shared_ptr<SymbolLibrary> readCompiledScene(std::string_view bytes, const std::string& path,
                                                 ClassRegistry classes);

}  // namespace keyhole
