#pragma once
// The process's sound: effects played by library name, each on a channel of its own, and one
// looping music channel. Every play is tagged with the Domain that asked for it, so unloading a
// level package silences what it started. The front end owns the one instance (Runtime::audio);
// back ends (SdlAudio, RecordingAudio) derive from it and only turn the bookkeeping into sound.

#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Domain.h"

namespace keyhole {

using ChannelId = std::uint32_t;
inline constexpr ChannelId kNoChannel = 0;

class Audio {
 public:
  // Effects sounding at once; starting one more drops the oldest, as a mixer with a fixed number of
  // channels does.
  static constexpr std::size_t kMaxEffects = 32;

  Audio();
  virtual ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Plays the library sound `name` once at `volume` (0 to 1). Returns its channel, or kNoChannel
  // when the current domain is already cancelled (nothing sounds then).
  virtual ChannelId play(const std::string& name, double volume);
  // Stops the play on `channel`; a channel that has ended or never existed is ignored.
  virtual void stop(ChannelId channel);
  // The channel of the effect the current domain started last (kNoChannel when none).
  ChannelId lastEffectChannel() const;
  bool playing(ChannelId channel) const;

  // Plays `name` on the one music channel from its beginning, replacing whatever played there, so
  // that music never sounds twice at once.
  virtual void playMusic(const std::string& name, double volume, bool loop = true);
  virtual void stopMusic();
  virtual void setMusicVolume(double volume);
  // Stops every effect, of every domain, and the music.
  // Called every tick: a back end takes in here what it finished off the frame thread.
  virtual void poll() {}
  // Called in the frame thread's spare time between ticks (the window's): slower set-up goes here.
  virtual void spareTime() {}
  virtual void stopAll();

  bool musicPlaying() const;
  std::string musicName() const;  // the music playing, "" when none
  double musicVolume() const;

 protected:
  // Back-end hooks, called after the bookkeeping above. Defaults make no sound.
  virtual void startEffect(ChannelId channel, const std::string& name, double volume) {}
  virtual void stopEffect(ChannelId channel) {}
  // False once an effect has run to its end by itself.
  virtual bool effectStillPlaying(ChannelId channel) const { return true; }
  virtual void startMusic(const std::string& name, double volume, bool loop) {}
  virtual void haltMusic() {}
  virtual void changeMusicVolume(double volume) {}
  virtual bool musicStillPlaying() const { return true; }

  static double clampVolume(double volume);

 private:
  struct Effect {
    std::string name;
    DomainId domain;
  };

  // The work of stop and stopMusic, shared with stopAll and cancellation without going through the
  // overridable entry points (so a recording back end logs only its callers' calls).
  void dropEffect(ChannelId channel);
  void dropMusic();
  void cancelDomain(DomainId id);
  void forgetEnded();

  std::map<ChannelId, Effect> effects_;
  std::map<DomainId, ChannelId> lastEffect_;
  ChannelId nextChannel_ = 1;

  bool musicOn_ = false;
  std::string musicName_;
  double musicVolume_ = 1.0;
  DomainId musicDomain_ = kAppDomain;

  int cancellerToken_ = 0;
};

}  // namespace keyhole
