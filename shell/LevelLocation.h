#pragma once
// Where the host screen fetches level N's package from: the app's level folder for levels 1 to 10,
// the remote base location for 11 to 82, as "level<N>" plus the package extension. Pure function of
// the settings; used by LevelHost.

#include <optional>
#include <string>

namespace keyhole {

class Settings;

namespace shell {

inline constexpr int kLastLocalLevel = 10;
inline constexpr int kFirstRemoteLevel = 11;
inline constexpr int kLastRemoteLevel = 82;

struct LevelLocation {
  std::string url;      // a file path (local) or an http(s) URL (remote)
  bool remote = false;  // fetched from the remote base: its digest must match
};

// Nothing for a level outside 1..82.
std::optional<LevelLocation> levelLocation(const Settings& settings, int level);

}  // namespace shell
}  // namespace keyhole
