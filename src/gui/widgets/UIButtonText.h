#pragma once
// A button whose label is an interface text: set before its first frame in the current language, and set
// again within a frame whenever the language changes (one integer compare a frame otherwise).
#include <string>

#include "gui/widgets/UIButton.h"

class UIButtonText final : public engine::Cloneable<UIButtonText, UIButton> {
 public:
  // Scene-configured: the key of the label in the text table.
  std::string _langKey;

  void Start() override;
  void Update() override;

 private:
  void ApplyText();

  int _shownLanguage = -1;
};
