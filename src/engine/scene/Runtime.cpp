#include "engine/scene/Runtime.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Time.h"

namespace engine {
namespace {

struct RunningTask {
  TaskId id;
  Component* owner;
  std::shared_ptr<LifeToken> ownerToken;
  Task task;
  std::uint64_t startFrame;
  bool done = false;
};

struct RuntimeState {
  bool inFrame = false;
  TaskId nextTask = 1;
  std::vector<RunningTask> tasks;
  std::vector<Handle<SceneObject>> destroyObjects;
  std::vector<Handle<Component>> destroyComponents;
  std::vector<std::unique_ptr<SceneObject>> buriedObjects;
  std::vector<std::unique_ptr<Component>> buriedComponents;
  std::vector<Component*> snapshot;
  std::mutex queueMutex;
  std::vector<std::function<void()>> queue;
  std::function<void()> wake;  // set by the platform before frames run; read under queueMutex
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

void Collect(SceneObject& object, std::vector<Component*>& out) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  for (const auto& c : object.Components()) out.push_back(c.get());
  for (const auto& child : object.Children()) Collect(*child, out);
}

bool Runnable(const Component* c) {
  return !c->IsDestroyed() && c->Enabled() && c->Owner().ActiveInHierarchy();
}

}  // namespace

void Runtime::BeginFrame(float deltaTime) {
  RuntimeState& s = State();
  s.inFrame = true;
  Time::_deltaTime = deltaTime;
  Time::_time += deltaTime;
  ++Time::_frame;
  Time::_read = false;
  // Work posted from other threads, or during the last frame, runs now; what arrives from here on waits for
  // the next frame, so nothing runs twice and nothing is lost.
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(s.queueMutex);
    work.swap(s.queue);
  }
  for (auto& w : work) w();
}

void Runtime::StartNow(SceneObject& root) {
  std::vector<Component*> components;
  // Again while the Start hooks add pieces (a window cloning its rows from a model): theirs start too.
  for (bool started = true; started;) {
    started = false;
    components.clear();
    Collect(root, components);
    for (Component* c : components) {
      if (!c->_started && c->_awoken && Runnable(c)) {
        c->_started = true;
        started = true;
        c->Start();
      }
    }
  }
}

void Runtime::Update() {
  RuntimeState& s = State();
  std::vector<Component*>& snapshot = s.snapshot;
  snapshot.clear();
  for (const auto& root : SceneManager::Persistent().Roots()) Collect(*root, snapshot);
  if (Scene* active = SceneManager::Active()) {
    for (const auto& root : active->Roots()) Collect(*root, snapshot);
  }
  // Destroyed things stay in memory until the frame ends, so the snapshot's pointers stay valid.
  for (Component* c : snapshot) {
    if (!c->_started && c->_awoken && Runnable(c)) {
      c->_started = true;
      c->Start();
    }
  }
  for (Component* c : snapshot) {
    if (c->_started && Runnable(c)) c->Update();
  }

  // The runtime's own look at the clock is no count of its own: its tasks say when they are due.
  const float dt = Time::_deltaTime;
  const std::uint64_t frame = Time::_frame;
  for (std::size_t i = 0; i < s.tasks.size(); ++i) {
    RunningTask& t = s.tasks[i];
    if (t.done) continue;
    if (!t.ownerToken->alive || !t.owner->Owner().ActiveInHierarchy()) {
      t.done = true;
      continue;
    }
    if (t.startFrame == frame) continue;
    // Resume may start new tasks and so move the vector: work on a moved-out copy.
    Task task = std::move(t.task);
    const bool finished = task.Resume(dt);
    RunningTask& again = s.tasks[i];
    again.task = std::move(task);
    if (finished) again.done = true;
  }
  std::erase_if(s.tasks, [](const RunningTask& t) { return t.done; });
}

void Runtime::EndFrame() {
  RuntimeState& s = State();
  // Destroy hooks may ask for more destruction; keep going until nothing is left.
  while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
    auto components = std::move(s.destroyComponents);
    s.destroyComponents.clear();
    for (auto& h : components) {
      if (Component* c = h.Get()) c->Owner().DestroyComponentImmediate(c);
    }
    auto objects = std::move(s.destroyObjects);
    s.destroyObjects.clear();
    for (auto& h : objects) {
      if (SceneObject* o = h.Get()) SceneObject::DestroyImmediate(o);
    }
  }
  SceneManager::ApplyPending();
  s.buriedComponents.clear();
  s.buriedObjects.clear();
  s.inFrame = false;
}

void Runtime::Frame(float deltaTime) {
  BeginFrame(deltaTime);
  Update();
  EndFrame();
}

void Runtime::Frames(int count, float deltaTime) {
  for (int i = 0; i < count; ++i) Frame(deltaTime);
}

bool Runtime::InFrame() {
  return State().inFrame;
}

void Runtime::PostToMainThread(std::function<void()> work) {
  RuntimeState& s = State();
  std::function<void()> wake;
  {
    std::lock_guard lock(s.queueMutex);
    s.queue.push_back(std::move(work));
    wake = s.wake;
  }
  if (wake) wake();
}

void Runtime::SetWakeHandler(std::function<void()> wake) {
  RuntimeState& s = State();
  std::lock_guard lock(s.queueMutex);
  s.wake = std::move(wake);
}

float Runtime::SecondsUntilWork() {
  RuntimeState& s = State();
  {
    std::lock_guard lock(s.queueMutex);
    if (!s.queue.empty()) return 0;
  }
  if (!s.destroyObjects.empty() || !s.destroyComponents.empty()) return 0;
  float soonest = std::numeric_limits<float>::max();
  for (const RunningTask& t : s.tasks) {
    if (!t.done) soonest = std::min(soonest, t.task.SecondsUntilResume());
  }
  return soonest;
}

TaskId Runtime::AddTask(Component* owner, Task task) {
  RuntimeState& s = State();
  const TaskId id = s.nextTask++;
  auto token = owner->Token();
  // The first steps run at once, up to the first wait.
  if (task.Resume(0) || !token->alive) return id;
  s.tasks.push_back({id, owner, token, std::move(task), Time::_frame, false});
  return id;
}

void Runtime::StopTask(TaskId id) {
  for (auto& t : State().tasks) {
    if (t.id == id) t.done = true;
  }
}

void Runtime::StopTasksOf(const Component* owner) {
  for (auto& t : State().tasks) {
    if (t.owner == owner) t.done = true;
  }
}

void Runtime::QueueDestroy(SceneObject* object) {
  State().destroyObjects.emplace_back(object);
}

void Runtime::QueueDestroy(Component* component) {
  State().destroyComponents.emplace_back(component);
}

void Runtime::Bury(std::unique_ptr<SceneObject> object) {
  RuntimeState& s = State();
  if (s.inFrame) {
    s.buriedObjects.push_back(std::move(object));
  } else {
    object.reset();
  }
}

void Runtime::Bury(std::unique_ptr<Component> component) {
  RuntimeState& s = State();
  if (s.inFrame) {
    s.buriedComponents.push_back(std::move(component));
  } else {
    component.reset();
  }
}

void Runtime::Reset() {
  RuntimeState& s = State();
  s.tasks.clear();
  s.destroyObjects.clear();
  s.destroyComponents.clear();
  SceneManager::Reset();
  s.buriedComponents.clear();
  s.buriedObjects.clear();
  {
    std::lock_guard lock(s.queueMutex);
    s.queue.clear();
  }
  s.inFrame = false;
  Time::_deltaTime = 0;
  Time::_time = 0;
  Time::_frame = 0;
  Time::_read = false;
}

}  // namespace engine
