// Fuzz target for the store file reader: any bytes either parse or are refused with a message,
// never a crash, a hang or unbounded memory. What parses must write back and parse to the same
// entries. Each input is also tried "resealed" (its end line recomputed from the bytes before it),
// so the fuzzer gets past the checksum into the entry grammar.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/store/StoreFile.h"

namespace {

void check(std::string_view bytes) {
  keyhole::StoreParseResult r = keyhole::parseStoreFile(bytes);
  if (!r.ok) {
    if (r.error.empty() || !r.entries.empty()) std::abort();
    return;
  }
  keyhole::StoreFormatResult again = keyhole::formatStoreFile(r.entries);
  if (!again.ok) std::abort();
  keyhole::StoreParseResult back = keyhole::parseStoreFile(again.bytes);
  if (!back.ok || !(back.entries == r.entries)) std::abort();
}

std::string resealed(std::string_view bytes) {
  std::size_t cut = bytes.rfind("\nend ");
  std::string body(bytes.substr(0, cut == std::string_view::npos ? bytes.size() : cut + 1));
  static const char* hex = "0123456789abcdef";
  std::uint32_t sum = keyhole::crc32(body);
  std::string digits(8, '0');
  for (int i = 7; i >= 0; --i, sum >>= 4) digits[i] = hex[sum & 15];
  return body + "end " + std::to_string(body.size()) + " " + digits + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  check(resealed(bytes));
  return 0;
}
