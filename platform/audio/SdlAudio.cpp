#include "platform/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "platform/core/Log.h"

#ifndef KEYHOLE_DEFAULT_SOUND_DIR
#define KEYHOLE_DEFAULT_SOUND_DIR "sounds"
#endif
#ifndef KEYHOLE_DEFAULT_ASSET_DIR
#define KEYHOLE_DEFAULT_ASSET_DIR "assets"
#endif

namespace keyhole {
namespace {

constexpr int kMixerChannels = static_cast<int>(Audio::kMaxEffects);

int mixVolume(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

struct SdlAudio::Impl {
  std::vector<std::string> folders;
  bool open = false;

  // The opening thread writes `openFailure` and `opened`, then sets `openerDone`; the frame thread
  // reads them only after it saw `openerDone` and joined the thread.
  std::thread opener;
  std::atomic<bool> openerDone{false};
  bool opened = false;
  std::string openFailure;
  bool settled = false;  // the opening is over and taken in (frame thread)
  struct Music {
    std::string name;
    double volume;
    bool loop;
  };
  std::optional<Music> waitingMusic;  // asked for while the device was opening

  void openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      openFailure = SDL_GetError();
    } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      openFailure = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      Mix_AllocateChannels(kMixerChannels);
      opened = true;
    }
    openerDone.store(true, std::memory_order_release);
  }

  // True once the opening is over; `wait` blocks until it is.
  bool settle(bool wait) {
    if (settled) return true;
    if (!wait && !openerDone.load(std::memory_order_acquire)) return false;
    if (opener.joinable()) opener.join();
    settled = true;
    open = opened;
    if (!open) log::debug("audio: no audio device (" + openFailure + "); playing silently");
    if (open && waitingMusic) playMusicNow(waitingMusic->name, waitingMusic->volume, waitingMusic->loop);
    waitingMusic.reset();
    return true;
  }

  void playMusicNow(const std::string& name, double volume, bool loop) {
    Mix_Music* m = tune(name);
    if (!m) return;
    Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) log::warn(std::string("audio: music: ") + Mix_GetError());
  }
  std::map<std::string, Mix_Chunk*> chunks;  // null: looked for and not found
  std::map<std::string, Mix_Music*> tunes;
  std::set<std::string> reportedMissing;
  std::map<ChannelId, int> mixerChannel;     // our channel -> mixer channel
  std::vector<ChannelId> onMixerChannel = std::vector<ChannelId>(kMixerChannels, kNoChannel);

  std::string find(const std::string& name) {
    // Library names are plain words; anything with a path in it is refused rather than followed.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
      if (reportedMissing.insert(name).second) log::warn("audio: refused sound name \"" + name + "\"");
      return {};
    }
    for (const std::string& folder : folders) {
      std::filesystem::path p = std::filesystem::path(folder) / (name + ".wav");
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    if (reportedMissing.insert(name).second) log::warn("audio: no sound file for \"" + name + "\"");
    return {};
  }

  // Each name is looked for and loaded once; a failure is remembered as null and said once.
  template <class T, class Load>
  T* cached(std::map<std::string, T*>& cache, const std::string& name, Load load) {
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    T* loaded = nullptr;
    std::string path = find(name);
    if (!path.empty()) {
      loaded = load(path.c_str());
      if (!loaded) log::warn("audio: cannot load " + path + ": " + Mix_GetError());
    }
    cache[name] = loaded;
    return loaded;
  }

  Mix_Chunk* chunk(const std::string& name) {
    return cached(chunks, name, [](const char* path) { return Mix_LoadWAV(path); });
  }
  Mix_Music* tune(const std::string& name) {
    return cached(tunes, name, [](const char* path) { return Mix_LoadMUS(path); });
  }
};

SdlAudio::SdlAudio(std::vector<std::string> soundFolders) : impl_(std::make_unique<Impl>()) {
  impl_->folders = std::move(soundFolders);
  Impl* impl = impl_.get();
  impl_->opener = std::thread([impl] { impl->openDevice(); });
}

SdlAudio::~SdlAudio() {
  impl_->settle(true);
  if (!impl_->open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, c] : impl_->chunks) {
    if (c) Mix_FreeChunk(c);
  }
  for (auto& [name, m] : impl_->tunes) {
    if (m) Mix_FreeMusic(m);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlAudio::defaultSoundFolders() {
  return {KEYHOLE_DEFAULT_SOUND_DIR, std::string(KEYHOLE_DEFAULT_ASSET_DIR) + "/sounds"};
}

bool SdlAudio::hasDevice() const {
  impl_->settle(true);
  return impl_->open;
}

void SdlAudio::poll() { impl_->settle(false); }

void SdlAudio::startEffect(ChannelId channel, const std::string& name, double volume) {
  // While the device opens, an effect is skipped as a blip on a busy mixer would be.
  if (!impl_->settle(false) || !impl_->open) return;
  Mix_Chunk* c = impl_->chunk(name);
  if (!c) return;
  int mixer = Mix_PlayChannel(-1, c, 0);
  if (mixer < 0 || mixer >= kMixerChannels) {
    // Every mixer channel busy (or the device gone): the effect is skipped, as a short blip may be.
    log::debug("sound \"" + name + "\" not played: " + Mix_GetError());
    return;
  }
  Mix_Volume(mixer, mixVolume(volume));
  ChannelId previous = impl_->onMixerChannel[mixer];
  if (previous != kNoChannel) impl_->mixerChannel.erase(previous);
  impl_->onMixerChannel[mixer] = channel;
  impl_->mixerChannel[channel] = mixer;
}

void SdlAudio::stopEffect(ChannelId channel) {
  auto it = impl_->mixerChannel.find(channel);
  if (it == impl_->mixerChannel.end()) return;
  int mixer = it->second;
  impl_->mixerChannel.erase(it);
  if (impl_->onMixerChannel[mixer] == channel) {
    impl_->onMixerChannel[mixer] = kNoChannel;
    Mix_HaltChannel(mixer);
  }
}

bool SdlAudio::effectStillPlaying(ChannelId channel) const {
  auto it = impl_->mixerChannel.find(channel);
  if (it == impl_->mixerChannel.end()) return false;  // silent, or never started
  return impl_->onMixerChannel[it->second] == channel && Mix_Playing(it->second) != 0;
}

void SdlAudio::startMusic(const std::string& name, double volume, bool loop) {
  if (!impl_->settle(false)) {
    impl_->waitingMusic = Impl::Music{name, volume, loop};
    return;
  }
  if (impl_->open) impl_->playMusicNow(name, volume, loop);
}

void SdlAudio::haltMusic() {
  if (!impl_->settle(false)) impl_->waitingMusic.reset();
  if (impl_->open) Mix_HaltMusic();
}

void SdlAudio::changeMusicVolume(double volume) {
  if (!impl_->settle(false) && impl_->waitingMusic) impl_->waitingMusic->volume = volume;
  if (impl_->open) Mix_VolumeMusic(mixVolume(volume));
}

bool SdlAudio::musicStillPlaying() const {
  // Without a device (or before it is open) the music is only logical; report it as the caller
  // left it.
  if (!impl_->settle(false)) return true;
  return !impl_->open || Mix_PlayingMusic() != 0;
}

}  // namespace keyhole
