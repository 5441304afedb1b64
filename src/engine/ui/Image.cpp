/*
 * Turns an image's settings into a mesh. The sprite supplies the texture page and the source
 * rectangle in page pixels, the transform supplies the target rectangle, and the builders of
 * ImageGeometry add the triangles. The default pointer test of every graphic is defined here too.
 */
#include "engine/ui/Image.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {

bool Graphic::HitTest(Vector2 worldPoint) const {
  return Transform().ContainsWorldPoint(worldPoint);
}

void Image::SetNativeSize() {
  if (!Sprite) return;
  Transform().SetSize(Sprite->Size());
}

void Image::PopulateMesh(Mesh& mesh, const DrawInfo& info) {
  const Rect rect = Transform().GetRect();
  Rect uv{};
  if (Sprite) {
    const RectInt p = Sprite->PixelRect();
    uv = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.width),
          static_cast<float>(p.height)};
    mesh.texture = Sprite->Page().get();
  }
  // A sliced image fills the whole rectangle even when PreserveAspect is set, as its borders
  // already keep the corners in shape.
  const bool keepAspect = PreserveAspect && Sprite && Type != ImageType::Sliced;
  const Rect drawRect = keepAspect ? PreserveAspectRect(rect, Sprite->Size(), Transform().Pivot) : rect;
  switch (Type) {
    case ImageType::Sliced:
      // Without a sprite or a border there is nothing to slice.
      if (Sprite && Sprite->HasBorder()) {
        BuildSliced(mesh, drawRect, uv, Sprite->Border(), Color);
      } else {
        BuildSimple(mesh, drawRect, uv, Color);
      }
      break;
    case ImageType::Filled:
      BuildFilled(mesh, drawRect, uv, FillMethod, FillOrigin, FillAmount, FillClockwise, Color);
      break;
    case ImageType::Simple:
      BuildSimple(mesh, drawRect, uv, Color);
      break;
  }
}

}  // namespace engine
