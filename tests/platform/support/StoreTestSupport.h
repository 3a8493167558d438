/*
 * Gives store tests a scratch directory on disk, a recorder for what the code under test logs, and
 * small helpers to read, write and find files. Both classes work by scope: the constructor makes
 * the folder or takes over the log sink, and the destructor undoes it. The sink is one shared
 * setting, so a second capture replaces the first, and whichever ends first clears the sink for
 * both. File contents travel as raw bytes in strings.
 */
#pragma once
// Test helpers for the store tests: a temporary data folder and a capture of log lines.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace keyhole::storetest {

// A fresh folder under the system temp folder, removed (permissions restored first) at the end.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in this string, so the buffer must be writable and
    // path_ can only be taken from it afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "keyhole-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // A directory gets its permissions back before increment() tries to open it, so a folder a
    // test had locked can still be walked and then removed. The error_code forms keep the
    // destructor from throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      ::chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct LogLine {
  std::string level;
  std::string text;
};

// Collects log lines while alive; stderr again afterwards.
class LogCapture {
 public:
  LogCapture() {
    // The sink holds this object's address, which is why copying is deleted and the destructor
    // must replace the sink.
    log::setSink([this](const std::string& level, const std::string& line) { lines_.push_back({level, line}); });
  }
  ~LogCapture() { log::setSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  int count(const std::string& level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
  }
  // Everything but debug tracing.
  int reported() const { return static_cast<int>(lines_.size()) - count("debug"); }
  void reset() { lines_.clear(); }
  std::string dump() const {
    std::string s;
    for (const auto& l : lines_) s += l.level + ": " + l.text + "\n";
    return s;
  }

 private:
  std::vector<LogLine> lines_;
};

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  // A file that cannot be opened gives an empty string, the same as an empty file.
  ss << in.rdbuf();
  return ss.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Files in `dir` whose name starts with `prefix`.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir,
                                                            const std::string& prefix) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    // rfind with position 0 can match only at the start of the name. The order of the results is
    // whatever the file system gives.
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  }
  return out;
}

}  // namespace keyhole::storetest
