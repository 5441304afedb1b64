#pragma once
// A scene: an ordered list of root objects. Scenes are built by registered builder functions and replaced by
// SceneManager::Load at the end of a frame; objects marked persistent live in a scene of their own that is
// never replaced.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Scene final {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& Name() const { return _name; }
  // A scene is live once built: its objects get their hooks and frames.
  [[nodiscard]] bool IsLive() const { return _live; }

  SceneObject* CreateRoot(std::string name);
  SceneObject* AddRoot(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);
  [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
  // By path from a root ("Canvas/Main/Play"), or null.
  [[nodiscard]] SceneObject* Find(std::string_view path) const;

 private:
  friend class SceneManager;
  friend class SceneObject;
  void GoLive();
  std::string _name;
  bool _live = false;
  std::vector<std::unique_ptr<SceneObject>> _roots;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager final {
 public:
  static void Register(std::string name, SceneBuilder builder);
  [[nodiscard]] static bool IsRegistered(std::string_view name);
  // Replaces the active scene with a freshly built one at the end of the current frame.
  static void Load(std::string name);
  // Builds and enters a scene now (for the first scene, and for tests).
  static void LoadNow(const std::string& name);
  // Applies a requested scene change; the runtime calls this at the end of each frame.
  static void ApplyPending();
  [[nodiscard]] static bool HasPending();

  // The scene being played; null before the first load.
  [[nodiscard]] static Scene* Active();
  [[nodiscard]] static std::string ActiveName();
  // The scene of persistent objects; always live.
  [[nodiscard]] static Scene& Persistent();
  // Finds a shown object by path in the active scene, then in the persistent one.
  [[nodiscard]] static SceneObject* Find(std::string_view path);

  // Tears every scene down and forgets the builders (tests).
  static void Reset();
  static void ClearBuilders();
};

}  // namespace engine
