#pragma once
// Shows the interface text of `Key` on the text label (or other text target) of its scene object, in the
// current language, and shows it again within a frame whenever the language changes. Hidden ones catch up
// when they are shown again.
#include <string>

#include "engine/scene/Component.h"

class Localized final : public engine::Cloneable<Localized> {
 public:
  // Scene-configured.
  std::string Key;
  bool IsUpper = false;

  // Shows the text of another key, at once.
  void SetKey(std::string key);

  // The language id last shown; -1 before the first text.
  [[nodiscard]] int ShownLanguage() const { return _curLang; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();

  int _curLang = -1;
};
