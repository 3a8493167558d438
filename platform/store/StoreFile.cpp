/*
 * Turns a store's entries into checked text and back. formatStoreFile() writes the header, one
 * record per entry in key order and an end line with the length and CRC-32 of what precedes it;
 * parseStoreFile() runs a Reader over the bytes, which moves one position forward, recurses into
 * lists and keeps its first error. The length and checksum are checked after the entries, so a
 * mismatch discards what was already parsed. Writer and reader share the limits on depth and file
 * size, and their formats have to change together.
 */
#include "platform/store/StoreFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace keyhole {
namespace {

constexpr std::string_view kHeader = "keyhole-store 1\n";
// Cannot be taken for an entry, since an entry begins with the 's' of its key.
constexpr std::string_view kTrailer = "end ";

// CRC-32 (the zlib polynomial), eight bytes a step: table k holds the CRC of a byte followed by k
// zero bytes, so the eight lookups of a step are independent of each other.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr CrcTables makeCrcTables() {
  CrcTables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // Bits go lowest first, so the polynomial is in its reflected form. For i = 128 seven shifts
    // bring c to 1, and the eighth step gives 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][i] = c;
  }
  // Table k adds one zero byte to what table k - 1 holds, so the tables are filled in rising k,
  // after table 0 is complete.
  for (std::uint32_t i = 0; i < 256; ++i)
    for (std::size_t k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
  return t;
}
constexpr CrcTables kCrc = makeCrcTables();

// --- writing ---

void putCount(std::string& out, std::size_t n) {
  // A 64-bit count has at most 20 digits, so the buffer suffices and the error of to_chars needs
  // no check.
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// The length comes first, so spaces, newlines and zero bytes in the text need no escaping.
void putString(std::string& out, std::string_view s) {
  out += 's';
  putCount(out, s.size());
  out += ':';
  out += s;
}

void putNumber(std::string& out, double d) {
  out += 'd';
  appendNumberText(out, d);
}

bool putValue(std::string& out, const Value& v, int depth) {
  switch (v.kind()) {
    case Value::Kind::Null:
      out += 'n';
      return true;
    case Value::Kind::Bool:
      out += v.asBool() ? 't' : 'f';
      return true;
    case Value::Kind::Number:
      putNumber(out, v.asNumber());
      return true;
    case Value::Kind::String:
      putString(out, v.asString());
      return true;
    case Value::Kind::Array: {
      // The outermost list has depth 0, so 64 nested lists pass and a 65th is refused. `out` then
      // holds half a value, which formatStoreFile() clears.
      if (depth >= kStoreMaxDepth) return false;
      const auto& a = v.asArray();
      out += 'a';
      putCount(out, a.size());
      out += '[';
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) out += ' ';
        if (!putValue(out, a[i], depth + 1)) return false;
      }
      out += ']';
      return true;
    }
  }
  return false;
}

std::string hex8(std::uint32_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s(8, '0');
  for (int i = 7; i >= 0; --i, n >>= 4) s[i] = digits[n & 15];
  return s;
}

