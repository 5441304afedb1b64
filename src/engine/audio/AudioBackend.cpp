#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

#include "engine/audio/AudioClip.h"
#include "engine/sys/Log.h"

namespace engine {
namespace {

constexpr int SampleRate = 44100;
constexpr int OutputChannels = 2;
constexpr int BufferSamples = 1024;  // about 23 ms: short enough that a click follows the tap
// SDL_mixer's default of 8 is too few for quick presses over a longer win or loss sound.
constexpr int MixChannels = 16;

std::atomic<bool> opened{false};

void WarnSilent() {
  Log::Warning(std::string("No audio device: the game runs silently (") + SDL_GetError() + ")");
}

}  // namespace

bool AudioBackend::Open(const std::string& driver) {
  if (opened) return true;
  if (driver.empty()) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  } else {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    WarnSilent();
    return false;
  }
  // WAV is built into SDL_mixer; OGG needs its decoder. A missing decoder only matters for .ogg clips, which
  // then fail to decode with their own error line.
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, OutputChannels, BufferSamples) != 0) {
    WarnSilent();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(MixChannels);
  opened = true;
  const char* name = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("Audio device open (") + (name ? name : "unknown driver") + ")");
  return true;
}

void AudioBackend::Close() {
  if (!opened) return;
  Mix_HaltChannel(-1);
  detail::ReleaseAllClips();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  opened = false;
}

bool AudioBackend::IsOpen() {
  return opened;
}

int AudioBackend::PlayingChannels() {
  return opened ? Mix_Playing(-1) : 0;
}

}  // namespace engine
