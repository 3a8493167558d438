#pragma once
// Reading a small text file (settings, digest table, play script, scene file) whole, for the
// loaders that then report their own one-line error naming the file. Only regular files are read,
// up to a cap the caller picks for its kind of file, so a pipe, a device or a folder given as a
// file fails at once instead of hanging or eating memory. A free function; no state.

#include <cstddef>
#include <optional>
#include <string>

namespace keyhole {

// Caps for the kinds of file the runtime reads: far above any real file, far below harm.
inline constexpr std::size_t kSettingsFileCap = 1u << 20;  // 1 MiB
inline constexpr std::size_t kPlayScriptCap = 1u << 20;    // 1 MiB
inline constexpr std::size_t kDigestTableCap = 1u << 20;   // 1 MiB
inline constexpr std::size_t kSceneFileCap = 32u << 20;    // 32 MiB

// The file's bytes, or nothing with `why` set to a short reason ("no such file", "a folder, not a
// file", "larger than 1 MiB"); the caller adds the path.
std::optional<std::string> readTextFile(const std::string& path, std::size_t maxBytes, std::string* why = nullptr);

}  // namespace keyhole
