#pragma once
// A button whose label is an interface text, set once before its first frame in
// the language current then.
#include <string>

#include "gui/widgets/UIButton.h"

class UIButtonText final : public engine::Cloneable<UIButtonText, UIButton> {
 public:
  // Scene-configured: the key of the label in the text table.
  std::string _langKey;

  void Start() override;
};
