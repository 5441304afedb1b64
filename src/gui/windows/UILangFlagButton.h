#pragma once
// One flag of the settings window's language grid: a flag picture standing for a language. The chosen
// language's flag is drawn white (in its own colours), the others greyed; every flag stays tappable.
#include <memory>

#include "content/Language.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "gui/widgets/UIButton.h"

class UILangFlagButton final : public engine::Cloneable<UILangFlagButton, UIButton> {
 public:
  // Scene-configured: the flag picture, and an optional mark shown under the chosen flag (a grey flag alone
  // is easy to miss on a small screen).
  engine::Handle<engine::Image> _flagImage;
  engine::Handle<engine::SceneObject> _chosenMark;

  void Setup(std::shared_ptr<engine::Sprite> flagImage, Language lang);
  // Marks the flag as chosen (white) or not (grey). Unlike UIButton::ActiveButton it only recolours: the
  // button keeps taking taps.
  void ActiveButton(bool active);
  [[nodiscard]] bool IsChosen() const { return _chosen; }
  [[nodiscard]] Language GetLanguage() const { return _language; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  Language _language = Language::English;
  bool _chosen = false;
};
