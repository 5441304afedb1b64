#include "app/ScriptRunner.h"

#include "engine/sys/Log.h"
#include "engine/sys/Time.h"

namespace app {
namespace {

// Frame times summed as floats miss a round total by a hair ("wait 1" at 1/60 s a frame); within this they
// count as reached.
constexpr double TimeTolerance = 1e-4;

}  // namespace

ScriptRunner::ScriptRunner(IScriptHost& host, std::string source) : _host(host), _source(std::move(source)) {}

void ScriptRunner::Add(ScriptStep step) {
  // Nothing runs after quit, and lines that arrive after it are ignored.
  if (_quit) return;
  _steps.push_back(std::move(step));
}

void ScriptRunner::BeforeFrame() {
  while (true) {
    if (!_current) {
      if (_steps.empty() || _quit) return;
      _current = std::move(_steps.front());
      _steps.pop_front();
      _phase = 0;
      _framesLeft = 0;
      _timeLeft = 0;
      if (Begin()) {
        _current.reset();
        continue;
      }
      return;
    }
    // A tap releases in the frame after its press.
    if ((_current->Kind == EStepKind::Tap || _current->Kind == EStepKind::TapOn) && _phase == 1) {
      _host.PointerUp(_current->Point);
      _phase = 2;
    }
    return;
  }
}

bool ScriptRunner::Begin() {
  ScriptStep& step = *_current;
  switch (step.Kind) {
    case EStepKind::TapOn: {
      auto centre = _host.FindShownObject(step.Text);
      if (!centre) {
        engine::Log::Error(_source + " line " + std::to_string(step.Line) + ": no shown object named \"" +
                           step.Text + "\"");
        return true;
      }
      step.Point = *centre;
      [[fallthrough]];
    }
    case EStepKind::Tap:
      _host.PointerDown(step.Point);
      _phase = 1;
      return false;
    case EStepKind::Key:
      _host.PressKey(step.KeyValue);
      _framesLeft = 1;
      return false;
    case EStepKind::Wait:
      _timeLeft = step.Seconds;
      return _timeLeft <= TimeTolerance;
    case EStepKind::Frames:
      _framesLeft = step.FrameCount;
      return _framesLeft <= 0;
    case EStepKind::Shot:
      // The shot shows the last drawn frame; before the first one, wait for it.
      if (_host.FramesDrawn() == 0) return false;
      _host.Screenshot(step.Text);
      return true;
    case EStepKind::Dump:
      _host.Dump();
      return true;
    case EStepKind::Echo:
      engine::Log::Info(step.Text);
      return true;
    case EStepKind::SafeArea:
      _host.SetSafeArea(step.Room);
      return true;
    case EStepKind::Quit:
      _host.Quit();
      _quit = true;
      _steps.clear();
      return true;
  }
  return true;
}

void ScriptRunner::AfterFrame(float deltaTime) {
  if (!_current) return;
  // A step under way counts frames or frame time: the frames must keep coming at the frame loop's pace, a
  // still screen or not, and their time must be the clock's.
  engine::Time::MarkCounting();
  bool done = false;
  switch (_current->Kind) {
    case EStepKind::Tap:
    case EStepKind::TapOn:
      done = _phase == 2;
      break;
    case EStepKind::Key:
    case EStepKind::Frames:
      done = --_framesLeft <= 0;
      break;
    case EStepKind::Wait:
      _timeLeft -= deltaTime;
      done = _timeLeft <= TimeTolerance;
      break;
    case EStepKind::Shot:
      // Now a frame is drawn: take the shot before the next one.
      _host.Screenshot(_current->Text);
      done = true;
      break;
    default:
      done = true;
      break;
  }
  if (done) _current.reset();
}

}  // namespace app
