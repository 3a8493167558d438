#pragma once
// How main() starts the app shell, whichever shell is built: the shell adds its classes to the
// registry its scene file binds to, then, once its root is on the stage and before the root's first
// frame runs, takes the start options and registers its play hooks (Runtime::playHooks: the shell
// timeline, the default clip of `expect label`, the coins).
// Implemented by ShellBinding.cpp, the one file of app/ that includes shell/ headers (the
// dependency points from app to shell).

#include <string>

namespace keyhole {
class ClassRegistry;
class Clip;
}  // namespace keyhole

namespace keyhole::shell {

struct StartOptions {
  int level = 0;      // --level N: go straight to level N's host screen; 0: the normal start
  std::string today;  // --today YYYY-MM-DD: the shell's "today"; "": the system's date
};

void registerClasses(ClassRegistry& classes);

// `root` is the scene's root clip, already on the stage; its frame 1 has not run yet.
void start(Clip& root, const StartOptions& options);

}  // namespace keyhole::shell
