/*
 * Computes the quads and triangles of simple, sliced and filled images and appends them to the
 * caller's mesh. Target rectangles have y up while page rectangles have y down, so each builder
 * pairs the bottom of the target with the largest v. Partial radial fills go through a triangle
 * fan around the centre; the other shapes are made of axis-aligned quads. Nothing is kept between
 * calls.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

Rect PreserveAspectRect(const Rect& rect, Vector2 spriteSize, Vector2 pivot) {
  // Keeps both divisions below away from zero; an empty sprite or rectangle comes back unchanged.
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float spriteAspect = spriteSize.x / spriteSize.y;
  const float rectAspect = rect.width / rect.height;
  Rect r = rect;
  // A sprite wider in proportion than the rectangle keeps the full width and loses height,
  // otherwise the reverse. A 100x100 sprite in a 200x100 rectangle becomes 100 wide, and a pivot
  // of 0.5 moves it 50 to the right.
  if (spriteAspect > rectAspect) {
    r.height = rect.width / spriteAspect;
    r.y = rect.y + (rect.height - r.height) * pivot.y;
  } else {
    r.width = rect.height * spriteAspect;
    r.x = rect.x + (rect.width - r.width) * pivot.x;
  }
  return r;
}

void BuildSimple(Mesh& mesh, const Rect& rect, const Rect& uv, Color color) {
  if (rect.width == 0 || rect.height == 0) return;
  mesh.AddQuad(rect, uv, color);
}

void BuildSliced(Mesh& mesh, const Rect& rect, const Rect& uv, const Vector4Border& border, Color color) {
  float l = border.left, r = border.right, b = border.bottom, t = border.top;
  // Borders that don't fit shrink by one factor, so they meet without overlapping: 20 and 20 in a
  // width of 30 become 15 and 15, which leaves no middle column.
  if (l + r > rect.width && l + r > 0) {
    const float k = rect.width / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > rect.height && b + t > 0) {
    const float k = rect.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {rect.x, rect.x + l, rect.XMax() - r, rect.XMax()};
  const float ys[4] = {rect.y, rect.y + b, rect.YMax() - t, rect.YMax()};
  // The page is cut at the unshrunk borders, so a squeezed corner still shows all of its pixels.
  const float us[4] = {uv.x, uv.x + border.left, uv.XMax() - border.right, uv.XMax()};
  // Page rows run downwards: the bottom of the picture is the largest v.
  const float vs[4] = {uv.YMax(), uv.YMax() - border.bottom, uv.y + border.top, uv.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Columns or rows with no room, such as the middle after shrinking or a border of zero, add
      // no quad.
      if (cell.width <= 0 || cell.height <= 0) continue;
      const Rect cellUv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      mesh.AddQuad(cell, cellUv, color);
    }
  }
}

namespace {

// Gives a point of the rectangle its matching page position, by its fraction of the width and
// height; v is counted back from the bottom row because the page runs downwards.
MeshVertex At(const Rect& rect, const Rect& uv, Vector2 p, Color color) {
  const float fx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
  const float fy = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
  return {p, {uv.x + uv.width * fx, uv.YMax() - uv.height * fy}, color};
}

void BuildRadial(Mesh& mesh, const Rect& rect, const Rect& uv, int origin, float amount, bool clockwise,
                 Color color) {
  constexpr float Pi = std::numbers::pi_v<float>;
  const Vector2 c = rect.Center();
  const float hw = rect.width * 0.5f;
  const float hh = rect.height * 0.5f;
  static constexpr float StartAngles[4] = {-Pi / 2, 0, Pi / 2, Pi};  // bottom, right, top, left
  const float start = StartAngles[std::clamp(origin, 0, 3)];
  const float sweep = amount * 2 * Pi;
  // With y up, angles grow anticlockwise, so a clockwise sweep runs through falling angles.
  const float dir = clockwise ? -1.0f : 1.0f;
  // Break the sweep at the rectangle's corners so that every triangle ends on a single edge.
  std::vector<float> steps{0, sweep};
  const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                            std::atan2(-hh, hw)};
  for (float corner : corners) {
    float s = (corner - start) * dir;  // how far along the sweep this corner lies
    s = std::fmod(s, 2 * Pi);
    // The remainder keeps the sign of its operand, so negative ones are turned once round. In a
    // square, clockwise from the bottom, the top right corner gives -3/4 Pi, which becomes 5/4 Pi:
    // past the left and the top.
    if (s < 0) s += 2 * Pi;
    if (s > 0 && s < sweep) steps.push_back(s);
  }
  std::sort(steps.begin(), steps.end());
  auto edgePoint = [&](float s) {
    const float a = start + dir * s;
    const float cs = std::cos(a), sn = std::sin(a);
    // The ray leaves through whichever edge it reaches first, so the smaller distance wins. A ray
    // parallel to a pair of edges never meets them and gets a huge distance instead of a division
    // by almost zero.
    const float tx = std::abs(cs) > 1e-6f ? hw / std::abs(cs) : 1e30f;
    const float ty = std::abs(sn) > 1e-6f ? hh / std::abs(sn) : 1e30f;
    const float t = std::min(tx, ty);
    return Vector2{c.x + cs * t, c.y + sn * t};
  };
  const MeshVertex centre = At(rect, uv, c, color);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    if (steps[i + 1] - steps[i] <= 0) continue;
    mesh.AddTriangle(centre, At(rect, uv, edgePoint(steps[i]), color),
                     At(rect, uv, edgePoint(steps[i + 1]), color));
  }
}

}  // namespace

void BuildFilled(Mesh& mesh, const Rect& rect, const Rect& uv, FillMethod method, int origin, float amount,
                 bool clockwise, Color color) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0 || rect.width == 0 || rect.height == 0) return;
  // A full picture needs one quad whatever the method, so the code below sees only amounts
  // strictly between 0 and 1.
  if (amount >= 1) {
    mesh.AddQuad(rect, uv, color);
    return;
  }
  switch (method) {
    case FillMethod::Horizontal: {
      Rect r = rect;
      Rect u = uv;
      r.width = rect.width * amount;
      u.width = uv.width * amount;
      // The strip and its page part move together, so the picture is uncovered in place, not
      // squeezed. At 0.25 of a width of 100, a fill from the right covers 75 to 100.
      if (origin == static_cast<int>(OriginHorizontal::Right)) {
        r.x = rect.XMax() - r.width;
        u.x = uv.XMax() - u.width;
      }
      mesh.AddQuad(r, u, color);
      break;
    }
    case FillMethod::Vertical: {
      Rect r = rect;
      Rect u = uv;
      r.height = rect.height * amount;
      u.height = uv.height * amount;
      if (origin == static_cast<int>(OriginVertical::Top)) {
        r.y = rect.YMax() - r.height;  // the top strip of the picture: the first rows of the page
      } else {
        u.y = uv.YMax() - u.height;  // the bottom strip: the last rows
      }
      mesh.AddQuad(r, u, color);
      break;
    }
    case FillMethod::Radial360:
      BuildRadial(mesh, rect, uv, origin, amount, clockwise, color);
      break;
  }
}

float MeshArea(const Mesh& mesh) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector2 a = mesh.vertices[mesh.indices[i]].position;
    const Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vector2 c = mesh.vertices[mesh.indices[i + 2]].position;
    // Half the cross product of two sides; the absolute value makes the winding irrelevant, and
    // overlapping triangles count twice.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

}  // namespace engine
