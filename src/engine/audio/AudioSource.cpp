#include "engine/audio/AudioSource.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/io/Resources.h"
#include "engine/sys/Log.h"

namespace engine {
namespace {

struct ClipCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

ClipCache& Cache() {
  static ClipCache cache;
  return cache;
}

std::atomic<int> playedCount{0};
std::atomic<float> lastVolume{0.0f};

float ClampVolume(float v) {
  if (!std::isfinite(v)) return v > 0 ? 1.0f : 0.0f;
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

AudioClip::~AudioClip() {
  Release();
}

Mix_Chunk* AudioClip::Chunk() {
  if (_chunk || _failed || !AudioBackend::IsOpen()) return _chunk;
  // Still on its way: this play is silent, a later one sounds.
  if (!_late.empty() && Resources::Request(_late) == Resources::FileState::Coming) return nullptr;
  _chunk = detail::Mixer()->loadWavRw(SDL_RWFromFile(_file.string().c_str(), "rb"), 1);
  if (!_chunk) {
    _failed = true;
    Log::Error("Audio clip " + _path + " cannot be decoded (" + _file.string() + "): " + SDL_GetError());
  }
  return _chunk;
}

void AudioClip::Release() {
  // A chunk exists only once the device opened, so the library is loaded by then.
  if (_chunk) detail::Mixer()->freeChunk(_chunk);
  _chunk = nullptr;
}

void detail::ReleaseAllClips() {
  ClipCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  for (auto& [path, clip] : cache.clips) clip->Release();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || Mute) return;
  const float volume = ClampVolume(Volume * volumeScale);
  ++playedCount;
  lastVolume = volume;
  if (!AudioBackend::IsOpen()) return;
  Mix_Chunk* chunk = clip->Chunk();
  if (!chunk) return;
  AudioBackend::Wake();
  // The volume belongs to the channel, not the clip, so overlapping plays of one clip keep their own
  // volumes. Choosing the channel first lets its volume be set before the first sample is mixed.
  const detail::MixerApi* mix = detail::Mixer();
  int channel = mix->groupAvailable(-1);
  if (channel < 0) channel = mix->groupOldest(-1);
  if (channel < 0) return;
  mix->volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  if (mix->playChannelTimed(channel, chunk, 0, -1) < 0) {
    Log::Warning("Audio clip " + clip->Path() + " did not play: " + SDL_GetError());
  }
}

std::shared_ptr<AudioClip> AudioSource::LoadClip(std::string_view path) {
  ClipCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
  auto file = Resources::Locate(path, {".wav", ".ogg"});
  if (!file) {
    for (const Resources::LateFile& late : Resources::LateFiles()) {
      if (late.path != std::string(path) + ".wav" && late.path != std::string(path) + ".ogg") continue;
      auto clip = std::make_shared<AudioClip>(std::string(path), Resources::Root() / late.path, late.path);
      cache.clips.emplace(std::string(path), clip);
      return clip;
    }
    Log::Error("Audio clip not found: " + std::string(path) + " (.wav or .ogg under " +
               Resources::Root().string() + ")");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(std::string(path), *file);
  // With a device, decoded now so that a broken file is reported where it is loaded, and let go at once:
  // the boot loads every clip of the game (a megabyte of samples), most not heard for a while, and a clip is
  // decoded again in well under a millisecond when first played. Silently, the samples wait until a device
  // opens.
  if (AudioBackend::IsOpen()) {
    if (!clip->Chunk()) return nullptr;
    clip->Release();
  }
  cache.clips.emplace(std::string(path), clip);
  return clip;
}

void AudioSource::ClearCache() {
  ClipCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  cache.clips.clear();
}

bool AudioSource::DeviceAvailable() {
  return AudioBackend::IsOpen();
}

int AudioSource::PlayedCount() {
  return playedCount;
}

float AudioSource::LastVolume() {
  return lastVolume;
}

void AudioSource::ResetCounters() {
  playedCount = 0;
  lastVolume = 0.0f;
}

}  // namespace engine
