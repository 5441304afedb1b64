#pragma once
// A sprite (or plain colour when there is none) drawn into the object's rectangle: stretched, sliced by the
// sprite's borders (corners keep their size, edges and centre stretch), or partly filled.
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Values of Image::FillOrigin for each fill method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Cloneable<Image, Graphic> {
 public:
  std::shared_ptr<engine::Sprite> Sprite;
  ImageType Type = ImageType::Simple;
  engine::FillMethod FillMethod = engine::FillMethod::Radial360;
  // Where the fill starts: OriginHorizontal, OriginVertical or Origin360 as an integer.
  int FillOrigin = 0;
  // 0 shows nothing, 1 the whole picture.
  float FillAmount = 1;
  bool FillClockwise = true;
  // Simple and filled images keep the sprite's aspect ratio inside the rectangle.
  bool PreserveAspect = false;

  // Sizes the rectangle to the sprite's own size (one pixel, one canvas unit). Nothing without a sprite.
  void SetNativeSize();

  void PopulateMesh(Mesh& mesh, const DrawInfo& info) override;
};

}  // namespace engine
