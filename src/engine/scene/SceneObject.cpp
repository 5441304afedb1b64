/*
 * Keeps a tree of owned nodes and fires component hooks as that tree changes. Code that changes
 * activity or puts a node under a parent first settles _activeInHierarchy down the subtree, then
 * calls RefreshHooks, which reads it; moves to root level go through Scene::AddRoot. Removing an
 * object runs its hooks, marks its tree destroyed, detaches it and hands ownership to Runtime, in
 * that order. Hooks can change the tree in mid-walk, so loops that call them go by index and set
 * the state flags before each call.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Log.h"

namespace engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children and components go first, while this object still exists for anything they look at.
  _children.clear();
  _components.clear();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = object.get();
  if (parent) {
    object->_parent = parent;
    parent->_children.push_back(std::move(object));
    raw->UpdateActiveInHierarchy();
    raw->RefreshHooks();
  } else {
    SceneManager::Active()->AddRoot(std::move(object));
  }
  return raw;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
  return std::make_unique<SceneObject>(std::move(name));
}

// Copies this node, then its components, then its children, adding each old and new pair to the
// map. References are left for RemapTree to fix afterwards, because a component can refer to a
// node that is copied later in the walk. Destroyed parts are left out, and a pending destroy is
// not carried over.
std::unique_ptr<SceneObject> SceneObject::CloneTree(CloneMap& map) const {
  auto copy = std::make_unique<SceneObject>(_name);
  copy->_activeSelf = _activeSelf;
  copy->_transform.CopyFrom(_transform);
  map.Add(this, copy.get());
  for (const auto& c : _components) {
    if (c->IsDestroyed()) continue;
    std::unique_ptr<Component> cc = c->Clone();
    if (!cc) {
      Log::Error("A component of " + Path() + " cannot be copied; the copy goes without it");
      continue;
    }
    cc->_owner = copy.get();
    map.Add(c.get(), cc.get());
    copy->_components.push_back(std::move(cc));
  }
  for (const auto& child : _children) {
    if (child->IsDestroyed()) continue;
    auto childCopy = child->CloneTree(map);
    childCopy->_parent = copy.get();
    copy->_children.push_back(std::move(childCopy));
  }
  return copy;
}

namespace {
void RemapTree(SceneObject& object, const CloneMap& map) {
  for (const auto& c : object.Components()) c->RemapReferences(map);
  for (const auto& child : object.Children()) RemapTree(*child, map);
}
}  // namespace

SceneObject* SceneObject::Instantiate(const SceneObject& model, SceneObject* parent) {
  CloneMap map;
  auto copy = model.CloneTree(map);
  // Remapping comes before the copy joins a live tree, since joining may run Awake and OnEnable,
  // which must see references to the copies.
  RemapTree(*copy, map);
  SceneObject* raw = copy.get();
  if (parent) {
    copy->_parent = parent;
    parent->_children.push_back(std::move(copy));
    raw->UpdateActiveInHierarchy();
    raw->RefreshHooks();
  } else {
    SceneManager::Active()->AddRoot(std::move(copy));
  }
  return raw;
}

// The pending flag makes a repeated call a no-op, so the object is queued once. It keeps its place
// in the tree for now.
void SceneObject::Destroy(SceneObject* object) {
  if (!object || object->IsDestroyed() || object->_pendingDestroy) return;
  object->_pendingDestroy = true;
  Runtime::QueueDestroy(object);
}

void SceneObject::DestroyImmediate(SceneObject* object) {
  if (!object || object->IsDestroyed()) return;
  const bool live = object->IsLive();
  if (live) object->RunDestroyHooks();
  // Its own hooks may have destroyed it already.
  if (object->IsDestroyed()) return;
  object->ReleaseTree();
  std::unique_ptr<SceneObject> owned = object->Detach();
  if (owned) Runtime::Bury(std::move(owned));
}

// Disables a node before its children but destroys it after them: for a parent P with a child K
// the calls are P OnDisable, K OnDisable, K OnDestroy, P OnDestroy. A component that is not
// enabled or not awoken skips the matching hook.
void SceneObject::RunDestroyHooks() {
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_enabledState && !c->IsDestroyed()) {
      c->_enabledState = false;
      c->OnDisable();
    }
  }
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RunDestroyHooks();
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_awoken && !c->IsDestroyed()) {
      c->_awoken = false;
      c->OnDestroy();
    }
  }
}

// Removes nothing from the tree: it stops the components' tasks and marks the subtree destroyed,
// so that later IsDestroyed checks, such as those in Find and RefreshHooks, pass over it.
void SceneObject::ReleaseTree() {
  for (auto& c : _components) {
    Runtime::StopTasksOf(c.get());
    c->MarkDestroyed();
  }
  for (auto& child : _children) child->ReleaseTree();
  MarkDestroyed();
}

// Hands ownership to the caller, who must store it or the subtree is deleted. Null means that
// nothing held the object, as with the root of a detached model. Activity flags stay as they were,
// for the caller to refresh.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return owned;
  }
  if (_scene) return _scene->TakeRoot(this);
  return nullptr;
}

std::string SceneObject::Path() const {
  if (_parent) return _parent->Path() + "/" + _name;
  return _name;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  UpdateActiveInHierarchy();
  RefreshHooks();
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->_parent) o = o->_parent;
  return *o;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  // A null parent is not enough to call the object a scene root: a detached model has none either,
  // and it goes on to be refused when Detach returns null.
  if (parent == _parent && (parent || _scene)) return;
  for (SceneObject* p = parent; p; p = p->_parent) {
    if (p == this) {
      Log::Error("Cannot put " + Path() + " under its own descendant " + parent->Path());
      return;
    }
  }
  // Position and scene are read while the object is still in its old place, since OwnerScene
  // climbs the parent chain that Detach cuts.
  const Vector2 world = _transform.WorldPosition();
  Scene* scene = OwnerScene();
  std::unique_ptr<SceneObject> owned = Detach();
  if (!owned) {
    Log::Error("Cannot move " + _name + ": it belongs to no parent or scene");
    return;
  }
  if (parent) {
    _parent = parent;
    parent->_children.push_back(std::move(owned));
    UpdateActiveInHierarchy();
    RefreshHooks();
  } else {
    (scene ? scene : SceneManager::Active())->AddRoot(std::move(owned));
  }
  if (keepWorldPosition) _transform.SetWorldPosition(world);
}

std::size_t SceneObject::SiblingIndex() const {
  if (_parent) {
    const auto& s = _parent->_children;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i].get() == this) return i;
    }
  } else if (_scene) {
    const auto& s = _scene->Roots();
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i].get() == this) return i;
    }
  }
  return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
  auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
  if (!list) return;
  const std::size_t from = SiblingIndex();
  // The list holds this object, so its size is at least 1 and the subtraction cannot wrap. The
  // index is the final place: moving A in [A, B, C] to 2 erases it to give [B, C], then inserts at
  // 2 for [B, C, A].
  index = std::min(index, list->size() - 1);
  if (from == index) return;
  auto owned = std::move((*list)[from]);
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void SceneObject::SetAsLastSibling() {
  SetSiblingIndex(SIZE_MAX);
}

// Takes the first live child for each name and does not back up to try another of the same name.
// "Panel/Button" splits at 5 into "Panel" and then "Button"; an empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : current->_children) {
      if (child->_name == part && !child->IsDestroyed()) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

// Searches a child's whole subtree before its next sibling, so a deep match under an early child
// wins over a shallow one later.
SceneObject* SceneObject::FindDeep(std::string_view name) const {
  for (const auto& child : _children) {
    if (child->_name == name && !child->IsDestroyed()) return child.get();
    if (SceneObject* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

Scene* SceneObject::OwnerScene() const {
  const SceneObject* o = this;
  while (o->_parent) o = o->_parent;
  return o->_scene;
}

bool SceneObject::IsLive() const {
  const Scene* s = OwnerScene();
  return s && s->IsLive();
}

void SceneObject::MarkPersistent() {
  SceneObject& root = Root();
  Scene& persistent = SceneManager::Persistent();
  if (root._scene == &persistent) return;
  if (!root._scene) {
    Log::Error("Only objects in a scene can be made persistent: " + root._name);
    return;
  }
  persistent.AddRoot(root._scene->TakeRoot(&root));
}

// When the object is live and active, Awake and OnEnable run before this returns, so a component
// must be ready for them when it is passed in.
Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_owner = this;
  _components.push_back(std::move(component));
  RefreshHooks();
  return raw;
}

void SceneObject::DestroyComponent(Component* component) {
  if (component && component->_owner == this && !component->IsDestroyed()) Runtime::QueueDestroy(component);
}

void SceneObject::DestroyComponentImmediate(Component* component) {
  if (!component || component->_owner != this || component->IsDestroyed()) return;
  if (component->_enabledState) {
    component->_enabledState = false;
    component->OnDisable();
  }
  if (component->_awoken) {
    component->_awoken = false;
    component->OnDestroy();
  }
  Runtime::StopTasksOf(component);
  // Looked up only now, because the hooks may have changed the list or removed this component
  // already.
  auto it = std::find_if(_components.begin(), _components.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it == _components.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  _components.erase(it);
  owned->MarkDestroyed();
  Runtime::Bury(std::move(owned));
}

void SceneObject::UpdateActiveInHierarchy() {
  // A child reads its parent's flag, so this node is settled before the walk goes down. A child
  // with _activeSelf true under a hidden parent gets true && false, which is false.
  const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  _activeInHierarchy = active;
  for (auto& child : _children) child->UpdateActiveInHierarchy();
}

// Awake runs on the first activation only, while OnEnable and OnDisable follow _enabledState.
// Calling this again when nothing has changed runs no hook.
void SceneObject::RefreshHooks() {
  if (IsDestroyed()) return;
  const bool run = _activeInHierarchy && IsLive();
  // Index loops: hooks may add components and children while we walk.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->IsDestroyed()) continue;
    if (run) {
      if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
      }
      // Awake may have hidden the object or destroyed the component, so both are checked again
      // before OnEnable.
      if (c->_enabled && !c->_enabledState && _activeInHierarchy && !c->IsDestroyed()) {
        c->_enabledState = true;
        c->OnEnable();
      }
    } else if (c->_enabledState) {
      c->_enabledState = false;
      c->OnDisable();
    }
    if (run && !c->_enabled && c->_enabledState) {
      c->_enabledState = false;
      c->OnDisable();
    }
  }
  for (std::size_t i = 0; i < _children.size(); ++i) {
    SceneObject* child = _children[i].get();
    // A hidden child stays hidden: only its disable hooks can be due.
    if (run && !child->_activeSelf) continue;
    child->RefreshHooks();
  }
}

}  // namespace engine
