#pragma once
// Audio back end that plays through the sound device with SDL_mixer. Sounds are OGG Vorbis or WAV
// files named after their library name, found by SoundFiles (shipped recordings before generated
// tones). When no audio device can be opened it plays silently and says so in one line; the sound
// libraries' own error chatter is kept off the terminal (shown with KEYHOLE_DEBUG). SDL's audio
// subsystem comes up on the frame thread (SDL brings its subsystems up on one thread) in its spare
// time between ticks after the window's first frame, once the mixer library has loaded off the
// frame thread; the device then opens on a thread of its own, so no frame waits for either. Until it is open effects
// are skipped and the music asked for waits, then starts. Owned by the app's services for a run with a window (headless
// runs record instead).

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundFiles.h"

namespace keyhole {

class SdlAudio : public Audio {
 public:
  explicit SdlAudio(std::vector<std::string> soundFolders = SoundFiles::defaultFolders());
  ~SdlAudio() override;

  // False when no device opened: everything still works, silently. Opens the device now if need be.
  bool hasDevice() const;

  // Takes the device once it is open (and starts the music that waited for it), and logs what the
  // sound libraries said off the frame thread.
  void poll() override;
  // Brings SDL's audio subsystem up and starts the device's opening, once the first frame is on
  // screen and the mixer library is at hand.
  void spareTime() override;

 protected:
  void startEffect(ChannelId channel, const std::string& name, double volume) override;
  void stopEffect(ChannelId channel) override;
  bool effectStillPlaying(ChannelId channel) const override;
  void startMusic(const std::string& name, double volume, bool loop) override;
  void haltMusic() override;
  void changeMusicVolume(double volume) override;
  bool musicStillPlaying() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace keyhole
