#include "platform/audio/SdlAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/audio/MixerApi.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Log.h"

namespace keyhole {
namespace {

constexpr int kMixerChannels = static_cast<int>(Audio::kMaxEffects);

int mixVolume(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The mixer's functions; only called once the device is open, so the table is filled.
const MixerApi& mix() { return *mixerApi(); }

// What ALSA said on other threads (the device opening, SDL's mixing thread), for the frame thread
// to log: the log is the frame thread's.
struct AlsaLines {
  std::mutex mutex;
  std::vector<std::string> lines;
};
AlsaLines& alsaLines() {
  static AlsaLines* lines = new AlsaLines;  // never destroyed: ALSA may call in until the process ends
  return *lines;
}

void logAlsaLines() {
  AlsaLines& a = alsaLines();
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(a.mutex);
    lines.swap(a.lines);
  }
  for (const std::string& line : lines) log::debug(line);
}

// ALSA prints each failed step of opening a device straight to stderr (a dozen lines on a machine
// without a sound card). Its messages go to the debug log instead; SDL loads the same library later
// and the handler, a setting of that library, holds for it too.
void alsaToDebugLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string said = std::string("audio: ALSA ") + (function ? function : "") + ": " + text;
  AlsaLines& a = alsaLines();
  std::lock_guard<std::mutex> lock(a.mutex);
  if (a.lines.size() < 256) a.lines.push_back(std::move(said));  // a device gone mad cannot fill memory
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

  // SDL's audio subsystem is brought up on the frame thread (SDL wants its subsystems started on
  // one thread), in its spare time between ticks after the window's first frame, once the
  // libraries loading off the frame thread (the mixer among them, see WindowFrontEnd) are in. The device itself, whose
  // opening can take a tenth of a second on a machine without a sound card, then opens on a thread
  // of its own (SDL's device calls lock what they share); the frame thread takes the result at a
  // later poll. Until then effects are skipped and the music waits.
  bool settled = false;
  struct Music {
    std::string name;
    double volume;
    bool loop;
  };
  std::optional<Music> waitingMusic;  // asked for before the device was open

  // What the opening thread hands back; read by the frame thread once `done` is set (or joined).
  struct Opening {
    std::atomic<bool> done{false};
    bool open = false;
    std::string failure, oggFailure;
  };
  std::shared_ptr<Opening> opening;
  // An SDL thread, not a std::thread: SDL frees what its calls keep per thread (the error text of
  // a failed opening) only on threads it started.
  SDL_Thread* opener = nullptr;
  std::string initFailure;  // the subsystem did not come up: no opening thread
  bool subsystemUp = false;

  static void openDevice(Opening& o) {
    quietAlsa();
    const MixerApi* api = mixerApi();
    if (!api) {
      o.failure = mixerLibrary().why();
    } else if (api->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      o.failure = SDL_GetError();
    } else {
      // The shipped recordings are OGG Vorbis; without the decoder each is reported when it fails
      // to load.
      if ((api->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) o.oggFailure = SDL_GetError();
      api->AllocateChannels(kMixerChannels);
      o.open = true;
    }
    o.done.store(true, std::memory_order_release);
  }

  // On the frame thread: the subsystem, then the device on its own thread.
  void beginOpening() {
    quietAlsa();
    opening = std::make_shared<Opening>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      initFailure = SDL_GetError();
      opening->done.store(true, std::memory_order_release);
      return;
    }
    auto busy = std::make_shared<background::Busy>();  // counted from now
    struct Start {
      std::shared_ptr<Opening> opening;
      std::shared_ptr<background::Busy> busy;
    };
    auto* start = new Start{opening, busy};
    opener = SDL_CreateThread(
        [](void* data) {
          std::unique_ptr<Start> s(static_cast<Start*>(data));
          openDevice(*s->opening);
          return 0;
        },
        "keyhole audio", start);
    if (!opener) {
      delete start;
      openDevice(*opening);  // no thread to be had: open here, once
    }
  }

  // On the frame thread: takes the opening's result once it is in (`wait`: waits for it).
  bool finishOpening(bool wait) {
    if (!wait && !opening->done.load(std::memory_order_acquire)) return false;
    if (opener) SDL_WaitThread(std::exchange(opener, nullptr), nullptr);
    open = opening->open;
    // Without a device the subsystem stays up until the end all the same: taking it down waits
    // for the sound driver's own threads (a tenth of a second with ALSA), a frame's worth of waiting.
    subsystemUp = initFailure.empty();
    std::string failure = subsystemUp ? opening->failure : initFailure;
    logAlsaLines();
    if (!open) log::warn("audio: no audio device (" + failure + "); playing silently");
    if (!opening->oggFailure.empty()) log::warn("audio: no OGG decoder: " + opening->oggFailure);
    return true;
  }

