#pragma once
// Which clip plays which effect, read from the packed file "settings/sound_setting":
// {"sounds":[{"sound":1,"clip":"sounds/click"},...]}. Entries need not be in value order and values may be
// missing; a missing effect is silent.
#include <memory>
#include <string_view>
#include <vector>

#include "gui/widgets/SoundModel.h"

class SoundSetting {
 public:
  std::vector<SoundModel> Sounds;

  // The first entry for the effect, or null. Searched on every play: the list is a handful of entries.
  [[nodiscard]] const SoundModel* GetSound(ESound soundId) const;

  // The packed settings file with its clips loaded. A missing or malformed file gives an empty list (every
  // effect silent) and one error line.
  [[nodiscard]] static std::shared_ptr<const SoundSetting> Load(std::string_view resourcePath = DefaultPath);
  // Parses the text of a settings file and loads the clips; throws on malformed text.
  [[nodiscard]] static SoundSetting FromJson(std::string_view text);

  static constexpr std::string_view DefaultPath = "settings/sound_setting";
};
