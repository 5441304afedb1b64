#pragma once
// One entry of the sound settings: an effect and the clip that plays it.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "gui/widgets/ESound.h"

struct SoundModel {
  ESound SoundId = ESound::None;
  std::shared_ptr<engine::AudioClip> SoundClip;  // null when the clip's file is missing
  std::string ClipPath;                          // the resource path the clip was loaded from
};
