#pragma once
// Base of every behaviour attached to a scene object. The object owns its components; lifecycle hooks have
// empty defaults and each says when the runtime calls it. Derive through Cloneable<> so templates can be
// copied.
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Task.h"

namespace engine {

class SceneObject;
class RectTransform;

// Maps the objects and components of a cloned subtree to their copies, so that references inside the subtree
// can be pointed at the copies.
class CloneMap {
 public:
  void Add(const Object* from, Object* to) { _map[from] = to; }
  [[nodiscard]] Object* Find(const Object* from) const {
    auto it = _map.find(from);
    return it == _map.end() ? nullptr : it->second;
  }
  template <class T>
  void Remap(Handle<T>& handle) const {
    T* live = handle.Get();
    if (!live) return;
    if (Object* copy = Find(AsObject(live))) handle = Handle<T>(dynamic_cast<T*>(copy));
  }
  template <class T>
  void Remap(std::vector<Handle<T>>& handles) const {
    for (auto& h : handles) Remap(h);
  }

 private:
  template <class T>
  static const Object* AsObject(const T* t) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return t;
    } else {
      return dynamic_cast<const Object*>(t);
    }
  }
  std::unordered_map<const Object*, Object*> _map;
};

class Component : public Object {
 public:
  Component() = default;
  // A copy belongs to no object yet and has run no hook; only the enabled flag carries over.
  Component(const Component& other) : Object(other), _enabled(other._enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  [[nodiscard]] SceneObject& Owner() const { return *_owner; }
  [[nodiscard]] RectTransform& Transform() const;
  [[nodiscard]] const std::string& Name() const;

  [[nodiscard]] bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, and its object is active in the hierarchy of a live scene.
  [[nodiscard]] bool IsActiveAndEnabled() const;
  [[nodiscard]] bool HasStarted() const { return _started; }

  // Starts a stepped task owned by this component: it runs up to its first wait at once, resumes on later
  // frames, and ends when the component is destroyed or its object is deactivated.
  TaskId StartTask(Task task);
  void StopTask(TaskId id);
  void StopAllTasks();

  // A copy of this component for a cloned object; components that cannot be copied return null.
  [[nodiscard]] virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a subtree is cloned: point references into the original subtree at the copies.
  virtual void RemapReferences(const CloneMap& map) {}

  // Once, when the component first exists in a live scene while its object is active (after a scene has
  // been built, or at once when added to an active object of a live scene).
  virtual void Awake() {}
  // After Awake, and every time the component becomes enabled and active again.
  virtual void OnEnable() {}
  // Once, before the first Update, in the first frame in which the component is active and enabled.
  virtual void Start() {}
  // Every frame while active and enabled.
  virtual void Update() {}
  // When it stops being enabled and active (disabled, object hidden, or about to be destroyed).
  virtual void OnDisable() {}
  // When destroyed, if Awake has run.
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Runtime;
  SceneObject* _owner = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _enabledState = false;
  bool _started = false;
};

// Gives a component a Clone() that copy-constructs the most derived type.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  [[nodiscard]] std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// `component` as a T, or null: what dynamic_cast says, remembered for each dynamic type. dynamic_cast
// compares type names all along a failed search, and the drawing walk asks every component of every shown
// object for its graphic, shadow, canvas and mask each frame. For a T that static_cast reaches from
// Component (a class derived from it without a virtual base).
template <class T>
[[nodiscard]] T* ComponentAs(Component* component) {
  thread_local std::unordered_map<const std::type_info*, bool> castable;
  const std::type_info* type = &typeid(*component);
  auto it = castable.find(type);
  if (it == castable.end()) it = castable.emplace(type, dynamic_cast<T*>(component) != nullptr).first;
  return it->second ? static_cast<T*>(component) : nullptr;
}

}  // namespace engine
