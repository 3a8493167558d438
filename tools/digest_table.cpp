// keyhole-digests DIR: prints the digest table for the level packages in DIR, one line per file
// named level<N>.khl, sorted by N, in the form the app reads from assets/digests.txt.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/package/PackageChecks.h"

namespace fs = std::filesystem;

namespace {

// The level number of "level<N>.khl" (N without leading zeros), or 0 for any other name.
int levelOf(const std::string& name) {
  const std::string prefix = "level", suffix = ".khl";
  if (name.size() <= prefix.size() + suffix.size()) return 0;
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
  std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.empty() || digits.size() > 6 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: keyhole-digests DIR > digests.txt\n");
    return 2;
  }
  std::error_code ec;
  fs::directory_iterator it(argv[1], ec);
  if (ec) {
    std::fprintf(stderr, "keyhole-digests: cannot list %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  std::map<int, fs::path> packages;
  for (const auto& item : it) {
    if (!item.is_regular_file(ec)) continue;
    if (int level = levelOf(item.path().filename().string())) packages[level] = item.path();
  }

  std::string out = "# level package digests (SHA-256), written by keyhole-digests\n";
  for (const auto& [level, path] : packages) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
      std::fprintf(stderr, "keyhole-digests: cannot read %s\n", path.c_str());
      return 1;
    }
    out += "level" + std::to_string(level) + " " + keyhole::sha256Hex(bytes) + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
