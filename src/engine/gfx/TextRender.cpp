/*
 * BuildTextMesh has an empty body: a call leaves cache and mesh unchanged.
 */
#include "engine/gfx/TextRender.h"

namespace engine {

void BuildTextMesh(TextCache& cache, const std::string& text, const TextStyle& style, const Rect& box, Color color,
                   const DrawInfo& info, Mesh& mesh) {}

}  // namespace engine
