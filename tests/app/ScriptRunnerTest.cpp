// The timing of script steps around frames: which frame a press, release or key lands in, how waits count
// frame time, and what instant steps do, against a host that records the calls.
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/sys/Log.h"
#include "engine/sys/Time.h"

namespace {

using app::ScriptRunner;
using engine::Vector2;

// Records every host call with the number of the frame it was made before.
class FakeHost : public app::IScriptHost {
 public:
  std::vector<std::string> calls;
  std::map<std::string, Vector2> shown;
  long frame = 0;  // frames drawn
  bool quit = false;

  void PointerDown(Vector2 p) override { Record("down " + Point(p)); }
  void PointerUp(Vector2 p) override { Record("up " + Point(p)); }
  void PressKey(engine::Key key) override { Record("key " + std::to_string(static_cast<int>(key))); }
  std::optional<Vector2> FindShownObject(const std::string& name) override {
    auto it = shown.find(name);
    if (it == shown.end()) return std::nullopt;
    return it->second;
  }
  long FramesDrawn() const override { return frame; }
  bool Screenshot(const std::string& path) override {
    Record("shot " + path);
    return true;
  }
  void Dump() override { Record("dump"); }
  void Quit() override {
    quit = true;
    Record("quit");
  }

 private:
  static std::string Point(Vector2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
  void Record(const std::string& what) { calls.push_back(std::to_string(frame) + ": " + what); }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::Clear(); }

  void Load(const char* text) {
    auto script = app::ParseScript(text);
    ASSERT_FALSE(script.Error) << script.Error->Reason;
    for (auto& s : script.Steps) runner.Add(s);
    runner.CloseInput();
  }
  // Runs frames as the program does, until the script is finished (or a limit is hit); returns frames run.
  int RunToEnd(float dt = 1.0f / 60.0f, int limit = 10000) {
    int frames = 0;
    while (!runner.Finished() && frames < limit) {
      runner.BeforeFrame();
      if (runner.Finished()) break;
      ++host.frame;
      ++frames;
      runner.AfterFrame(dt);
    }
    return frames;
  }

  FakeHost host;
  ScriptRunner runner{host, "test.txt"};
};

TEST_F(ScriptRunnerTest, TapPressesBeforeOneFrameAndReleasesBeforeTheNext) {
  Load("tap 100 200\ntap 5 6");
  EXPECT_EQ(RunToEnd(), 4);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"0: down 100,200", "1: up 100,200", "2: down 5,6", "3: up 5,6"}));
}

TEST_F(ScriptRunnerTest, TapOnUsesTheCentreOfTheShownObject) {
  host.shown["Play"] = {540, 1200};
  Load("tapon Play");
  RunToEnd();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"0: down 540,1200", "1: up 540,1200"}));
}

TEST_F(ScriptRunnerTest, TapOnAMissingObjectWritesAnErrorAndGoesOn) {
  Load("tapon Nowhere\ndump");
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"0: dump"}));
  EXPECT_TRUE(engine::Log::Contains("test.txt line 1: no shown object named \"Nowhere\""));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

TEST_F(ScriptRunnerTest, KeyLandsInOneFrame) {
  Load("key Escape\nkey 1\ndump");
  EXPECT_EQ(RunToEnd(), 2);
  EXPECT_EQ(host.calls[0], "0: key " + std::to_string(int(engine::Key::Escape)));
  EXPECT_EQ(host.calls[1], "1: key " + std::to_string(int(engine::Key::Digit1)));
  EXPECT_EQ(host.calls[2], "2: dump");
}

TEST_F(ScriptRunnerTest, WaitCountsFrameTime) {
  struct Case {
    const char* script;
    float dt;
    int frames;
  };
  const Case cases[] = {
      {"wait 1", 1.0f / 60.0f, 60}, {"wait 0.5", 0.1f, 5}, {"wait 0.55", 0.1f, 6},
      {"wait 0", 0.1f, 0},          {"frames 3", 0.5f, 3}, {"frames 0\nwait 0.2", 0.1f, 2},
  };
  for (const Case& c : cases) {
    FakeHost h;
    ScriptRunner r{h, "t"};
    for (auto& s : app::ParseScript(c.script).Steps) r.Add(s);
    r.CloseInput();
    int frames = 0;
    while (!r.Finished() && frames < 1000) {
      r.BeforeFrame();
      if (r.Finished()) break;
      ++frames;
      r.AfterFrame(c.dt);
    }
    EXPECT_EQ(frames, c.frames) << c.script << " at " << c.dt;
  }
}

// A step under way counts frames or their time: each frame counts as one that read the clock, so that a
// still screen in a window keeps the frames coming at the loop's pace (a wait would otherwise be given a
// frame a second) and their time is the clock's.
TEST_F(ScriptRunnerTest, AStepUnderWayCountsAsReadingTheClock) {
  FakeHost h;
  ScriptRunner r{h, "t"};
  for (auto& s : app::ParseScript("wait 0.05").Steps) r.Add(s);
  r.CloseInput();
  std::vector<bool> read;
  for (int frame = 0; frame < 6; ++frame) {
    engine::Runtime::BeginFrame(1.0f / 60);
    r.BeforeFrame();
    r.AfterFrame(1.0f / 60);
    read.push_back(engine::Time::ReadThisFrame());
    engine::Runtime::EndFrame();
  }
  // Three frames of the wait (a sixtieth each, to the wait's tolerance), then nothing under way.
  EXPECT_EQ(read, (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(ScriptRunnerTest, InstantStepsRunBeforeTheNextFrame) {
  Load("frames 2\necho hello there\ndump\nshot a.png\nframes 1");
  EXPECT_EQ(RunToEnd(), 3);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"2: dump", "2: shot a.png"}));
  EXPECT_TRUE(engine::Log::Contains("hello there"));
}

TEST_F(ScriptRunnerTest, ShotBeforeAnyFrameWaitsForTheFirstFrame) {
  Load("shot first.png");
  EXPECT_EQ(RunToEnd(), 1);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"1: shot first.png"}));
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndIgnoresLaterSteps) {
  runner.Add(app::ParseScriptLine("quit", 1).Step.value());
  runner.Add(app::ParseScriptLine("dump", 2).Step.value());
  runner.BeforeFrame();
  runner.Add(app::ParseScriptLine("dump", 3).Step.value());
  runner.BeforeFrame();
  EXPECT_TRUE(host.quit);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"0: quit"}));
  EXPECT_EQ(runner.Pending(), 0u);
}

TEST_F(ScriptRunnerTest, StepsArrivingLaterRunAndTheScriptEndsOnlyWhenInputCloses) {
  runner.BeforeFrame();
  runner.AfterFrame(0.1f);
  EXPECT_FALSE(runner.Finished()) << "standard input may still send steps";
  runner.Add(app::ParseScriptLine("dump", 1).Step.value());
  runner.BeforeFrame();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"0: dump"}));
  EXPECT_FALSE(runner.Finished());
  runner.CloseInput();
  EXPECT_TRUE(runner.Finished());
}

}  // namespace
