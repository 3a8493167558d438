#include "platform/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>

#include "platform/core/Log.h"

namespace keyhole {
namespace {

constexpr int kMixerChannels = static_cast<int>(Audio::kMaxEffects);

int mixVolume(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// ALSA prints each failed step of opening a device straight to stderr (a dozen lines on a machine
// without a sound card). Its messages go to the debug log instead; SDL loads the same library later
// and the handler, a setting of that library, holds for it too.
void alsaToDebugLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  log::debug(std::string("audio: ALSA ") + (function ? function : "") + ": " + text);
}

void quietAlsa() {
  static const bool done = [] {
    // Kept open for the life of the process: the handler must stay installed while SDL uses it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&alsaToDebugLog);
    return set != nullptr;
  }();
  (void)done;
}

}  // namespace

struct SdlAudio::Impl {
  explicit Impl(std::vector<std::string> folders) : files(std::move(folders)) {}

  SoundFiles files;
  bool open = false;
  std::map<std::string, Mix_Chunk*> chunks;  // null: looked for and not found
  std::map<std::string, Mix_Music*> tunes;
  std::set<std::string> reportedMissing;
  std::map<ChannelId, int> mixerChannel;     // our channel -> mixer channel
  std::vector<ChannelId> onMixerChannel = std::vector<ChannelId>(kMixerChannels, kNoChannel);

  std::string find(const std::string& name) {
    const SoundFiles::Lookup& found = files.find(name);
    if (found.found == SoundFiles::Found::File) return found.path;
    if (reportedMissing.insert(name).second) {
      log::warn(found.found == SoundFiles::Found::Refused ? "audio: refused sound name \"" + name + "\""
                                                          : "audio: no sound file for \"" + name + "\"");
    }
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

SdlAudio::SdlAudio(std::vector<std::string> soundFolders)
    : impl_(std::make_unique<Impl>(std::move(soundFolders))) {
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::warn(std::string("audio: no audio device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // The shipped recordings are OGG Vorbis; without the decoder each is reported when it fails to load.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) log::warn(std::string("audio: no OGG decoder: ") + Mix_GetError());
  Mix_AllocateChannels(kMixerChannels);
  impl_->open = true;
}

SdlAudio::~SdlAudio() {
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
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::hasDevice() const { return impl_->open; }

void SdlAudio::startEffect(ChannelId channel, const std::string& name, double volume) {
  if (!impl_->open) return;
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
  if (!impl_->open) return;
  Mix_Music* m = impl_->tune(name);
  if (!m) return;
  Mix_VolumeMusic(mixVolume(volume));
  if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) log::warn(std::string("audio: music: ") + Mix_GetError());
}

void SdlAudio::haltMusic() {
  if (impl_->open) Mix_HaltMusic();
}

void SdlAudio::changeMusicVolume(double volume) {
  if (impl_->open) Mix_VolumeMusic(mixVolume(volume));
}

bool SdlAudio::musicStillPlaying() const {
  // Without a device the music is only logical; report it as the caller left it.
  return !impl_->open || Mix_PlayingMusic() != 0;
}

}  // namespace keyhole
