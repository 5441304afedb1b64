#pragma once
// The background behind every window: a plain colour layer, a back picture and a front picture, laid out from
// the record of the background id in force and from the height of the interface canvas, so that one set of
// pictures serves screens of every aspect ratio. It lays out again on a theme change; nothing per frame.
//
// Local positions count from the view's pivot; the pictures were drawn for a view whose rectangle is the
// canvas with its pivot at the top centre, a back picture hanging from its top centre and a front picture
// standing on its bottom centre (see tools/art/README.md).
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "gui/widgets/BackgroundDataModel.h"
#include "gui/widgets/ISwitcherDayOrNight.h"

class UINewBackground final : public engine::Cloneable<UINewBackground>, public ISwitcherDayOrNight {
 public:
  // Scene-configured.
  engine::Handle<engine::Image> ColorBackgroundImage;
  engine::Handle<engine::Image> BackgroundBackImage;
  engine::Handle<engine::Image> BackgroundFrontImage;
  // The id shown; one set in the scene is shown before the first frame.
  std::string IdBackground;
  // The interface canvas; without one the nearest canvas with a scaler above the view is measured.
  engine::Handle<engine::Canvas> _canvas;
  int _offsetBottomPosition = 920;

  // Shows background `id`; the two texts are not used. An id without a record leaves the layers as they are.
  void SetIdBackground(const std::string& id, const std::string& text1 = "", const std::string& text2 = "");
  // Asks for the pictures background `id` shows at this time of day (or by the theme `isDay` says) to be
  // decoded ahead of showing it, and to be drawn ahead as they will be laid out (composites baked): the
  // layers are laid out for `id` for the length of the call, then put back exactly as they were.
  void PrepareBackground(const std::string& id, std::optional<bool> isDay = {});
  void SwitchDayOrNight(bool isDay) override;

  // Measures the canvas (its height raised to at least 1600) and the offsets that follow from it.
  void CalculatePosition();
  // Lays the three layers out for the record in force and the theme.
  void InitBackground();

  [[nodiscard]] bool IsDay() const { return _isDay; }
  [[nodiscard]] engine::Vector2 CanvasSize() const { return _canvasSize; }
  [[nodiscard]] float BackgroundSize() const { return _backgroundSize; }
  [[nodiscard]] float OffsetBackground() const { return _offsetBackground; }
  [[nodiscard]] const BackgroundDataModel* Record() const {
    return _backgroundDataModel ? &*_backgroundDataModel : nullptr;
  }

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // Shows `name` from "Sprites/Background/" on `image` in white, or hides the image for an empty name.
  // Returns whether the image is shown.
  bool ShowPicture(engine::Image& image, const std::string& name);

  engine::Vector2 _canvasSize{};
  // A copy, so the view never points into a service that might be replaced.
  std::optional<BackgroundDataModel> _backgroundDataModel;
  bool _isDay = true;
  // Laid out for a window made ready ahead (PrepareBackground), whose pictures wait their turn.
  bool _preparing = false;
  float _backgroundSize = -1;
  float _offsetBackground = 0;
};
