// Main's sound rules for idle and background: everything falls silent, and on return only a host
// screen with music on starts the music again.

#include "shell/Main.h"

namespace keyhole::shell {

namespace {

void silence(Main& m) {
  if (!m.muteVar && m.currentLabel() == "game") m.stopMusic();
  m.stopAll();
}

void resume(Main& m) {
  if (!m.muteVar && m.currentLabel() == "game") m.startMusic();
}

}  // namespace

void Main::userIdele() { silence(*this); }
void Main::deActivate() { silence(*this); }
void Main::userActive() { resume(*this); }
void Main::activate() { resume(*this); }

}  // namespace keyhole::shell
