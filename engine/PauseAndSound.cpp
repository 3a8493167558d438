// The pause layer, the music and effects switches, and the one routine every clip of the level
// plays its sound effects through.

#include "engine/GameClip.h"
#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"
#include "platform/package/ShellServices.h"

namespace keyhole {

// The layer's visibility is the pause state itself, so a game clip without `pauseBg` counts as not
// paused.
bool GameClip::paused() const {
  const DisplayObject* bg = find("pauseBg");
  return bg && bg->visible;
}

void GameClip::pause_fun() {
  playsound("but1");
  DisplayObject* bg = find("pauseBg");
  if (!bg) return;
  ShellServices* shell = theParent();
  if (!bg->visible) {
    bg->visible = true;
    // Only pausing moves the music button to frame 2; resuming leaves it on the frame it has.
    if (Clip* music = childClip("mutebtn")) music->gotoAndStop(2);
  } else {
    bg->visible = false;
  }
  if (shell) shell->mutefun2();
}

void GameClip::mute_fun() {
  playsound("but1");
  Clip* music = childClip("mutebtn");
  if (!music) return;
  music->gotoAndStop(music->currentFrame() == 1 ? 2 : 1);
}

void GameClip::sound_fun() {
  // The click plays before the switch changes: with effects on, it is usually the very sound
  // stopped below; while pausemusic is still true, playsound drops it.
  playsound("but1");
  Clip* effects = childClip("soundbtn");
  if (!effects) return;
  if (effects->currentFrame() == 1) {
    if (Audio* audio = runtime().audio; audio && subSoundChannel != kNoChannel) audio->stop(subSoundChannel);
    effects->gotoAndStop(2);
    pausemusic = true;
  } else {
    effects->gotoAndStop(1);
    pausemusic = false;
  }
}

void GameClip::playsound(const std::string& name) {
  ShellServices* shell = theParent();
  // A true soundfx() silences effects here, just as pausemusic does.
  if (!shell || shell->soundfx() || pausemusic || name == "draw") return;
  Audio* audio = runtime().audio;
  if (!audio) return;
  ChannelId channel = audio->play(name, kEffectVolume);
  // Only the latest channel is kept, so sound_fun stops that one alone; a play that fails leaves
  // the earlier channel in place.
  if (channel != kNoChannel) subSoundChannel = channel;
}

}  // namespace keyhole
