#pragma once
// SDL_mixer's functions as the audio code calls them. On the desktop the library is loaded when the device
// first opens rather than with the program: it brings some forty libraries of decoders and sound servers
// with it, whose loading and relocation cost the start of every run its time and memory, though the first
// screen plays no sound. The web build has it built in.
#include <SDL_mixer.h>

namespace engine::detail {

struct MixerApi {
  decltype(&Mix_Init) init = nullptr;
  decltype(&Mix_Quit) quit = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
  decltype(&Mix_GroupOldest) groupOldest = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
};

// The library's functions, loaded on the first call; null (after one warning line) when the library or one
// of its functions cannot be had, and the game then runs silently. Safe to call from any thread.
[[nodiscard]] const MixerApi* Mixer();
// Whether the library has been loaded by now (asks nothing of the system).
[[nodiscard]] bool MixerLoaded();

}  // namespace engine::detail
