#include "app/SceneQuery.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace app {
namespace {

engine::SceneObject* FindByName(const engine::SceneObject& object, std::string_view name) {
  for (const auto& child : object.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->Name() == name) return child.get();
    if (auto* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

engine::SceneObject* FindInScene(const engine::Scene* scene, std::string_view name) {
  if (!scene) return nullptr;
  for (const auto& root : scene->Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    if (root->Name() == name) return root.get();
    if (auto* found = FindByName(*root, name)) return found;
  }
  return nullptr;
}

void List(const engine::SceneObject& object, std::ostream& out) {
  if (!object.ActiveInHierarchy()) return;
  const engine::Rect r = CanvasRectOf(object);
  out << object.Path() << "  " << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height << '\n';
  for (const auto& child : object.Children()) List(*child, out);
}

}  // namespace

engine::SceneObject* FindShownObject(std::string_view nameOrPath) {
  if (engine::SceneObject* byPath = engine::SceneManager::Find(nameOrPath)) {
    if (byPath->ActiveInHierarchy()) return byPath;
  }
  if (auto* found = FindInScene(engine::SceneManager::Active(), nameOrPath)) return found;
  return FindInScene(&engine::SceneManager::Persistent(), nameOrPath);
}

engine::Rect CanvasRectOf(const engine::SceneObject& object) {
  // Canvas space has y up with the canvas's own rectangle around it; scripts count from its top-left corner.
  const engine::SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  const engine::Rect canvas = root->Transform().WorldRect();
  const engine::Rect r = object.Transform().WorldRect();
  return {r.x - canvas.x, canvas.YMax() - r.YMax(), r.width, r.height};
}

void WriteSceneListing(std::ostream& out) {
  if (const engine::Scene* active = engine::SceneManager::Active()) {
    for (const auto& root : active->Roots()) List(*root, out);
  }
  for (const auto& root : engine::SceneManager::Persistent().Roots()) List(*root, out);
}

}  // namespace app
