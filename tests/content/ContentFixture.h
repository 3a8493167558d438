#pragma once
// What the content checks read: the shipped scene files (the shell's and every level's, found by
// globbing levels/*/), the caption table, and the caption texts each drawn symbol can show.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/text/CaptionTable.h"

namespace keyhole::contenttest {

struct SceneFile {
  std::string name;  // "shell", "level1", ...: also the caption table's section
  std::filesystem::path path;
};

inline void PrintTo(const SceneFile& file, std::ostream* os) { *os << file.path.string(); }

// The shell's scene and each level's scene.json under levels/levelNN/.
std::vector<SceneFile> shippedScenes();

nlohmann::json readJson(const std::filesystem::path& path);
// A scene file as the loader sees it (a level's source expanded: its includes and templates).
nlohmann::json readScene(const std::filesystem::path& path);

// The shipped caption table (assets/languages.json); fails the test when it does not parse.
const CaptionTable& shippedCaptions();

// Every text the symbol's look can show: its caption and per-frame captions, and for a
// LanguageCaption the table's texts of its section (which replace the scene's).
std::vector<std::string> textsOf(const std::string& section, const std::string& symbol, const nlohmann::json& def);

}  // namespace keyhole::contenttest
