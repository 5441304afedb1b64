#pragma once
// A node of a scene: a name, an active flag, a placement, ordered components and ordered children. It owns
// its components and children; its parent (or its scene, for a root) owns it. Structural changes that destroy
// things take effect at the end of the frame unless the Immediate form is used.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name = "SceneObject");
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // A new object under `parent`, or a new root of the active scene when `parent` is null.
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  // A model outside every scene (a template held by its owner); it runs no hooks.
  static std::unique_ptr<SceneObject> CreateDetached(std::string name);
  // Deep copy of `model` and its subtree, components included, with references inside the subtree pointing
  // at the copies. The copy goes under `parent` (keeping its local placement), or becomes a root of the
  // active scene when `parent` is null.
  static SceneObject* Instantiate(const SceneObject& model, SceneObject* parent = nullptr);
  // Destroys at the end of the current frame.
  static void Destroy(SceneObject* object);
  // Destroys now: hooks run and the object leaves the hierarchy at once.
  static void DestroyImmediate(SceneObject* object);

  [[nodiscard]] const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // Slash-separated names from the root, e.g. "Canvas/MainWindow/Play".
  [[nodiscard]] std::string Path() const;

  [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
  [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  [[nodiscard]] bool IsPendingDestroy() const { return _pendingDestroy; }

  [[nodiscard]] SceneObject* Parent() const { return _parent; }
  [[nodiscard]] SceneObject& Root();
  // Moves the object under `parent` (null: a root of the scene it is in). With `keepWorldPosition` the canvas
  // placement is kept, otherwise the local placement.
  void SetParent(SceneObject* parent, bool keepWorldPosition = false);
  [[nodiscard]] std::size_t ChildCount() const { return _children.size(); }
  [[nodiscard]] SceneObject* Child(std::size_t index) const { return _children.at(index).get(); }
  [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
  [[nodiscard]] std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  // A descendant by slash-separated relative path ("Panel/Button"), or null.
  [[nodiscard]] SceneObject* Find(std::string_view path) const;
  // The first descendant (depth first) with this name, or null.
  [[nodiscard]] SceneObject* FindDeep(std::string_view name) const;

  [[nodiscard]] RectTransform& Transform() { return _transform; }
  [[nodiscard]] const RectTransform& Transform() const { return _transform; }

  // The scene that holds this object's root, or null for a detached model.
  [[nodiscard]] Scene* OwnerScene() const;
  // True when the object is in a scene whose hooks run.
  [[nodiscard]] bool IsLive() const;
  // Moves this object's root into the persistent scene, which survives scene changes.
  void MarkPersistent();

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : _components) {
      if constexpr (requires(Component * p) { static_cast<T*>(p); }) {
        if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroyed()) return t;
      } else {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
      }
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }
  // On this object first, then depth first among its descendants (active ones only, unless asked).
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children) {
      if (!includeInactive && !child->_activeSelf) continue;
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // On this object first, then its ancestors.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Removes a component at the end of the frame, or at once.
  void DestroyComponent(Component* component);
  void DestroyComponentImmediate(Component* component);

 private:
  friend class Component;
  friend class Scene;
  friend class Runtime;
  friend class SceneManager;

  Component* Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    for (const auto& child : _children) {
      if (includeInactive || child->_activeSelf) child->CollectInChildren(found, includeInactive);
    }
  }
  std::unique_ptr<SceneObject> CloneTree(CloneMap& map) const;
  std::unique_ptr<SceneObject> Detach();
  void UpdateActiveInHierarchy();
  // Runs Awake/OnEnable (or OnDisable) where the activation state changed.
  void RefreshHooks();
  void RunDestroyHooks();
  void ReleaseTree();

  std::string _name;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _pendingDestroy = false;
  SceneObject* _parent = nullptr;
  Scene* _scene = nullptr;  // set on roots only
  RectTransform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<SceneObject>> _children;
};

}  // namespace engine
