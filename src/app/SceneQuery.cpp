/*
 * Resolves a name or path to an object that is active all the way up its hierarchy. A path goes to
 * SceneManager::Find and the result is filtered afterwards; a bare name walks the trees here.
 */
#include "app/SceneQuery.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace app {
namespace {

engine::SceneObject* FindByName(const engine::SceneObject& object, std::string_view name) {
  for (const auto& child : object.Children()) {
    // A hidden child is skipped with its whole subtree, since nothing below it can be active in
    // the hierarchy.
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

}  // namespace

engine::SceneObject* FindShownObject(std::string_view nameOrPath) {
  // A bare name is also the path of a root, which the depth-first search by name meets first anyway.
  if (nameOrPath.find('/') != std::string_view::npos) {
    engine::SceneObject* byPath = engine::SceneManager::Find(nameOrPath);
    // A hidden object at the path gives null; no search by name follows.
    return byPath && byPath->ActiveInHierarchy() ? byPath : nullptr;
  }
  if (auto* found = FindInScene(engine::SceneManager::Active(), nameOrPath)) return found;
  return FindInScene(&engine::SceneManager::Persistent(), nameOrPath);
}

}  // namespace app
