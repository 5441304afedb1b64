/*
 * Lets a component reach its owner's transform and name, and passes its tasks to the runtime with
 * itself as their owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

RectTransform& Component::Transform() const {
  return _owner->Transform();
}

const std::string& Component::Name() const {
  return _owner->Name();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Without a live owner the flag is only stored, and no hooks are refreshed.
  if (_owner && !IsDestroyed()) _owner->RefreshHooks();
}

bool Component::IsActiveAndEnabled() const {
  // _owner is tested before the calls made through it.
  return _enabled && _owner && !IsDestroyed() && _owner->ActiveInHierarchy() && _owner->IsLive();
}

TaskId Component::StartTask(Task task) {
  return Runtime::AddTask(this, std::move(task));
}

void Component::StopTask(TaskId id) {
  Runtime::StopTask(id);
}

void Component::StopAllTasks() {
  Runtime::StopTasksOf(this);
}

}  // namespace engine
