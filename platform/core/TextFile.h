#pragma once
// Reading a small text file (settings, digest table, play script, scene file) whole, for the
// loaders that then report their own one-line error naming the file. A free function; no state.

#include <optional>
#include <string>

namespace keyhole {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readTextFile(const std::string& path);

}  // namespace keyhole
