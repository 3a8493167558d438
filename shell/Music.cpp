// Main's music switch as a hosted level's pause layer drives it.

#include "platform/display/Clip.h"
#include "shell/Main.h"

namespace keyhole::shell {

void Main::mutefun2() {
  if (muteVar) return;
  Clip* game = hostedGameClip();
  DisplayObject* pause = game ? game->find("pauseBg") : nullptr;
  if (!pause) return;  // a level without a pause layer leaves the music alone
  if (pause->visible) {
    stopMusic();
    stopAll();
  } else {
    startMusic();
  }
}

}  // namespace keyhole::shell
