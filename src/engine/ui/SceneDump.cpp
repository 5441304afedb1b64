/*
 * Walks the scene trees depth first and writes a line for each active object, parents before their
 * children. DumpScene feeds the roots to DumpObject, which takes each rectangle from
 * ReferenceRectOf, so objects on differently scaled canvases are listed in one common space.
 */
#include "engine/ui/SceneDump.h"

#include <cmath>
#include <ostream>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Escapes quotes, backslashes and newlines so a label stays on its object's line; other bytes,
// UTF-8 included, pass through unchanged.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += ch;
    }
  }
  return out + "\"";
}

void DumpObject(std::ostream& out, const SceneObject& object) {
  // Returning here drops the whole subtree, not just this object.
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  const Rect r = ReferenceRectOf(object);
  // Each number is rounded by itself, so x plus width can miss the rounded right edge: x 0.4 and
  // width 10.4 print as 0 and 10, though the edge at 10.8 rounds to 11.
  out << object.Path() << ' ' << std::lround(r.x) << ' ' << std::lround(r.y) << ' ' << std::lround(r.width)
      << ' ' << std::lround(r.height);
  if (const Text* text = object.GetComponent<Text>(); text && text->Enabled())
    out << ' ' << Quote(text->GetText());
  out << '\n';
  for (const auto& child : object.Children()) DumpObject(out, *child);
}

}  // namespace

Rect ReferenceRectOf(const SceneObject& object) {
  const Rect world = object.Transform().WorldRect();
  const SceneObject& root = const_cast<SceneObject&>(object).Root();
  const Canvas* canvas = root.GetComponent<Canvas>();
  // Canvas space (y up) to window pixels to reference units (y down); without a canvas, the reference
  // canvas's own space.
  Vector2 topLeft{world.x, world.YMax()};
  Vector2 bottomRight{world.XMax(), world.y};
  if (canvas) {
    topLeft = Canvas::ScreenToReferencePoint(canvas->CanvasToScreen(topLeft));
    bottomRight = Canvas::ScreenToReferencePoint(canvas->CanvasToScreen(bottomRight));
  } else if (const Canvas* reference = Canvas::Reference()) {
    const float h = reference->Size().y;
    // With a reference height of 1000, a top edge at y 900 becomes 100.
    topLeft.y = h - topLeft.y;
    bottomRight.y = h - bottomRight.y;
  }
  return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

void DumpScene(std::ostream& out) {
  for (const auto& root : SceneManager::Persistent().Roots()) DumpObject(out, *root);
  if (Scene* active = SceneManager::Active()) {
    for (const auto& root : active->Roots()) DumpObject(out, *root);
  }
}

}  // namespace engine
