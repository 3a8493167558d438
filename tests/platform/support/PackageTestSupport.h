#pragma once
// Helpers for the package tests: the built test packages, a log capture, and what the process has
// mapped and open (to prove a refused package left nothing behind).

#include <dirent.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace keyhole::test {

inline std::string testPackagePath(const std::string& name) {
  return std::string(KEYHOLE_BINARY_DIR) + "/test-packages/" + name + ".khl";
}

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::vector<std::uint8_t> testPackage(const std::string& name) {
  return readBytes(testPackagePath(name));
}

// Lines of /proc/self/maps that come from a package's memory file.
inline int packageMappings() {
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);) {
    if (line.find("memfd:level") != std::string::npos) ++count;
  }
  return count;
}

inline int openDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

// Collects every log line while alive.
class LogCapture {
 public:
  LogCapture() {
    log::setSink([this](const std::string&, const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { log::setSink({}); }

  bool contains(const std::string& text) const { return indexOf(text) >= 0; }
  int count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }
  // Index of the first line holding `text`, -1 when none.
  int indexOf(const std::string& text) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<std::string> lines;
};

}  // namespace keyhole::test
