#include "engine/audio/AudioBackend.h"

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/sys/Log.h"

namespace engine {
namespace {

constexpr int SampleRate = 44100;
constexpr int OutputChannels = 2;
constexpr int BufferSamples = 1024;  // about 23 ms: short enough that a click follows the tap
// SDL_mixer's default of 8 is too few for quick presses over a longer win or loss sound.
constexpr int MixChannels = 16;

std::atomic<bool> opened{false};

struct Opening {
  std::mutex mutex;  // one opening or closing at a time
  // An SDL thread rather than a std::thread: SDL frees what it keeps per thread (its error text) when its
  // own threads end.
  SDL_Thread* thread = nullptr;
  std::mutex threadMutex;  // guards `thread`
};

Opening& TheOpening() {
  static Opening o;
  return o;
}

void WarnSilent() {
  Log::Warning(std::string("No audio device: the game runs silently (") + SDL_GetError() + ")");
}

// SDL's hints are not for setting from two threads: the caller's thread sets the driver's.
void ChooseDriver(const std::string& driver) {
  if (driver.empty()) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  } else {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  }
}

bool OpenDevice() {
  std::lock_guard lock(TheOpening().mutex);
  if (opened) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    WarnSilent();
    return false;
  }
  const detail::MixerApi* mix = detail::Mixer();
  if (!mix) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // WAV is built into SDL_mixer; OGG needs its decoder. A missing decoder only matters for .ogg clips, which
  // then fail to decode with their own error line.
  mix->init(MIX_INIT_OGG);
  if (mix->openAudio(SampleRate, MIX_DEFAULT_FORMAT, OutputChannels, BufferSamples) != 0) {
    WarnSilent();
    mix->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix->allocateChannels(MixChannels);
  opened = true;
  const char* name = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("Audio device open (") + (name ? name : "unknown driver") + ")");
  return true;
}

// Waits for an opening begun by OpenSoon.
void FinishOpening() {
  Opening& o = TheOpening();
  SDL_Thread* pending = nullptr;
  {
    std::lock_guard lock(o.threadMutex);
    std::swap(pending, o.thread);
  }
  if (pending) SDL_WaitThread(pending, nullptr);
}

}  // namespace

bool AudioBackend::Open(const std::string& driver) {
  FinishOpening();
  if (opened) return true;
  ChooseDriver(driver);
  return OpenDevice();
}

void AudioBackend::OpenSoon(const std::string& driver) {
  if (opened) return;
  Opening& o = TheOpening();
  std::lock_guard lock(o.threadMutex);
  if (o.thread) return;
  ChooseDriver(driver);
#ifdef __EMSCRIPTEN__
  OpenDevice();
#else
  o.thread = SDL_CreateThread(
      [](void*) -> int {
        OpenDevice();
        return 0;
      },
      "audio-open", nullptr);
  // Without a thread, the opening happens here.
  if (!o.thread) OpenDevice();
#endif
}

void AudioBackend::Close() {
  FinishOpening();
  std::lock_guard lock(TheOpening().mutex);
  if (!opened) return;
  const detail::MixerApi* mix = detail::Mixer();
  mix->haltChannel(-1);
  detail::ReleaseAllClips();
  mix->closeAudio();
  mix->quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  opened = false;
}

bool AudioBackend::IsOpen() {
  return opened;
}

int AudioBackend::PlayingChannels() {
  return opened ? detail::Mixer()->playing(-1) : 0;
}

}  // namespace engine
