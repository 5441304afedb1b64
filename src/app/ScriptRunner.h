#pragma once
// Plays script steps frame by frame around the program's frame function: BeforeFrame runs the steps that
// take no frame and queues input for the coming frame; AfterFrame counts the frames and frame time that
// waiting steps consume. What the steps act on (pointer, keys, screenshots, the scene) goes through a host,
// so the timing of every step can be tested without a window.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "app/Script.h"

namespace app {

class IScriptHost {
 public:
  virtual ~IScriptHost() = default;
  // Pointer press and release at a canvas point (reference canvas, origin top-left, y down), delivered in
  // the coming frame.
  virtual void PointerDown(engine::Vector2 canvasPoint) = 0;
  virtual void PointerUp(engine::Vector2 canvasPoint) = 0;
  virtual void PressKey(engine::Key key) = 0;
  // Centre of the first shown object with this name or path, in the same canvas units; none if not shown.
  [[nodiscard]] virtual std::optional<engine::Vector2> FindShownObject(const std::string& nameOrPath) = 0;
  // Frames drawn so far; a screenshot needs one.
  [[nodiscard]] virtual long FramesDrawn() const = 0;
  virtual bool Screenshot(const std::string& path) = 0;
  virtual void Dump() = 0;
  virtual void Quit() = 0;
  // Makes the screen's safe area leave this room (reference canvas units) along each edge.
  virtual void SetSafeArea(const engine::Insets& room) {}
};

class ScriptRunner final {
 public:
  // `source` names the script in messages ("steps.txt", "standard input").
  ScriptRunner(IScriptHost& host, std::string source);

  void Add(ScriptStep step);
  // No more steps will be added; once the queued ones are done the script is finished.
  void CloseInput() { _inputClosed = true; }

  // Before a frame: runs steps until one needs the coming frame.
  void BeforeFrame();
  // After a frame: counts it, with its frame time, for the step waiting on it.
  void AfterFrame(float deltaTime);

  [[nodiscard]] bool Finished() const { return _inputClosed && _steps.empty() && !_current; }
  [[nodiscard]] std::size_t Pending() const { return _steps.size() + (_current ? 1 : 0); }
  [[nodiscard]] const std::string& Source() const { return _source; }

 private:
  // Does the current step's work for the coming frame; returns true when the step is over and needs no frame.
  bool Begin();

  IScriptHost& _host;
  std::string _source;
  std::deque<ScriptStep> _steps;
  std::optional<ScriptStep> _current;
  int _phase = 0;        // Tap/TapOn: 0 press to do, 1 release to do, 2 done after this frame
  int _framesLeft = 0;   // Frames, Key, Tap
  double _timeLeft = 0;  // Wait
  bool _quit = false;
  bool _inputClosed = false;
};

}  // namespace app
