#pragma once
// Puts the app shell on a stage: loads the shell's scene file, makes its root, hands it the start
// options and runs its first frame. Used by main() and by the benchmarks that run the whole app.

#include <string>

#include "app/ShellEntry.h"

namespace keyhole {
class Stage;
}  // namespace keyhole

namespace keyhole::app {

// "" when the shell is on the stage, else one line naming the scene file and what is wrong.
std::string startShell(const std::string& scenePath, const shell::StartOptions& options, Stage& stage);

}  // namespace keyhole::app
