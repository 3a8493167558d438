#pragma once
// Audio back end that plays through the sound device with SDL_mixer. Sounds are WAV files named
// after their library name (<folder>/<name>.wav), looked up in each folder in turn. The device is
// opened on a thread of its own while the window comes up (it can take a good part of a start);
// until it is open effects are skipped and the music asked for waits, then starts. When no audio
// device can be opened it plays silently and says so in one debug line. Owned by the app's services
// for a run with a window (headless runs record instead).

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace keyhole {

class SdlAudio : public Audio {
 public:
  explicit SdlAudio(std::vector<std::string> soundFolders = defaultSoundFolders());
  ~SdlAudio() override;

  // The generated placeholder sounds of the build, then the app's assets/sounds.
  static std::vector<std::string> defaultSoundFolders();

  // False when no device opened: everything still works, silently. Waits for the opening.
  bool hasDevice() const;

  // Takes in the device once it is open (and starts the music that waited for it).
  void poll() override;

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
