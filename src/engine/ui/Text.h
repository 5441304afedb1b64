#pragma once
// A text label drawn with the runtime's fonts (Noto Sans, falling back to Noto Sans CJK character by
// character). The text is laid out and rendered at the pixel size it is shown at and kept until the text, its
// size, its layout settings or its scale on screen change; a colour change only re-tints it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextCache;

class Text : public Cloneable<Text, Graphic> {
 public:
  Text();
  Text(const Text& other);
  ~Text() override;

  // UTF-8.
  void SetText(std::string text);
  [[nodiscard]] const std::string& GetText() const { return _text; }

  // Canvas units; with BestFit on, MinSize and MaxSize bound the size instead.
  float FontSize = 40;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  // Lines break at spaces (and between CJK characters) to fit the width; otherwise only at line breaks.
  bool Wrap = true;
  // Shrinks the text, down to MinSize, until it fits the rectangle; grows it up to MaxSize.
  bool BestFit = false;
  float MinSize = 10;
  float MaxSize = 40;
  bool Bold = false;
  // Multiple of the font's line height.
  float LineSpacing = 1;

  // Size (canvas units) the text took in its last layout, and the font size used (after best fit).
  [[nodiscard]] Vector2 RenderedSize() const;
  [[nodiscard]] float RenderedFontSize() const;
  // Counts the times the text was laid out and rendered again (for tests of the cache).
  [[nodiscard]] std::uint64_t RenderGeneration() const;

  void PopulateMesh(Mesh& mesh, const DrawInfo& info) override;

 private:
  std::string _text;
  std::unique_ptr<TextCache> _cache;
};

}  // namespace engine