  // Starts the opening once the first frame is on screen and the mixer library is at hand (or
  // nobody is loading it): not while libraries load off the frame thread, since the sound
  // driver's own would wait for them.
  void beginWhenReady() {
    if (opening || !polled || mixerLibrary().opening() || LateLibrary::anyOpening()) return;
    beginOpening();
  }

  // True once the device is open or known to be missing. Without `wait` it never starts the
  // opening (spare time does) nor waits for it, so a frame never waits for the device.
  bool settle(bool wait) {
    if (settled) return true;
    if (!opening) {
      if (!wait) return false;
      beginOpening();
    }
    if (!finishOpening(wait)) return false;
    settled = true;
    if (open && waitingMusic) playMusicNow(waitingMusic->name, waitingMusic->volume, waitingMusic->loop);
    waitingMusic.reset();
    return true;
  }

  // The app leaving while the device still opens: the thread is left to finish on its own (it holds its
  // own share of what it fills), and the device, if it opens, is the process's to the end.
  bool leftOpening() {
    if (!opener || opening->done.load(std::memory_order_acquire)) return false;
    SDL_DetachThread(std::exchange(opener, nullptr));
    return true;
  }
  bool polled = false;  // the frame loop has polled once: the first frame is on screen

  void playMusicNow(const std::string& name, double volume, bool loop) {
    Mix_Music* m = tune(name);
    if (!m) return;
    mix().VolumeMusic(mixVolume(volume));
    if (mix().PlayMusic(m, loop ? -1 : 1) != 0) log::warn(std::string("audio: music: ") + SDL_GetError());
  }
  std::map<std::string, Mix_Chunk*> chunks;  // null: looked for and not found
  std::map<std::string, Mix_Music*> tunes;
  std::set<std::string> reportedMissing;
  std::map<ChannelId, int> mixerChannel;  // our channel -> mixer channel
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
      if (!loaded) log::warn("audio: cannot load " + path + ": " + SDL_GetError());
    }
    cache[name] = loaded;
    return loaded;
  }

  Mix_Chunk* chunk(const std::string& name) {
    return cached(chunks, name, [](const char* path) { return mix().LoadWAV(path); });
  }
  Mix_Music* tune(const std::string& name) {
    return cached(tunes, name, [](const char* path) { return mix().LoadMUS(path); });
  }
};

SdlAudio::SdlAudio(std::vector<std::string> soundFolders) : impl_(std::make_unique<Impl>(std::move(soundFolders))) {}

SdlAudio::~SdlAudio() {
  if (background::leaving() && impl_->leftOpening()) return;
  if (impl_->opening && !impl_->settled) impl_->finishOpening(true);
  logAlsaLines();
  if (!impl_->open) {
    if (impl_->subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mix().HaltChannel(-1);
  mix().HaltMusic();
  for (auto& [name, c] : impl_->chunks) {
    if (c) mix().FreeChunk(c);
  }
  for (auto& [name, m] : impl_->tunes) {
    if (m) mix().FreeMusic(m);
  }
  mix().CloseAudio();
  mix().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::hasDevice() const {
  impl_->settle(true);
  return impl_->open;
}

void SdlAudio::poll() {
  impl_->polled = true;
  impl_->settle(false);
  logAlsaLines();
}

void SdlAudio::spareTime() { impl_->beginWhenReady(); }

void SdlAudio::startEffect(ChannelId channel, const std::string& name, double volume) {
  // While the device opens, an effect is skipped as a blip on a busy mixer would be.
  if (!impl_->settle(false) || !impl_->open) return;
  Mix_Chunk* c = impl_->chunk(name);
  if (!c) return;
  int mixer = mix().PlayChannel(-1, c, 0);
  if (mixer < 0 || mixer >= kMixerChannels) {
    // Every mixer channel busy (or the device gone): the effect is skipped, as a short blip may be.
    log::debug("sound \"" + name + "\" not played: " + SDL_GetError());
    return;
  }
  mix().Volume(mixer, mixVolume(volume));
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
    mix().HaltChannel(mixer);
  }
}

bool SdlAudio::effectStillPlaying(ChannelId channel) const {
  auto it = impl_->mixerChannel.find(channel);
  if (it == impl_->mixerChannel.end()) return false;  // silent, or never started
  return impl_->onMixerChannel[it->second] == channel && mix().Playing(it->second) != 0;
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
  if (impl_->open) mix().HaltMusic();
}

void SdlAudio::changeMusicVolume(double volume) {
  if (!impl_->settle(false) && impl_->waitingMusic) impl_->waitingMusic->volume = volume;
  if (impl_->open) mix().VolumeMusic(mixVolume(volume));
}

bool SdlAudio::musicStillPlaying() const {
  // Without a device (or before it is open) the music is only logical; report it as the caller
  // left it.
  if (!impl_->settle(false)) return true;
  return !impl_->open || mix().PlayingMusic() != 0;
}

}  // namespace keyhole
