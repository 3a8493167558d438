// Binds the app to the real shell (see ShellEntry.h): the shell's classes for its scene file, then
// the start options and the play hooks on the scene's root, which is a Main.

#include "app/ShellEntry.h"
#include "platform/core/Log.h"
#include "shell/Main.h"
#include "shell/ShellClips.h"

namespace keyhole::shell {

void registerClasses(ClassRegistry& classes) { addShellClasses(classes); }

void start(Clip& root, const StartOptions& options) {
  auto* main = dynamic_cast<Main*>(&root);
  if (!main) {
    log::error("the shell scene's root symbol is not bound to the class Main");
    return;
  }
  main->configureStart(options.level);
  if (!options.today.empty()) {
    if (auto day = CalendarDay::parse(options.today)) {
      main->today = *day;
    } else {
      log::warn("--today " + options.today + " is not a date; using the system's");
    }
  }
  main->registerPlayHooks();
}

}  // namespace keyhole::shell
