/*
 * Keeps the books on what is sounding and leaves the sound itself to the back end's hooks. An
 * effect enters effects_ under a fresh id before startEffect runs and leaves it before stopEffect
 * runs, so those hooks find the books settled. Effects and music carry the domain current when
 * they started, and cancelDomain goes by that tag to silence them.
 */
#include "platform/audio/Audio.h"

#include <cmath>
#include <vector>

namespace keyhole {

Audio::Audio() {
  // The callback holds `this`, so the destructor must take it out again.
  cancellerToken_ = domain::addCanceller([this](DomainId id) { cancelDomain(id); });
}

Audio::~Audio() { domain::removeCanceller(cancellerToken_); }

double Audio::clampVolume(double volume) {
  // NaN fails both range comparisons and would come out unchanged, hence its own test; 1.5 becomes
  // 1 and -0.2 becomes 0.
  if (std::isnan(volume) || volume < 0.0) return 0.0;
  return volume > 1.0 ? 1.0 : volume;
}

void Audio::forgetEnded() {
  for (auto it = effects_.begin(); it != effects_.end();) {
    if (effectStillPlaying(it->first)) {
      ++it;
    } else {
      it = effects_.erase(it);
    }
  }
}

ChannelId Audio::play(const std::string& name, double volume) {
  const DomainId owner = domain::current();
  if (!domain::alive(owner)) return kNoChannel;
  // Ended effects go first so they don't use up the limit: with 32 entries, one of them ended,
  // nothing still sounding is cut off.
  forgetEnded();
  while (effects_.size() >= kMaxEffects) {
    ChannelId oldest = effects_.begin()->first;  // ids grow, so the first is the oldest
    effects_.erase(effects_.begin());
    stopEffect(oldest);
  }
  const ChannelId channel = nextChannel_++;
  effects_[channel] = Effect{name, owner};
  lastEffect_[owner] = channel;
  startEffect(channel, name, clampVolume(volume));
  return channel;
}

void Audio::stop(ChannelId channel) { dropEffect(channel); }

void Audio::dropEffect(ChannelId channel) {
  auto it = effects_.find(channel);
  if (it == effects_.end()) return;
  effects_.erase(it);
  stopEffect(channel);
}

ChannelId Audio::lastEffectChannel() const {
  auto it = lastEffect_.find(domain::current());
  return it == lastEffect_.end() ? kNoChannel : it->second;
}

// An ended effect stays in effects_ until the next play, so the back end is asked as well.
bool Audio::playing(ChannelId channel) const { return effects_.count(channel) != 0 && effectStillPlaying(channel); }

void Audio::playMusic(const std::string& name, double volume, bool loop) {
  const DomainId owner = domain::current();
  if (!domain::alive(owner)) return;
  if (musicOn_) haltMusic();
  musicOn_ = true;
  musicName_ = name;
  musicVolume_ = clampVolume(volume);
  musicDomain_ = owner;
  startMusic(name, musicVolume_, loop);
}

void Audio::stopMusic() { dropMusic(); }

void Audio::dropMusic() {
  if (!musicOn_) return;
  musicOn_ = false;
  musicName_.clear();
  haltMusic();
}

void Audio::setMusicVolume(double volume) {
  musicVolume_ = clampVolume(volume);
  changeMusicVolume(musicVolume_);
}

void Audio::stopAll() {
  std::vector<ChannelId> channels;
  for (const auto& [channel, effect] : effects_) channels.push_back(channel);
  effects_.clear();
  for (ChannelId c : channels) stopEffect(c);
  dropMusic();
}

bool Audio::musicPlaying() const { return musicOn_ && musicStillPlaying(); }

std::string Audio::musicName() const { return musicPlaying() ? musicName_ : std::string(); }

double Audio::musicVolume() const { return musicVolume_; }

void Audio::cancelDomain(DomainId id) {
  std::vector<ChannelId> channels;
  // Channels are gathered first because dropEffect erases from the map this loop walks.
  for (const auto& [channel, effect] : effects_) {
    if (effect.domain == id) channels.push_back(channel);
  }
  for (ChannelId c : channels) dropEffect(c);
  lastEffect_.erase(id);
  if (musicOn_ && musicDomain_ == id) dropMusic();
}

}  // namespace keyhole
