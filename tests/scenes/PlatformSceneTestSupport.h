#pragma once
// The real main scene run by the platform headless, as the program runs it: whole frames (update, drawing,
// and the pictures asked to be prepared worked off), and taps whose press and release each get a frame.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneQuery.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SceneDump.h"

// Composites baked and pictures uploaded by the renderer (so far, or between two readings).
struct Made {
  int composites = 0;
  int uploads = 0;

  Made operator-(const Made& before) const {
    return {composites - before.composites, uploads - before.uploads};
  }
};

inline Made MadeSoFar() {
  const engine::RenderStats stats = engine::Platform::LastFrameStats();
  return {stats.compositesMade, stats.textureUploads};
}

// `Base` is the scene's fixture (MainSceneTest or one built on it); the platform comes up after it and goes
// before it.
template <class Base>
class OnPlatform : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Platform::Init(Options(), error)) << error;
  }
  // Headless and silent, at the default size unless a fixture asks for another.
  [[nodiscard]] virtual engine::PlatformOptions Options() const {
    engine::PlatformOptions options;
    options.headless = true;
    options.audio = false;
    return options;
  }
  void TearDown() override {
    engine::Platform::Shutdown();
    Base::TearDown();
  }
  // `n` whole frames through the platform.
  static void Run(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Platform::PumpEvents();
      engine::Platform::Frame(1.0f / 60);
    }
  }
  // A press and a release on the shown object, a platform frame each.
  static void TapRun(const std::string& name) {
    engine::SceneObject* object = app::FindShownObject(name);
    ASSERT_NE(object, nullptr) << name;
    const engine::Vector2 centre = engine::ReferenceRectOf(*object).Center();
    engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
    Run(1);
    engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
    Run(1);
  }
  // For a run's fixture (GameRunTest): answers the question on screen, right or wrong, and lets the moment
  // after the answer pass.
  static void AnswerRun(bool right) {
    const int index = right ? Base::RightAnswer() : Base::WrongAnswer();
    ASSERT_GE(index, 0) << "no wrong answer left";
    TapRun(Base::Answer(index));
    for (int i = 0; i < 300 && Base::Game()->GameLogic().InFeedback(); ++i) Run(1);
    ASSERT_FALSE(Base::Game()->GameLogic().InFeedback()) << "the feedback moment never ended";
  }
};
