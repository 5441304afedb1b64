#pragma once
// The triangles of an image, as pure functions of its rectangle (local space, y up) and the sprite's
// rectangle on its texture page (pixels, y down).
#include "engine/Math.h"
#include "engine/gfx/Mesh.h"
#include "engine/ui/Image.h"

namespace engine {

// The largest rectangle of the sprite's aspect ratio inside `rect`, placed by `pivot` along the axis with
// room to spare (0.5 centres it).
[[nodiscard]] Rect PreserveAspectRect(const Rect& rect, Vector2 spriteSize, Vector2 pivot);

void BuildSimple(Mesh& mesh, const Rect& rect, const Rect& uv, Color color);

// Nine parts: the corners keep the border size (in canvas units, one sprite pixel each; shrunk in proportion
// when the rectangle is smaller than two borders), the edges stretch along one axis and the centre along
// both.
void BuildSliced(Mesh& mesh, const Rect& rect, const Rect& uv, const Vector4Border& border, Color color);

// The part `amount` (0..1) of the picture: a strip from one edge, or a sector swept around the centre
// starting from the edge named by `origin` (Origin360), clockwise or not.
void BuildFilled(Mesh& mesh, const Rect& rect, const Rect& uv, FillMethod method, int origin, float amount,
                 bool clockwise, Color color);

// The area of a mesh's triangles (for tests and checks).
[[nodiscard]] float MeshArea(const Mesh& mesh);

}  // namespace engine
