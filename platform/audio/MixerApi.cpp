/*
 * Fills one table of mixer functions by name and hands it out only when the library opens.
 */
#include "platform/audio/MixerApi.h"

namespace keyhole {
namespace {

MixerApi table;

// The chain stops at the first name not found, leaving later entries null, so true means the table
// is complete.
bool bind(LateLibrary& l) {
  MixerApi& t = table;
  return l.function(t.Init, "Mix_Init") && l.function(t.Quit, "Mix_Quit") && l.function(t.OpenAudio, "Mix_OpenAudio") &&
         l.function(t.CloseAudio, "Mix_CloseAudio") && l.function(t.AllocateChannels, "Mix_AllocateChannels") &&
         l.function(t.LoadWAV, "Mix_LoadWAV") && l.function(t.LoadMUS, "Mix_LoadMUS") &&
         l.function(t.FreeChunk, "Mix_FreeChunk") && l.function(t.FreeMusic, "Mix_FreeMusic") &&
         l.function(t.PlayChannel, "Mix_PlayChannel") && l.function(t.Volume, "Mix_Volume") &&
         l.function(t.HaltChannel, "Mix_HaltChannel") && l.function(t.Playing, "Mix_Playing") &&
         l.function(t.PlayMusic, "Mix_PlayMusic") && l.function(t.VolumeMusic, "Mix_VolumeMusic") &&
         l.function(t.HaltMusic, "Mix_HaltMusic") && l.function(t.PlayingMusic, "Mix_PlayingMusic");
}

}  // namespace

LateLibrary& mixerLibrary() {
  // Built on the first call, and only once even if the frame thread and the device-opening thread
  // arrive together.
  static LateLibrary library("libSDL2_mixer-2.0.so.0", bind);
  return library;
}

const MixerApi* mixerApi() { return mixerLibrary().open() ? &table : nullptr; }

}  // namespace keyhole
