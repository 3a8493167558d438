#pragma once
// The checks a package's bytes pass before any of them is mapped: pure functions of the bytes, so
// they can be fuzzed on their own. Used by PackageLoader and the digest tool.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace keyhole {

// Refuses bytes that are not a whole shared object for this machine: ELF64 little-endian, the
// running architecture, ET_DYN, sane header sizes and counts, and the program header table, the
// section header table, every segment's file part and every section's file part inside the bytes.
// Returns the reason for a refusal, or nothing when the bytes pass.
std::optional<std::string> checkElfBounds(std::span<const std::uint8_t> bytes);

// SHA-256 of the bytes as 64 lowercase hexadecimal digits.
std::string sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace keyhole
