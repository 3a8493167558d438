/*
 * Logs the calls made through the public entry points, then lets Audio do its usual bookkeeping.
 * The hooks separately track what that bookkeeping really started and stopped. The two can differ:
 * an effect dropped by the limit or by its domain's cancellation leaves sounding_ with no Stop in
 * calls_.
 */
#include "platform/audio/RecordingAudio.h"

#include <algorithm>

namespace keyhole {

ChannelId RecordingAudio::play(const std::string& name, double volume) {
  // The base runs first here because the entry needs its channel; a refused play is still logged,
  // with kNoChannel. The volume is logged as passed, so 1.5 stays 1.5 though the hook gets 1.
  ChannelId channel = Audio::play(name, volume);
  calls_.push_back({AudioCall::Op::Play, name, volume, domain::current(), channel, false, fileFor(name)});
  return channel;
}

void RecordingAudio::stop(ChannelId channel) {
  calls_.push_back({AudioCall::Op::Stop, "", 0.0, domain::current(), channel, false, {}});
  Audio::stop(channel);
}

void RecordingAudio::playMusic(const std::string& name, double volume, bool loop) {
  calls_.push_back({AudioCall::Op::PlayMusic, name, volume, domain::current(), kNoChannel, loop, fileFor(name)});
  Audio::playMusic(name, volume, loop);
}

void RecordingAudio::stopMusic() {
  calls_.push_back({AudioCall::Op::StopMusic, "", 0.0, domain::current(), kNoChannel, false, {}});
  Audio::stopMusic();
}

void RecordingAudio::setMusicVolume(double volume) {
  calls_.push_back({AudioCall::Op::SetMusicVolume, "", volume, domain::current(), kNoChannel, false, {}});
  Audio::setMusicVolume(volume);
}

void RecordingAudio::stopAll() {
  calls_.push_back({AudioCall::Op::StopAll, "", 0.0, domain::current(), kNoChannel, false, {}});
  Audio::stopAll();
}

std::string RecordingAudio::fileFor(const std::string& name) {
  if (!files_) return {};
  const SoundFiles::Lookup& found = files_->find(name);
  return found.found == SoundFiles::Found::File ? found.path : std::string();
}

std::vector<SoundingEffect> RecordingAudio::sounding() const { return sounding_; }

void RecordingAudio::startEffect(ChannelId channel, const std::string& name, double) {
  sounding_.push_back({channel, name, domain::current()});
}

void RecordingAudio::stopEffect(ChannelId channel) {
  sounding_.erase(std::remove_if(sounding_.begin(), sounding_.end(),
                                 [channel](const SoundingEffect& e) { return e.channel == channel; }),
                  sounding_.end());
}

// Counts only starts that got through: playMusic under a cancelled domain is logged but not
// counted.
void RecordingAudio::startMusic(const std::string&, double, bool) { ++musicStarts_; }

}  // namespace keyhole
