/*
 * Builds the package's file name and puts it behind the local level folder or the remote base.
 */
#include "shell/LevelLocation.h"

#include <filesystem>

#include "platform/settings/Settings.h"

namespace keyhole::shell {

std::optional<LevelLocation> levelLocation(const Settings& settings, int level) {
  if (level < 1 || level > kLastRemoteLevel) return std::nullopt;
  const std::string file = "level" + std::to_string(level) + settings.string("packageExtension");
  if (level <= kLastLocalLevel) {
    return LevelLocation{(std::filesystem::path(settings.levelFolder()) / file).string(), false};
  }
  // Plain concatenation: the base must end in its own separator, unlike the folder above.
  return LevelLocation{settings.string("remoteBaseLocation") + file, true};
}

}  // namespace keyhole::shell
