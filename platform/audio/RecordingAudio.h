#pragma once
// Audio back end for tests and the headless front end: makes no sound and records every call with
// its sound name, volume and the domain it was made in, and, when given sound folders, the file the
// name would play (the look-up the SDL back end makes). Sounds play until stopped. Owned by the
// test or front end that creates it.

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundFiles.h"

namespace keyhole {

struct AudioCall {
  enum class Op { Play, Stop, PlayMusic, StopMusic, SetMusicVolume, StopAll };
  Op op;
  std::string name;  // Play, PlayMusic
  double volume = 0.0;
  DomainId domain = kAppDomain;
  ChannelId channel = kNoChannel;  // Play (the channel returned), Stop
  bool loop = false;               // PlayMusic
  std::string file;                // Play, PlayMusic: the file found, "" when none (or no folders)
};

struct SoundingEffect {
  ChannelId channel;
  std::string name;
  DomainId domain;
};

class RecordingAudio : public Audio {
 public:
  RecordingAudio() = default;
  // Resolves each played name in `soundFolders` (SoundFiles::defaultFolders() for the app's).
  explicit RecordingAudio(std::vector<std::string> soundFolders) : files_(std::in_place, std::move(soundFolders)) {}

  ChannelId play(const std::string& name, double volume) override;
  void stop(ChannelId channel) override;
  void playMusic(const std::string& name, double volume, bool loop = true) override;
  void stopMusic() override;
  void setMusicVolume(double volume) override;
  void stopAll() override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Names of the effects sounding now, oldest first.
  std::vector<SoundingEffect> sounding() const;
  // How many times the music was started from its beginning.
  int musicStarts() const { return musicStarts_; }

 protected:
  void startEffect(ChannelId channel, const std::string& name, double volume) override;
  void stopEffect(ChannelId channel) override;
  void startMusic(const std::string& name, double volume, bool loop) override;

 private:
  std::string fileFor(const std::string& name);

  std::optional<SoundFiles> files_;
  std::vector<AudioCall> calls_;
  std::vector<SoundingEffect> sounding_;
  int musicStarts_ = 0;
};

}  // namespace keyhole
