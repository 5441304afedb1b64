#pragma once
// The one sound player: plays the effects through one audio source, at the saved volume and only while sound
// is on. Everything else plays sound through the static PlaySound and never holds the player. Before its
// first frame the newest controller becomes the one in use and moves to the persistent scene.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "gui/widgets/ESound.h"
#include "gui/widgets/SoundSetting.h"

class SoundController final : public engine::Cloneable<SoundController> {
 public:
  // Plays one effect over whatever is playing. Nothing happens for None, or before a controller has reached
  // its first frame, or after it has been destroyed.
  static void PlaySound(ESound soundId);

  // Scene configuration: the audio source (default: the one on this object, added if missing) and the
  // settings (default: the packed file).
  void SetAudioSource(engine::AudioSource* audioSource) { _audioSource = audioSource; }
  void SetSoundSetting(std::shared_ptr<const SoundSetting> soundSetting) {
    _soundSetting = std::move(soundSetting);
  }
  [[nodiscard]] engine::AudioSource* GetAudioSource() const { return _audioSource.Get(); }

  // Before the first frame: becomes the player in use and persistent.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_audioSource); }

 private:
  void Play(ESound soundId);

  static inline engine::Handle<SoundController> _instance;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<const SoundSetting> _soundSetting;
};
