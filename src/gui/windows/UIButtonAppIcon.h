#pragma once
// One tile of the apps window: a picture, a caption, a drop shadow, and the day and night colours of its
// images. A tile with an app shows the app's own picture in its own colours; an empty tile shows the
// themed empty picture and takes no presses.
#include <memory>
#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "gui/widgets/IUIListGridElement.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/UISwitchDayImages.h"

class UIButtonAppIcon final : public engine::Cloneable<UIButtonAppIcon, UIButton>, public IUIListGridElement {
 public:
  // Scene-configured.
  engine::Handle<engine::Image> _image;
  engine::Handle<UISwitchDayImages> _switchDay;
  engine::Handle<engine::Shadow> _shadow;
  engine::Handle<engine::Text> _text;

  // Shows the picture at its natural size; without a picture the place stays empty.
  void SetImage(std::shared_ptr<engine::Sprite> buttonImage);
  void SetColor(engine::Color color);
  void SetText(const std::string& text);
  void ActiveShadow(bool active);
  // Off: the tile's images keep their own colours in both themes. Either way the current theme is applied.
  void ActiveSwitchDayNight(bool active);

  void Refresh() override {}
  void SetPosition(engine::Vector3 pos) override { UIButton::SetPosition(pos); }
  [[nodiscard]] engine::Vector3 GetPosition() const override { return UIButton::GetPosition(); }

  void RemapReferences(const engine::CloneMap& map) override;
};
