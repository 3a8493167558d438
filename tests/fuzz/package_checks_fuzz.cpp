// Fuzz target for the checks a package's bytes pass before anything of them is mapped, and for the
// digest table parser: none may crash, hang or read outside the input, whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/package/DigestTable.h"
#include "platform/package/PackageChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)keyhole::checkElfBounds(bytes);
  const std::string digest = keyhole::sha256Hex(bytes);
  if (digest.size() != 64) __builtin_trap();

  std::string error;
  auto table = keyhole::DigestTable::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (table) {
    // Whatever parsed, every stored digest is in the one form the loader compares against.
    for (int level = 1; level <= 82; ++level) {
      if (auto d = table->digestFor(level)) {
        if (d->size() != 64) __builtin_trap();
      }
    }
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
