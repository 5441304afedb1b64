#pragma once
// Laying out and rendering a Text: the cached picture of the text at its drawn pixel size, and the quad that
// shows it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

struct TextStyle {
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 40;
  bool bold = false;
  float lineSpacing = 1;
  bool operator==(const TextStyle&) const = default;
};

// What a text was last rendered from, and the result.
struct TextCache {
  // The key.
  std::string text;
  TextStyle style;
  float pixelsPerUnit = 0;
  Vector2 boxPixels;
  int fontGeneration = -1;
  bool valid = false;
  // The result: white text on a transparent page (tinted when drawn), its placement in pixels relative to the
  // box's top-left corner, and its size in canvas units.
  std::shared_ptr<TexturePage> page;
  Vector2 offsetPixels;
  Vector2 sizePixels;
  Vector2 renderedSize;
  float renderedFontSize = 0;
  std::uint64_t generation = 0;
};

// Renders `text` into `cache` unless the cache already holds it, then adds the quad that shows it to `mesh`.
void BuildTextMesh(TextCache& cache, const std::string& text, const TextStyle& style, const Rect& box,
                   Color color, const DrawInfo& info, Mesh& mesh);

// The pixel size a best-fit text takes in a box `boxPixels` large (its style's MinSize to MaxSize, in canvas
// units): the largest that fits, or the smallest when none does. Texts search it the quick way: a few sizes
// laid out around a guess from the largest; halving the whole range lays out more sizes to the same answer.
enum class BestFitWay { Quick, Halving };
[[nodiscard]] int BestFitPixelSize(const std::string& text, const TextStyle& style, float pixelsPerUnit,
                                   Vector2 boxPixels, BestFitWay way = BestFitWay::Quick);

// The lines `text` wraps into at `pixelSize` in a box `maxWidthPixels` wide, as a Text lays them out.
[[nodiscard]] std::vector<std::string> WrapTextLines(const std::string& text, int pixelSize, bool bold,
                                                     float maxWidthPixels);

}  // namespace engine
