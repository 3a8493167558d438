#pragma once
// Expanding a scene source into the plain scene document the loader reads: the files it includes
// (shared chrome) and its templates (prefabs with a few substituted values) are resolved, so that what
// a person writes stays short while the loader and the packages see every symbol spelled out.
// Free functions; the caller owns the documents. levels/SCENES.md describes the format.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyhole {

// Reads an included file by its path; nothing when it cannot be read.
using SceneIncludeReader = std::function<std::optional<std::string>(const std::string& path)>;

// What expanding a source gives: the plain document and every file it read besides the source
// itself (for the build's dependencies).
struct ExpandedScene {
  nlohmann::json document;
  std::vector<std::string> included;
};

// True when a document needs expanding (it includes files or has templates).
bool isSceneSource(const nlohmann::json& document);

// Expands a document read from `path`. Includes are resolved against the folder of the file that names
// them and read with `reader`; without a reader an include is refused (a scene embedded in a package
// was expanded when the package was built). Throws SceneError naming the file and the symbol,
// template or include at fault.
ExpandedScene expandScene(nlohmann::json document, const std::string& path, const SceneIncludeReader& reader);

// Reads the scene source at `path` from disk and expands it.
ExpandedScene expandSceneFile(const std::string& path);

}  // namespace keyhole
