#pragma once
// Triangles that a graphic hands to the renderer: positions in the graphic's local space (relative to its
// pivot, y up), texture coordinates in pixels of the texture page (y down from the top of the page), and a
// colour per vertex. A mesh draws from at most one texture page; with none it is filled with plain colour.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class TexturePage;

struct MeshVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct Mesh {
  TexturePage* texture = nullptr;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  void Clear() {
    texture = nullptr;
    vertices.clear();
    indices.clear();
  }
  // Two triangles covering `rect` (local space, y up) with the page pixels of `uv` (y down): the top of
  // `rect` shows the top of `uv`.
  void AddQuad(const Rect& rect, const Rect& uv, Color color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{rect.x, rect.y}, {uv.x, uv.YMax()}, color});
    vertices.push_back({{rect.x, rect.YMax()}, {uv.x, uv.y}, color});
    vertices.push_back({{rect.XMax(), rect.YMax()}, {uv.XMax(), uv.y}, color});
    vertices.push_back({{rect.XMax(), rect.y}, {uv.XMax(), uv.YMax()}, color});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
  }
  [[nodiscard]] bool Empty() const { return indices.empty(); }
};

// What a graphic may want to know about how it is drawn.
struct DrawInfo {
  // Screen pixels per local unit (the canvas scale times the object's own scale), for text rendered at the
  // size it is shown.
  float pixelsPerUnit = 1;
};

}  // namespace engine
