/*
 * Gives the audio code one table of SDL_mixer function pointers, filled on the first call to
 * Mixer(). In the browser the functions are linked in and their addresses are taken directly;
 * elsewhere the shared library is opened at run time and each function is looked up by name. The
 * table is handed out only when complete, so callers test one pointer instead of each function.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <string>

#include "engine/sys/Log.h"

namespace engine::detail {
namespace {

// Atomic because MixerLoaded reads it without going through the call_once in Mixer().
std::atomic<bool> loaded{false};

#ifdef __EMSCRIPTEN__

MixerApi Load() {
  MixerApi api;
  api.init = &Mix_Init;
  api.quit = &Mix_Quit;
  api.openAudio = &Mix_OpenAudio;
  api.closeAudio = &Mix_CloseAudio;
  api.allocateChannels = &Mix_AllocateChannels;
  api.haltChannel = &Mix_HaltChannel;
  api.playing = &Mix_Playing;
  api.loadWavRw = &Mix_LoadWAV_RW;
  api.freeChunk = &Mix_FreeChunk;
  api.groupAvailable = &Mix_GroupAvailable;
  api.groupOldest = &Mix_GroupOldest;
  api.volume = &Mix_Volume;
  api.playChannelTimed = &Mix_PlayChannelTimed;
  return api;
}

bool Complete(const MixerApi&) {
  return true;
}

#else

constexpr const char* LibraryName = "libSDL2_mixer-2.0.so.0";

// F is deduced from the table's field, so the looked-up address is cast to that field's own type.
// Failed names are gathered, as in "Mix_Init, Mix_Quit", so one warning covers them all.
template <typename F>
void Find(void* library, const char* name, F& into, std::string& missing) {
  into = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  if (!into) missing += std::string(missing.empty() ? "" : ", ") + name;
}

MixerApi Load() {
  MixerApi api;
  // Kept for the life of the process: the mixer's thread and its decoders' code must outlive every clip.
  void* library = SDL_LoadObject(LibraryName);
  if (!library) {
    Log::Warning(std::string("The sound library could not be loaded: the game runs silently (") +
                 SDL_GetError() + ")");
    return api;
  }
  std::string missing;
  Find(library, "Mix_Init", api.init, missing);
  Find(library, "Mix_Quit", api.quit, missing);
  Find(library, "Mix_OpenAudio", api.openAudio, missing);
  Find(library, "Mix_CloseAudio", api.closeAudio, missing);
  Find(library, "Mix_AllocateChannels", api.allocateChannels, missing);
  Find(library, "Mix_HaltChannel", api.haltChannel, missing);
  Find(library, "Mix_Playing", api.playing, missing);
  Find(library, "Mix_LoadWAV_RW", api.loadWavRw, missing);
  Find(library, "Mix_FreeChunk", api.freeChunk, missing);
  Find(library, "Mix_GroupAvailable", api.groupAvailable, missing);
  Find(library, "Mix_GroupOldest", api.groupOldest, missing);
  Find(library, "Mix_Volume", api.volume, missing);
  Find(library, "Mix_PlayChannelTimed", api.playChannelTimed, missing);
  if (!missing.empty()) {
    Log::Warning(std::string("The sound library ") + LibraryName + " lacks " + missing +
                 ": the game runs silently");
  }
  return api;
}

bool Complete(const MixerApi& api) {
  return api.init && api.quit && api.openAudio && api.closeAudio && api.allocateChannels && api.haltChannel &&
         api.playing && api.loadWavRw && api.freeChunk && api.groupAvailable && api.groupOldest &&
         api.volume && api.playChannelTimed;
}

#endif

}  // namespace

// Threads arriving during the first call wait for it to finish. A failure is kept too: later calls
// return null without another attempt or warning.
const MixerApi* Mixer() {
  static std::once_flag once;
  static MixerApi api;
  static bool usable = false;
  std::call_once(once, [] {
    api = Load();
    usable = Complete(api);
    loaded = true;
  });
  return usable ? &api : nullptr;
}

// True once loading has been tried, even if it failed; asking does not trigger it.
bool MixerLoaded() {
  return loaded;
}

}  // namespace engine::detail
