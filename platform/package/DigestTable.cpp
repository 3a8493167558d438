/*
 * Turns text of "level<N> <hex>" lines into a lookup from level number to digest. loadFile() reads
 * the file and hands its text to parse(), which cuts it into lines and passes those that are
 * neither blank nor # comments to parseLine(). The first bad line rejects the whole table, so a
 * caller never gets a partial one.
 */
#include "platform/package/DigestTable.h"

#include <cctype>

#include "platform/core/TextFile.h"

namespace keyhole {
namespace {

constexpr int kMaxLevel = 1000000;

bool fail(std::string* error, std::size_t lineNo, const std::string& why) {
  if (error) *error = "digest table line " + std::to_string(lineNo) + ": " + why;
  return false;
}

// One "level<N> <hex>" line; `line` has no line break.
bool parseLine(std::string_view line, std::size_t lineNo, DigestTable& table, std::string* error) {
  constexpr std::string_view prefix = "level";
  if (line.substr(0, prefix.size()) != prefix) return fail(error, lineNo, "expected \"level<N> <digest>\"");
  std::size_t at = prefix.size();
  std::size_t digitsStart = at;
  long long level = 0;
  while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) {
    level = level * 10 + (line[at] - '0');
    // Checked after each digit, so a long run of digits cannot overflow: 1000000 passes, and an
    // eighth digit is refused at once.
    if (level > kMaxLevel) return fail(error, lineNo, "level number out of range");
    ++at;
  }
  if (at == digitsStart) return fail(error, lineNo, "missing level number");
  // Refuses "level0" as well as "level07", so each level has a single spelling.
  if (line[digitsStart] == '0') return fail(error, lineNo, "level number must be at least 1, without leading zeros");
  if (at >= line.size() || line[at] != ' ') return fail(error, lineNo, "expected one space after the level");
  ++at;
  std::string_view digest = line.substr(at);
  // The digest runs to the end of the line, so even one trailing space (65 characters) is refused.
  if (digest.size() != 64) return fail(error, lineNo, "digest must be 64 hexadecimal digits");
  for (char c : digest) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) {
      return fail(error, lineNo, "digest must be 64 hexadecimal digits");
    }
  }
  // set() would silently overwrite the earlier digest.
  if (table.digestFor(static_cast<int>(level))) {
    return fail(error, lineNo, "level" + std::to_string(level) + " is listed twice");
  }
  table.set(static_cast<int>(level), std::string(digest));
  return true;
}

}  // namespace

std::optional<DigestTable> DigestTable::parse(std::string_view text, std::string* error) {
  DigestTable table;
  std::size_t lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a line break; npos + 1 would wrap to 0 and repeat that line forever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a table saved with CRLF
    // Skipped lines are already counted, so error messages give the line's true place in the file.
    if (line.empty() || line.front() == '#') continue;
    if (!parseLine(line, lineNo, table, error)) return std::nullopt;
  }
  return table;
}

std::optional<DigestTable> DigestTable::loadFile(const std::string& path, std::string* error) {
  std::string reason;
  std::optional<std::string> text = readTextFile(path, kDigestTableCap, &reason);
  if (!text) {
    if (error) *error = "cannot read the digest table " + path + ": " + reason;
    return std::nullopt;
  }
  std::string why;
  auto table = parse(*text, &why);
  if (!table && error) *error = path + ": " + why;
  return table;
}

std::optional<std::string> DigestTable::digestFor(int level) const {
  auto it = digests_.find(level);
  if (it == digests_.end()) return std::nullopt;
  return it->second;
}

void DigestTable::set(int level, std::string hexDigest) {
  // Stored in lower case, so digestFor() returns lower case however the table was written.
  for (char& c : hexDigest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  digests_[level] = std::move(hexDigest);
}

}  // namespace keyhole
