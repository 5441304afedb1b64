#include "engine/audio/AudioBackend.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <atomic>
#include <limits>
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

#ifdef __EMSCRIPTEN__
// SDL keeps its output's AudioContext in Module.SDL2; the page resumes it at the first touch (browsers keep
// audio off until a gesture) and at every touch after.
// clang-format off
EM_JS(int, flagquiz_audio_running, (), {
  var c = Module["SDL2"] && Module["SDL2"].audioContext;
  return c && c.state === "running" ? 1 : 0;
});
EM_JS(void, flagquiz_audio_suspend, (), {
  var c = Module["SDL2"] && Module["SDL2"].audioContext;
  if (c && c.state === "running") c.suspend().catch(function() {});
});
EM_JS(void, flagquiz_audio_resume, (), {
  var c = Module["SDL2"] && Module["SDL2"].audioContext;
  if (c && c.state === "suspended") c.resume().catch(function() {});
});
// clang-format on

struct Rest {
  Uint64 lastSoundMs = 0;  // when something last played, or the output last started running
  bool wasRunning = false;
  bool asked = false;  // the output was asked to rest and has not been seen resting yet
};

Rest& TheRest() {
  static Rest rest;
  return rest;
}
#endif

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

void AudioBackend::RestWhenSilent() {
#ifdef __EMSCRIPTEN__
  if (!opened) return;
  Rest& r = TheRest();
  const Uint64 now = SDL_GetTicks64();
  const bool running = flagquiz_audio_running() != 0;
  if ((running && !r.wasRunning) || PlayingChannels() > 0) {
    r.lastSoundMs = now;
    r.asked = false;
  }
  r.wasRunning = running;
  if (!running) r.asked = false;
  if (running && now - r.lastSoundMs > RestAfterMs) {
    flagquiz_audio_suspend();
    r.asked = true;
  }
#endif
}

double AudioBackend::SecondsUntilRest() {
#ifdef __EMSCRIPTEN__
  if (!opened) return std::numeric_limits<double>::infinity();
  const Rest& r = TheRest();
  // The browser suspends an output a moment after it is asked: no frame is needed to see it happen.
  if (!r.wasRunning || r.asked) return std::numeric_limits<double>::infinity();
  // A sound still playing is heard until a frame finds it ended; the rest comes a while after that.
  const Uint64 now = SDL_GetTicks64();
  const Uint64 last = PlayingChannels() > 0 ? now : r.lastSoundMs;
  const Uint64 due = last + RestAfterMs + 1;
  return due > now ? static_cast<double>(due - now) / 1000 : 0;
#else
  return std::numeric_limits<double>::infinity();
#endif
}

void AudioBackend::Wake() {
#ifdef __EMSCRIPTEN__
  if (!opened) return;
  TheRest().lastSoundMs = SDL_GetTicks64();
  TheRest().asked = false;
  flagquiz_audio_resume();
#endif
}

}  // namespace engine
