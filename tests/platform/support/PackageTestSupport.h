#pragma once
// Helpers for the package tests: the built test packages, a log capture, what the process has
// mapped and open (to prove a refused package left nothing behind), and its resident memory (for
// the load/unload soaks).

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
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

inline std::vector<std::uint8_t> testPackage(const std::string& name) { return readBytes(testPackagePath(name)); }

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

inline long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// A soak's memory check: resident memory may grow by less than a megabyte from the settled cycle
// to the last. Under AddressSanitizer its quarantine keeps freed memory resident, so there the
// figure is only printed (LeakSanitizer checks for leaks instead).
inline void expectResidentSettled(const char* what, int settledAt, long settledBytes, int endAt, long endBytes) {
  const long growth = endBytes - settledBytes;
  std::printf("%s: resident %ld kB at %d, %ld kB at %d, growth %ld kB\n", what, settledBytes / 1024, settledAt,
              endBytes / 1024, endAt, growth / 1024);
  ::testing::Test::RecordProperty("resident_growth_bytes", std::to_string(growth));
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  constexpr bool kSanitized = true;
#else
  constexpr bool kSanitized = false;
#endif
#else
  constexpr bool kSanitized = false;
#endif
  if (!kSanitized) {
    EXPECT_LT(growth, 1L << 20) << what << ": resident memory grew from " << settledAt << " to " << endAt;
  }
}

}  // namespace keyhole::test
