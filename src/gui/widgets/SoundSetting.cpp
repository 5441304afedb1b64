/*
 * Turns settings text into a list of effects with their clips and looks effects up in it. Load
 * hands the resource's text to FromJson, which throws on bad input; Load logs that and returns an
 * empty list, so its caller gets a usable object either way.
 */
#include "gui/widgets/SoundSetting.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/sys/Log.h"

const SoundModel* SoundSetting::GetSound(ESound soundId) const {
  // The pointer returned leads into Sounds, so it holds only until that vector changes.
  auto it = std::find_if(Sounds.begin(), Sounds.end(),
                         [soundId](const SoundModel& m) { return m.SoundId == soundId; });
  return it == Sounds.end() ? nullptr : &*it;
}

SoundSetting SoundSetting::FromJson(std::string_view text) {
  const engine::Json json = engine::Json::parse(text);
  SoundSetting setting;
  // A missing key throws here or below, and one bad entry discards the entries already read.
  for (const auto& entry : json.at("sounds")) {
    SoundModel model;
    // Checked before the conversion: a float or a huge number would not fit the enumeration's integer.
    const engine::Json& sound = entry.at("sound");
    // An unsigned value beyond the signed 64-bit range turns negative in get, so the lower bound
    // rejects it too.
    if (!sound.is_number_integer() || sound.get<std::int64_t>() < 0 || sound.get<std::int64_t>() > 1000) {
      throw std::invalid_argument("\"sound\" must be a whole number from 0 to 1000, not " + sound.dump());
    }
    model.SoundId = static_cast<ESound>(sound.get<std::int32_t>());
    model.ClipPath = entry.at("clip").get<std::string>();
    model.SoundClip = engine::AudioSource::LoadClip(model.ClipPath);
    setting.Sounds.push_back(std::move(model));
  }
  return setting;
}

std::shared_ptr<const SoundSetting> SoundSetting::Load(std::string_view resourcePath) {
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    engine::Log::Error("File := " + std::string(resourcePath) + " not found!");
    return std::make_shared<SoundSetting>();
  }
  try {
    return std::make_shared<SoundSetting>(FromJson(*text));
  } catch (const std::exception& e) {
    engine::Log::Error("Sound settings " + std::string(resourcePath) + " are malformed: " + e.what());
    return std::make_shared<SoundSetting>();
  }
}
