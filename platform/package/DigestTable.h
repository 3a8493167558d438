#pragma once
// The expected SHA-256 digests of the level packages fetched from the remote location, shipped with
// the app as a text file. Held by value by the PackageLoader.
//
// Format, one entry a line: "level<N> <64 hex digits>", N decimal without leading zeros, one space.
// Empty lines and lines starting with '#' are ignored; anything else refuses the whole table.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace keyhole {

class DigestTable {
 public:
  DigestTable() = default;

  // The table in `text`, or nothing with the first fault (and its line number) in `error`.
  static std::optional<DigestTable> parse(std::string_view text, std::string* error = nullptr);
  // The table in the file at `path`; an unreadable file is an error like a malformed one.
  static std::optional<DigestTable> loadFile(const std::string& path, std::string* error = nullptr);

  // The expected digest for a level, lowercase; nothing when the table has no entry for it.
  std::optional<std::string> digestFor(int level) const;
  void set(int level, std::string hexDigest);  // lowercases; callers pass 64 hex digits
  bool empty() const { return digests_.empty(); }
  std::size_t size() const { return digests_.size(); }

 private:
  std::map<int, std::string> digests_;
};

}  // namespace keyhole
