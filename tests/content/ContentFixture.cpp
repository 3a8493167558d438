/*
 * Locates the scene files on disk, loads them and gathers the caption texts their symbols can
 * show, for the content tests to run over. A scene's name from shippedScenes also serves as the
 * section under which textsOf looks up the language table, so the two must agree.
 */
#include "ContentFixture.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

#include "platform/timeline/SceneSource.h"

namespace keyhole::contenttest {

namespace fs = std::filesystem;

std::vector<SceneFile> shippedScenes() {
  const fs::path source(KEYHOLE_SOURCE_DIR);
  std::vector<SceneFile> scenes{{"shell", source / "assets" / "shell.json"}};
  std::vector<SceneFile> levels;
  // Leading zeros are dropped from the name: folder level007 becomes "level7", while level0 does
  // not match.
  const std::regex folder("level0*([1-9][0-9]*)");
  for (const auto& entry : fs::directory_iterator(source / "levels")) {
    std::smatch m;
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || !std::regex_match(name, m, folder)) continue;
    if (fs::exists(entry.path() / "scene.json")) levels.push_back({"level" + m[1].str(), entry.path() / "scene.json"});
  }
  // Directory iteration has no set order. Paths compare as text, so level10 sorts before level2
  // unless the folders are zero-padded.
  std::sort(levels.begin(), levels.end(), [](const SceneFile& a, const SceneFile& b) { return a.path < b.path; });
  scenes.insert(scenes.end(), levels.begin(), levels.end());
  return scenes;
}

// A file that can't be opened reads as empty text, on which parse throws.
nlohmann::json readJson(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

nlohmann::json readScene(const fs::path& path) { return expandSceneFile(path.string()).document; }

const CaptionTable& shippedCaptions() {
  // Parsed once, on first use. A failure is reported only in the test that gets here first; later
  // callers receive the same empty table.
  static const CaptionTable table = [] {
    std::ifstream in(fs::path(KEYHOLE_SOURCE_DIR) / "assets" / "languages.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto parsed = CaptionTable::parse(text.str(), &why);
    EXPECT_TRUE(parsed) << why;
    return parsed ? *parsed : CaptionTable();
  }();
  return table;
}

std::vector<std::string> textsOf(const std::string& section, const std::string& symbol, const nlohmann::json& def) {
  std::vector<std::string> texts;
  // Table texts replace the look's own; a symbol the table lacks falls through to its look.
  if (def.value("class", "") == "LanguageCaption") {
    if (const auto* table = shippedCaptions().texts(section, symbol)) return *table;
  }
  if (!def.contains("look")) return texts;
  const auto& look = def["look"];
  if (look.contains("caption") && !look["caption"].get<std::string>().empty()) texts.push_back(look["caption"]);
  if (look.contains("frameCaptions")) {
    // A text repeated on several frames is listed once per frame.
    for (const auto& [frame, text] : look["frameCaptions"].items()) {
      if (!text.get<std::string>().empty()) texts.push_back(text);
    }
  }
  return texts;
}

}  // namespace keyhole::contenttest