// --- reading ---

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  StoreParseResult run() {
    StoreParseResult r;
    if (s_.empty()) return failWith(r, "the file is empty");
    if (s_.substr(0, kHeader.size()) != kHeader) return failWith(r, "no store header");
    pos_ = kHeader.size();
    while (true) {
      if (atEnd()) return failWith(r, "cut short (no end line)");
      if (s_.substr(pos_, kTrailer.size()) == kTrailer) break;
      std::string key;
      Value value;
      if (!readString(key) || !expect(' ') || !readValue(value, 0) || !expect('\n')) return failWith(r, error_);
      if (!r.entries.emplace(std::move(key), std::move(value)).second)
        return failWith(r, "a key appears twice at byte " + std::to_string(pos_));
    }
    const std::size_t bodyEnd = pos_;
    pos_ += kTrailer.size();
    std::size_t declared = 0;
    // No tighter limit here, so a wrong length is reported as not matching rather than as larger
    // than the file.
    if (!readCount(declared, std::numeric_limits<std::size_t>::max()) || !expect(' '))
      return failWith(r, "bad end line");
    // Exactly eight hex digits and a newline must remain, so bytes after the end line are refused
    // too, and s_[pos_ + i] below stays in range.
    if (s_.size() - pos_ != 9 || s_.back() != '\n') return failWith(r, "bad end line");
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      char c = s_[pos_ + i];
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
      if (d < 0) return failWith(r, "bad end line");
      sum = (sum << 4) | static_cast<std::uint32_t>(d);
    }
    if (declared != bodyEnd) return failWith(r, "length does not match the end line");
    if (sum != crc32(s_.substr(0, bodyEnd))) return failWith(r, "checksum does not match");
    r.ok = true;
    return r;
  }

 private:
  StoreParseResult failWith(StoreParseResult& r, std::string message) {
    r.ok = false;
    r.error = std::move(message);
    r.entries.clear();
    return std::move(r);
  }

  bool atEnd() const { return pos_ >= s_.size(); }
  std::size_t remaining() const { return s_.size() - pos_; }

  bool fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
    return false;
  }

  bool expect(char c) {
    if (atEnd()) return fail("cut short");
    if (s_[pos_] != c) return fail(std::string("expected '") + c + "'");
    ++pos_;
    return true;
  }

  // A decimal count without leading zeros, at most `limit`.
  bool readCount(std::size_t& out, std::size_t limit) {
    std::size_t start = pos_;
    std::size_t n = 0;
    while (!atEnd() && s_[pos_] >= '0' && s_[pos_] <= '9') {
      // Twelve digits cannot overflow a 64-bit size_t; a thirteenth is refused before it is added.
      if (pos_ - start >= 12) return fail("count too long");
      n = n * 10 + static_cast<std::size_t>(s_[pos_] - '0');
      ++pos_;
    }
    if (pos_ == start) return fail(atEnd() ? "cut short" : "expected a count");
    if (s_[start] == '0' && pos_ - start > 1) return fail("count with a leading zero");
    if (n > limit) return fail("count larger than the file");
    out = n;
    return true;
  }

  bool readString(std::string& out) {
    if (!expect('s')) return false;
    std::size_t n = 0;
    if (!readCount(n, remaining()) || !expect(':')) return false;
    // readCount() was given what was left before the digits and the colon were read. In "s5:Inde"
    // the 5 passes against 6 bytes, but only 4 follow the colon, and substr() would return those 4
    // without complaint.
    if (n > remaining()) return fail("cut short inside a text");
    out.assign(s_.substr(pos_, n));
    pos_ += n;
    return true;
  }

  bool readNumber(double& out) {
    std::size_t start = pos_;
    while (!atEnd() && s_[pos_] != ' ' && s_[pos_] != ']' && s_[pos_] != '\n') ++pos_;
    std::string_view tok = s_.substr(start, pos_ - start);
    if (tok == "nan") {
      out = std::numeric_limits<double>::quiet_NaN();
      return true;
    }
    if (tok == "inf" || tok == "-inf") {
      out = tok[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
      return true;
    }
    if (tok.empty()) return fail("expected a number");
    const char c0 = tok[0] == '-' && tok.size() > 1 ? tok[1] : tok[0];
    // from_chars also accepts words such as "infinity", so a digit is required first; only the
    // exact spellings above stand for non-finite values.
    if (!(c0 >= '0' && c0 <= '9')) return fail("expected a number");
    double d = 0;
    auto r = std::from_chars(tok.data(), tok.data() + tok.size(), d);
    if (r.ec != std::errc() || r.ptr != tok.data() + tok.size() || !std::isfinite(d)) {
      // Back to the start, so that the message names the byte where the number begins.
      pos_ = start;
      return fail("bad number");
    }
    out = d;
    return true;
  }

  bool readValue(Value& out, int depth) {
    if (atEnd()) return fail("cut short");
    char tag = s_[pos_];
    switch (tag) {
      case 'n':
        ++pos_;
        out = Value();
        return true;
      case 't':
        ++pos_;
        out = Value(true);
        return true;
      case 'f':
        ++pos_;
        out = Value(false);
        return true;
      case 'd': {
        ++pos_;
        double d = 0;
        if (!readNumber(d)) return false;
        out = Value(d);
        return true;
      }
      case 's': {
        std::string s;
        // The tag is not consumed here, since readString() expects the 's' itself.
        if (!readString(s)) return false;
        out = Value(std::move(s));
        return true;
      }
      case 'a': {
        if (depth >= kStoreMaxDepth) return fail("lists nested too deep");
        ++pos_;
        std::size_t n = 0;
        // Each element takes at least two bytes (its tag and a separator or the closing bracket).
        if (!readCount(n, remaining() / 2) || !expect('[')) return false;
        Value::Array a;
        // The limit on the count keeps a false one from reserving much: with 20 bytes left, at
        // most 10 elements.
        a.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
          if (i && !expect(' ')) return false;
          Value e;
          if (!readValue(e, depth + 1)) return false;
          a.push_back(std::move(e));
        }
        if (!expect(']')) return false;
        out = Value(std::move(a));
        return true;
      }
      default:
        return fail("unknown value tag");
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  for (; n >= 8; n -= 8, p += 8) {
    // Built by shifts, so the result does not depend on the machine's byte order or on alignment.
    // p[0] has seven bytes after it in this step, hence table 7, and p[7] has none, hence table 0.
    const std::uint32_t lo =
        c ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
    c = kCrc[7][lo & 0xFFu] ^ kCrc[6][(lo >> 8) & 0xFFu] ^ kCrc[5][(lo >> 16) & 0xFFu] ^ kCrc[4][lo >> 24] ^
        kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
  }
  // Takes the up to seven bytes left over: 13 bytes make one step of eight and five here.
  for (; n > 0; --n, ++p) c = kCrc[0][(c ^ *p) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

StoreParseResult parseStoreFile(std::string_view bytes) {
  if (bytes.size() > kStoreMaxFileBytes) {
    StoreParseResult r;
    r.error = "the file is too large";
    return r;
  }
  return Reader(bytes).run();
}

StoreFormatResult formatStoreFile(const StoreEntries& entries) {
  StoreFormatResult r;
  std::string& out = r.bytes;
  out.reserve(kHeader.size() + 32 * entries.size() + 32);  // a short key and value a line, mostly
  out += kHeader;
  for (const auto& [key, value] : entries) {
    putString(out, key);
    out += ' ';
    if (!putValue(out, value, 0)) {
      r.error =
          "the value of " + Value(key).debugString() + " nests lists deeper than " + std::to_string(kStoreMaxDepth);
      r.bytes.clear();
      return r;
    }
    out += '\n';
  }
  const std::size_t bodyEnd = out.size();
  // Taken before the end line is added, since the sum covers only the body. For an empty store
  // that is the 16-byte header, so its end line starts with "end 16".
  const std::uint32_t sum = crc32(out);
  out += kTrailer;
  out += std::to_string(bodyEnd);
  out += ' ';
  out += hex8(sum);
  out += '\n';
  // The same limit as the reader's, end line included, so a file written here is not refused for
  // its size when loaded.
  if (out.size() > kStoreMaxFileBytes) {
    r.error = "the store is larger than " + std::to_string(kStoreMaxFileBytes) + " bytes";
    r.bytes.clear();
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace keyhole
