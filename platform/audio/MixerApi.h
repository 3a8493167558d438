#pragma once
// The functions of the sound mixer library that SdlAudio calls, from the library opened after the
// window's first frame (on a thread of its own; the mixer brings some thirty decoder and sound
// server libraries along). One table per process, filled once.

#include <SDL_mixer.h>

#include "platform/core/LateLibrary.h"

namespace keyhole {

struct MixerApi {
  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
};

// The library (to open it ahead of need, or to see whether that is under way).
LateLibrary& mixerLibrary();
// The table once the library is open (opening it now if need be); null when it cannot be loaded
// (mixerLibrary().why() says why).
const MixerApi* mixerApi();

}  // namespace keyhole
