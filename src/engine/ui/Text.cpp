/*
 * Gathers the label's public settings into a TextStyle and has BuildTextMesh fill the mesh, using
 * a cache that each label owns by itself. The size and generation getters read that cache, so
 * after SetText they describe the previous layout until PopulateMesh runs again.
 */
#include "engine/ui/Text.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/TextRender.h"

namespace engine {

Text::Text() : _cache(std::make_unique<TextCache>()) {}
// A copy renders afresh for its own object.
Text::Text(const Text& other)
    : Cloneable<Text, Graphic>(other),
      FontSize(other.FontSize),
      Alignment(other.Alignment),
      Wrap(other.Wrap),
      BestFit(other.BestFit),
      MinSize(other.MinSize),
      MaxSize(other.MaxSize),
      Bold(other.Bold),
      LineSpacing(other.LineSpacing),
      _text(other._text),
      _cache(std::make_unique<TextCache>()) {}
// Defined here because the header only forward-declares TextCache, and unique_ptr needs the full
// type to delete it.
Text::~Text() = default;

void Text::SetText(std::string text) {
  _text = std::move(text);
}

Vector2 Text::RenderedSize() const {
  return _cache->renderedSize;
}
float Text::RenderedFontSize() const {
  return _cache->renderedFontSize;
}
std::uint64_t Text::RenderGeneration() const {
  return _cache->generation;
}

void Text::PopulateMesh(Mesh& mesh, const DrawInfo& info) {
  // A new layout setting must be copied here and in the copy constructor.
  TextStyle style;
  style.fontSize = FontSize;
  style.alignment = Alignment;
  style.wrap = Wrap;
  style.bestFit = BestFit;
  style.minSize = MinSize;
  style.maxSize = MaxSize;
  style.bold = Bold;
  style.lineSpacing = LineSpacing;
  BuildTextMesh(*_cache, _text, style, Transform().GetRect(), Color, info, mesh);
}

}  // namespace engine
