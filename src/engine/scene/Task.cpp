/*
 * Runs a chain of steps as a small state machine. The builder methods append steps, and Resume
 * walks on from _index until a step suspends. _waiting tells whether the current wait has begun,
 * and _remaining or _framesLeft holds what is left of it, which SecondsUntilResume reports for
 * timed waits.
 */
#include "engine/scene/Task.h"

#include <algorithm>
#include <limits>

namespace engine {

Task& Task::Then(std::function<void()> step) {
  _steps.push_back({Kind::Call, std::move(step), {}, 0, 0});
  return *this;
}

Task& Task::Wait(float seconds) {
  _steps.push_back({Kind::Wait, {}, {}, seconds, 0});
  return *this;
}

Task& Task::WaitFrames(int frames) {
  _steps.push_back({Kind::Frames, {}, {}, 0, frames < 1 ? 1 : frames});
  return *this;
}

Task& Task::WaitUntil(std::function<bool()> done) {
  _steps.push_back({Kind::Until, {}, std::move(done), 0, 0});
  return *this;
}

Task& Task::Every(float seconds, std::function<bool()> body) {
  _steps.push_back({Kind::Every, {}, std::move(body), seconds, 0});
  return *this;
}

// With Wait(1), Resume(0) starts the wait, Resume(0.6) leaves 0.4 and Resume(0.5) leaves -0.1, so
// the next step runs. The overshoot is dropped: a wait that follows starts from its full length.
bool Task::Resume(float elapsed) {
  bool fresh = true;  // whether this call has not yet consumed `elapsed`
  while (_index < _steps.size()) {
    Step& step = _steps[_index];
    switch (step.kind) {
      case Kind::Call:
        ++_index;
        if (step.call) step.call();
        break;
      case Kind::Wait:
      case Kind::Every:
        if (!_waiting) {
          _waiting = true;
          _remaining = step.seconds;
          return false;  // never resume in the frame that reached the wait
        }
        if (fresh) {
          _remaining -= elapsed;
          fresh = false;
        }
        if (_remaining > 0) return false;
        _waiting = false;
        if (step.kind == Kind::Every) {
          // The body first runs after one full interval, not at once. False or an empty body ends
          // the step.
          if (step.predicate && step.predicate()) {
            _waiting = true;
            _remaining = step.seconds;
            return false;
          }
        }
        ++_index;
        break;
      case Kind::Frames:
        if (!_waiting) {
          _waiting = true;
          _framesLeft = step.frames;
          return false;
        }
        if (fresh) {
          --_framesLeft;
          fresh = false;
        }
        if (_framesLeft > 0) return false;
        _waiting = false;
        ++_index;
        break;
      case Kind::Until:
        // An empty condition counts as met, so the task moves on.
        if (step.predicate && !step.predicate()) return false;
        ++_index;
        break;
    }
  }
  return true;
}

float Task::SecondsUntilResume() const {
  if (Finished()) return std::numeric_limits<float>::max();
  const Kind kind = _steps[_index].kind;
  if ((kind == Kind::Wait || kind == Kind::Every) && _waiting) return std::max(0.0f, _remaining);
  return 0;
}

}  // namespace engine
