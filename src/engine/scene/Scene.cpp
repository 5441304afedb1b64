#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/scene/Runtime.h"
#include "engine/sys/Log.h"

namespace engine {

Scene::~Scene() {
  if (_live) {
    for (std::size_t i = 0; i < _roots.size(); ++i) {
      if (!_roots[i]->IsDestroyed()) _roots[i]->RunDestroyHooks();
    }
  }
  for (auto& root : _roots) {
    if (!root->IsDestroyed()) root->ReleaseTree();
  }
  _roots.clear();
}

SceneObject* Scene::CreateRoot(std::string name) {
  return AddRoot(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
  SceneObject* raw = object.get();
  raw->_parent = nullptr;
  raw->_scene = this;
  _roots.push_back(std::move(object));
  raw->UpdateActiveInHierarchy();
  raw->RefreshHooks();
  return raw;
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* object) {
  auto it = std::find_if(_roots.begin(), _roots.end(), [object](const auto& r) { return r.get() == object; });
  if (it == _roots.end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  _roots.erase(it);
  owned->_scene = nullptr;
  return owned;
}

SceneObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : _roots) {
    if (root->Name() != head || root->IsDestroyed()) continue;
    if (slash == std::string_view::npos) return root.get();
    if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::GoLive() {
  _live = true;
  // An Awake may move roots to the persistent scene or destroy them, which shifts the list under a running
  // index: walk the roots as they were built, and skip those that have left this scene since. Roots made by
  // an Awake got their hooks when they were added to the live scene.
  std::vector<SceneObject*> built;
  built.reserve(_roots.size());
  for (const auto& root : _roots) built.push_back(root.get());
  for (SceneObject* root : built) {
    const bool here =
        std::any_of(_roots.begin(), _roots.end(), [root](const auto& r) { return r.get() == root; });
    if (!here || root->IsDestroyed()) continue;
    root->UpdateActiveInHierarchy();
    root->RefreshHooks();
  }
}

namespace {

struct SceneState {
  std::map<std::string, SceneBuilder, std::less<>> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::optional<std::string> pending;
};

SceneState& State() {
  static SceneState state;
  return state;
}

}  // namespace

void SceneManager::Register(std::string name, SceneBuilder builder) {
  State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
  return State().builders.contains(name);
}

void SceneManager::Load(std::string name) {
  State().pending = std::move(name);
}

bool SceneManager::HasPending() {
  return State().pending.has_value();
}

void SceneManager::LoadNow(const std::string& name) {
  SceneState& s = State();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) {
    Log::Error("Scene " + name + " is not registered");
    return;
  }
  SceneBuilder builder = it->second;  // a builder may register scenes itself
  // The old scene goes first, so that the new one starts from a clean slate.
  s.active.reset();
  s.active = std::make_unique<Scene>(name);
  builder(*s.active);
  s.active->GoLive();
}

void SceneManager::ApplyPending() {
  SceneState& s = State();
  while (s.pending) {
    std::string name = std::move(*s.pending);
    s.pending.reset();
    LoadNow(name);
  }
}

Scene* SceneManager::Active() {
  SceneState& s = State();
  if (!s.active) {
    // Objects made before any scene was loaded (tests, early boot) get a live scene of their own.
    s.active = std::make_unique<Scene>("");
    s.active->_live = true;
  }
  return s.active.get();
}

std::string SceneManager::ActiveName() {
  return State().active ? State().active->Name() : std::string();
}

Scene& SceneManager::Persistent() {
  SceneState& s = State();
  if (!s.persistent) {
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    s.persistent->_live = true;
  }
  return *s.persistent;
}

SceneObject* SceneManager::Find(std::string_view path) {
  if (State().active) {
    if (SceneObject* o = State().active->Find(path)) return o;
  }
  if (State().persistent) return State().persistent->Find(path);
  return nullptr;
}

void SceneManager::Reset() {
  SceneState& s = State();
  s.pending.reset();
  s.active.reset();
  s.persistent.reset();
}

void SceneManager::ClearBuilders() {
  State().builders.clear();
}

}  // namespace engine
