#pragma once
// The one audio source of the game: plays short clips as overlapping one-shots at a volume. Clips are
// resource paths without extension ("sounds/click"), cached. With no audio device everything is silent and
// the log says so once.
#include <memory>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class AudioClip;  // decoded samples; defined by the audio backend

class AudioSource final : public Cloneable<AudioSource> {
 public:
  float Volume = 1.0f;  // 0 to 1
  bool Mute = false;

  // Plays `clip` over whatever is playing, at Volume times `volumeScale` (clamped to 0..1). Nothing happens
  // for a null clip or when muted. When all channels are busy the oldest sound gives way to this one.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

  // A clip by resource path (.wav or .ogg), cached; null with an error line when missing.
  [[nodiscard]] static std::shared_ptr<AudioClip> LoadClip(std::string_view path);
  [[nodiscard]] static bool DeviceAvailable();
  // How many one-shots have been started since the last reset (tests, also in silent mode).
  [[nodiscard]] static int PlayedCount();
  // The volume (0 to 1) of the last one-shot started, also in silent mode.
  [[nodiscard]] static float LastVolume();
  static void ResetCounters();
  // Forgets the cached clips (tests that change the resource folder).
  static void ClearCache();
};

}  // namespace engine
