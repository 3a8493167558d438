/*
 * Resolves a sound name to a file on disk and keeps the outcome in a map, including Missing and
 * Refused, so a file added after a failed lookup is not seen by the same object. The folders come
 * from two macros the build may define, unless the caller passes its own list.
 */
#include "platform/audio/SoundFiles.h"

#include <filesystem>
#include <system_error>

#ifndef KEYHOLE_DEFAULT_SOUND_DIR
#define KEYHOLE_DEFAULT_SOUND_DIR "sounds"
#endif
#ifndef KEYHOLE_DEFAULT_ASSET_DIR
#define KEYHOLE_DEFAULT_ASSET_DIR "assets"
#endif

namespace keyhole {

SoundFiles::SoundFiles(std::vector<std::string> folders) : folders_(std::move(folders)) {}

std::vector<std::string> SoundFiles::defaultFolders() {
  return {std::string(KEYHOLE_DEFAULT_ASSET_DIR) + "/sounds", KEYHOLE_DEFAULT_SOUND_DIR};
}

const std::vector<std::string>& SoundFiles::extensions() {
  static const std::vector<std::string> exts{".ogg", ".wav"};
  return exts;
}

const SoundFiles::Lookup& SoundFiles::find(const std::string& name) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  Lookup result;
  // Tested before a path is built, because joining an absolute name such as "/x" would replace the
  // folder.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos || name.find('\0') != std::string::npos) {
    result.found = Found::Refused;
  } else {
    for (const std::string& folder : folders_) {
      for (const std::string& ext : extensions()) {
        std::filesystem::path p = std::filesystem::path(folder) / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
          result.found = Found::File;
          result.path = p.string();
          break;
        }
      }
      if (result.found == Found::File) break;
    }
  }
  // References into a std::map survive later inserts, so earlier results stay valid.
  return cache_.emplace(name, std::move(result)).first->second;
}

}  // namespace keyhole
