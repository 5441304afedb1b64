#pragma once
// A stepped task: a short chain of steps that suspends at waits and resumes on later frames. The first steps
// run when the task is started; a wait always resumes on a later frame, counted in frame time.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using TaskId = std::uint64_t;

class Task {
 public:
  Task& Then(std::function<void()> step);
  // Suspends for `seconds` of frame time; resumes on a later frame even for a zero wait.
  Task& Wait(float seconds);
  Task& WaitFrames(int frames);
  // Suspends until `done` returns true; checked at once and then once a frame.
  Task& WaitUntil(std::function<bool()> done);
  // Calls `body` every `seconds` of frame time for as long as it returns true.
  Task& Every(float seconds, std::function<bool()> body);

  // Runs steps until the next suspension. `elapsed` is the frame time since the last call (0 at the start).
  // Returns true when the task has finished.
  bool Resume(float elapsed);
  [[nodiscard]] bool Finished() const { return _index >= _steps.size(); }
  // Frame time until the task has something to do: the rest of a wait, 0 when it looks at every frame (a
  // frame count, a condition, a step not yet reached), a very large number once it has finished.
  [[nodiscard]] float SecondsUntilResume() const;

 private:
  enum class Kind { Call, Wait, Frames, Until, Every };
  struct Step {
    Kind kind;
    std::function<void()> call;
    std::function<bool()> predicate;
    float seconds = 0;
    int frames = 0;
  };
  std::vector<Step> _steps;
  std::size_t _index = 0;
  bool _waiting = false;
  float _remaining = 0;
  int _framesLeft = 0;
};

}  // namespace engine
