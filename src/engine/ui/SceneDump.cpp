#include "engine/ui/SceneDump.h"

#include <cmath>
#include <ostream>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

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

void DumpObject(std::ostream& out, const SceneObject& object, const Canvas* canvas) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  if (const Canvas* own = object.GetComponent<Canvas>(); own && own->IsRootCanvas()) canvas = own;
  const Rect world = object.Transform().WorldRect();
  // Canvas space (y up) to window pixels to reference units (y down).
  Vector2 topLeft{world.x, world.YMax()};
  Vector2 bottomRight{world.XMax(), world.y};
  if (canvas) {
    topLeft = Canvas::ScreenToReferencePoint(canvas->CanvasToScreen(topLeft));
    bottomRight = Canvas::ScreenToReferencePoint(canvas->CanvasToScreen(bottomRight));
  }
  out << object.Path() << ' ' << std::lround(topLeft.x) << ' ' << std::lround(topLeft.y) << ' '
      << std::lround(bottomRight.x - topLeft.x) << ' ' << std::lround(bottomRight.y - topLeft.y);
  if (const Text* text = object.GetComponent<Text>(); text && text->Enabled()) out << ' ' << Quote(text->GetText());
  out << '\n';
  for (const auto& child : object.Children()) DumpObject(out, *child, canvas);
}

}  // namespace

void DumpScene(std::ostream& out) {
  for (const auto& root : SceneManager::Persistent().Roots()) DumpObject(out, *root, nullptr);
  if (Scene* active = SceneManager::Active()) {
    for (const auto& root : active->Roots()) DumpObject(out, *root, nullptr);
  }
}

}  // namespace engine
