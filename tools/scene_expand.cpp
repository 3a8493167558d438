// keyhole-scene SOURCE OUTPUT [DEPFILE]: the build step that turns a level's scene source into the
// scene its package embeds. A source (a file with includes or templates) is expanded and checked as
// the loader would, except for class names, and written in the compiled form (CompiledScene.h)
// that a package builds its symbols from without reading JSON; so is a plain scene file that
// passes the same checks. Any other file is copied as it is and meets the loader's checks when the
// package loads it. With a DEPFILE, the included files are written there as dependencies of OUTPUT, so that
// editing shared chrome rebuilds every level that includes it. A failure prints one line and exits 1.
// keyhole-scene --expanded SOURCE OUTPUT writes the expanded scene as JSON text instead, for tools
// that read a level's scene as data (tools/window_shots.sh).

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/TextFile.h"
#include "platform/timeline/CompiledScene.h"
#include "platform/timeline/SceneJson.h"
#include "platform/timeline/SceneSource.h"
#include "platform/timeline/SymbolLibrary.h"

namespace {

bool writeFile(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

// Make's rules: a space in a path is escaped, and so is a '$'.
std::string depPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--expanded") {
    try {
      if (!writeFile(argv[3], keyhole::expandSceneFile(argv[2]).document.dump(1) + "\n")) {
        std::cerr << "keyhole-scene: " << argv[3] << ": cannot be written\n";
        return 1;
      }
    } catch (const keyhole::SceneError& e) {
      std::cerr << "keyhole-scene: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: keyhole-scene SOURCE OUTPUT [DEPFILE]\n       keyhole-scene --expanded SOURCE OUTPUT\n";
    return 2;
  }
  const std::string source = argv[1];
  const std::string output = argv[2];
  std::string why;
  std::optional<std::string> text = keyhole::readTextFile(source, keyhole::kSceneFileCap, &why);
  if (!text) {
    std::cerr << "keyhole-scene: " << source << ": " << why << "\n";
    return 1;
  }
  std::string bytes = *text;
  std::vector<std::string> included;
  // Only a file that parses as a source is expanded; anything else is embedded as written and meets
  // the loader's checks when the package loads it.
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (!document.is_discarded() && keyhole::isSceneSource(document)) {
    try {
      keyhole::ExpandedScene scene = keyhole::expandSceneFile(source);
      bytes = keyhole::compileScene(*keyhole::SymbolLibrary::check(scene.document, source));
      included = std::move(scene.included);
    } catch (const keyhole::SceneError& e) {
      std::cerr << "keyhole-scene: " << e.what() << "\n";
      return 1;
    }
  } else if (!document.is_discarded()) {
    try {
      nlohmann::json plain = keyhole::parseSceneJson(*text, source);  // a key given twice is refused here
      bytes = keyhole::compileScene(*keyhole::SymbolLibrary::check(plain, source));
    } catch (const keyhole::SceneError&) {
      // Embedded as written: the package's load says what is wrong.
    }
  }
  if (!writeFile(output, bytes)) {
    std::cerr << "keyhole-scene: " << output << ": cannot be written\n";
    return 1;
  }
  if (argc == 4) {
    std::string rule = depPath(output) + ":";
    rule += " " + depPath(source);
    for (const std::string& file : included) rule += " \\\n " + depPath(file);
    if (!writeFile(argv[3], rule + "\n")) {
      std::cerr << "keyhole-scene: " << argv[3] << ": cannot be written\n";
      return 1;
    }
  }
  return 0;
}
