#pragma once
// The frame loop of the runtime: frame time, queued main-thread work, first-frame and per-frame hooks,
// stepped tasks, and the end-of-frame work (deferred destruction, scene changes). The platform calls
// BeginFrame, then delivers input, then Update, draws, and calls EndFrame; tests may call Frame.
#include <functional>
#include <memory>

#include "engine/scene/Task.h"

namespace engine {

class Component;
class SceneObject;

class Runtime final {
 public:
  static void BeginFrame(float deltaTime);
  static void Update();
  static void EndFrame();
  // One whole frame without drawing.
  static void Frame(float deltaTime);
  // Steps `count` frames of `deltaTime` each.
  static void Frames(int count, float deltaTime = 1.0f / 60.0f);
  [[nodiscard]] static bool InFrame();
  // Runs now the Start hooks that the next Update would run for `root` and its active descendants (those
  // active, enabled and not started yet, in the order Update runs them), so that a screen can be laid out as
  // its first frame will be before that frame comes; the Start hooks of pieces those hooks add run as well.
  static void StartNow(SceneObject& root);

  // Runs when the next frame begins, on the main thread. Safe to call from any thread.
  static void PostToMainThread(std::function<void()> work);
  // Called (on the posting thread) whenever work is posted, so that a platform waiting for events wakes up.
  static void SetWakeHandler(std::function<void()> wake);
  // Frame time until the runtime has work of its own: 0 while work is queued or a task looks at every frame,
  // else the nearest end of a task's wait (a very large number with no task at all). A platform may wait that
  // long for events before the next frame when nothing on screen moves.
  [[nodiscard]] static float SecondsUntilWork();

  // Destroys every scene, task and queued item, resets the clock (tests).
  static void Reset();

 private:
  friend class Component;
  friend class SceneObject;
  static TaskId AddTask(Component* owner, Task task);
  static void StopTask(TaskId id);
  static void StopTasksOf(const Component* owner);
  static void QueueDestroy(SceneObject* object);
  static void QueueDestroy(Component* component);
  // Keeps the memory of something destroyed at once until the frame ends, so that the frame's own lists of
  // objects never point at freed memory.
  static void Bury(std::unique_ptr<SceneObject> object);
  static void Bury(std::unique_ptr<Component> component);
};

}  // namespace engine
