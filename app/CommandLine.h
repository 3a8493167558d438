#pragma once
// The command line of the keyhole executable, parsed without side effects. Owned by main().

#include <optional>
#include <string>
#include <vector>

namespace keyhole::app {

struct Options {
  bool headless = false;
  std::string playScript;          // --play FILE (implies --headless)
  int level = 0;                   // --level N, 1 to 82
  std::string screenshotDir;       // --screenshot-dir DIR
  std::string settingsPath;        // --settings FILE
  std::string dataDir;             // --data-dir DIR ("" for the default)
  std::string shellScene;          // --shell-scene FILE (debugging: another scene file for the shell)
  std::string today;               // --today YYYY-MM-DD: the date the shell takes as today ("" for the system's)
  long long quitAfterFrames = -1;  // --quit-after-frames N: the window quits N ticks after its first
                                   // frame was presented (start-up measurements); -1 runs on
  bool help = false;
};

struct Parsed {
  Options options;
  std::optional<std::string> error;  // one line: what is wrong with the command line
};

Parsed parseCommandLine(const std::vector<std::string>& args);  // args without the program name

std::string usage();

// $XDG_DATA_HOME/keyhole, else $HOME/.local/share/keyhole; "" when neither is set.
std::string defaultDataDir();

}  // namespace keyhole::app
