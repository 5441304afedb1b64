// Random play on the real main scene, headless: from a fixed seed, taps (mostly on the buttons that are
// shown, as the scene's dump lists them, then on anything shown, sometimes anywhere), keys (Escape, Return, 1
// to 6) and waits of random frame times, through every window, with the test ad network failing its loads or
// its shows now and then. Some runs are played by a player who knows the flags and mostly taps the right
// answer, so that runs are won too. Every step checks what must always hold: exactly one window shown, the
// run's hearts, score and question count within their bounds, no error line but the game's own expected
// ones, and the save file a readable record. At the end it says how often each window was opened.
//
// ./test plays a bounded run. As long as wanted, from any seed:
//   FLAGQUIZ_MONKEY_FRAMES=200000 FLAGQUIZ_MONKEY_SEED=7 build/debug/flagquiz_tests --gtest_filter='Monkey*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../scenes/MainSceneTestSupport.h"
#include "core/FileUtils.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEvents.h"
#include "game/UIGameMenu.h"
#include "player/GameData.h"
#include "player/PlayerDataModel.h"
#include "quiz/InGameProgress.h"

namespace {

struct ShownRect {
  std::string path;
  float x = 0, y = 0, w = 0, h = 0;
};

// Every shown object with a rectangle, from the scene dump ("path x y w h [text]").
std::vector<ShownRect> ShownObjects() {
  std::ostringstream dump;
  engine::DumpScene(dump);
  std::vector<ShownRect> shown;
  std::istringstream lines(dump.str());
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    ShownRect s;
    if (fields >> s.path >> s.x >> s.y >> s.w >> s.h && s.w > 0 && s.h > 0) shown.push_back(s);
  }
  return shown;
}

// Whether the object at the path takes taps (a button, a slider).
bool Tappable(const std::string& path) {
  engine::SceneObject* object = engine::SceneManager::Find(path);
  if (!object) return false;
  for (const auto& c : object->Components()) {
    if (dynamic_cast<const engine::IPointerDownHandler*>(c.get())) return true;
  }
  return false;
}

long EnvNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// Error lines the game writes by design: the answers and results of runs, and the test ad network's
// failures when it is told to fail.
bool Expected(const std::string& line) {
  for (const char* prefix : {"answer := ", "Completed game := ", "Ad failed", "HandleRewardedAdFailedToShow",
                             "HandleAdFailedToLoad", "HandleRewardBasedVideoFailedToLoad"}) {
    if (line.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

class MonkeyTest : public MainSceneTest {
 protected:
  void Step(float dt) {
    engine::Input::BeginFrame();
    engine::Runtime::Frame(dt);
    ++_frames;
  }

  void CheckInvariants(const std::string& action) {
    int windows = 0;
    std::string which, shown;
    for (const ShownRect& s : ShownObjects()) {
      const std::string prefix = "Canvas/Windows/";
      if (s.path.rfind(prefix, 0) != 0) continue;
      const std::string rest = s.path.substr(prefix.size());
      if (rest.find('/') == std::string::npos && rest.size() > 6 &&
          rest.compare(rest.size() - 6, 6, "Window") == 0) {
        ++windows;
        which += rest + " ";
        shown = rest;
      }
    }
    ASSERT_EQ(windows, 1) << "after " << action << " at frame " << _frames << ": " << which;
    if (shown != _window) {
      ++_opened[shown];
      // A new run: now and then played by someone who knows the flags.
      if (shown == "GameWindow" && _window != "GameLoseWindow") _expert = _coin(_random) < 0.5f;
      _window = shown;
    }

    for (const auto& root : engine::SceneManager::Active()->Roots()) {
      auto* hud = root->GetComponentInChildren<UIGameMenu>(true);
      const InGameProgress* progress = hud ? hud->GetData() : nullptr;
      if (!progress) continue;
      ASSERT_GE(progress->CurHearts, 0) << action;
      ASSERT_LE(progress->CurHearts, progress->MaxHearts) << action;
      ASSERT_GE(progress->CurQuestion, 0) << action;
      ASSERT_LE(progress->CurQuestion, progress->MaxQuestion) << action;
      ASSERT_GE(progress->Scores, 0) << action;
    }

    const auto entries = engine::Log::Entries();
    for (; _logSeen < entries.size(); ++_logSeen) {
      const engine::LogEntry& e = entries[_logSeen];
      if (e.level == engine::LogLevel::Error) {
        ASSERT_TRUE(Expected(e.text)) << "unexpected error line after " << action << ": " << e.text;
        const std::string answer = "answer := ";
        if (e.text.rfind(answer, 0) == 0) _rightAnswer = "Answer" + e.text.substr(answer.size());
      }
    }
    if (entries.size() > 20000) {
      engine::Log::Clear();
      _logSeen = 0;
    }
  }

  void CheckSaveFile() {
    GameData* data = TheGame::GetComponent<GameData>();
    ASSERT_NE(data, nullptr);
    data->WaitForWrites();
    const auto text = FileUtils::LoadTextFromFile(data->FileName());
    ASSERT_TRUE(text.has_value()) << "an empty save file";
    if (text->empty()) return;  // nothing saved yet
    ASSERT_NO_THROW((void)PlayerDataModel::FromJson(*text)) << *text;
  }

  long _frames = 0;
  std::size_t _logSeen = 0;
  std::mt19937 _random;
  std::uniform_real_distribution<float> _coin{0.0f, 1.0f};
  std::string _window;                 // the window shown
  std::map<std::string, int> _opened;  // how often each window was opened
  bool _expert = false;                // this run is played by someone who knows the flags
  std::string _rightAnswer;            // the right answer's button of the question last asked
};

TEST_F(MonkeyTest, RandomPlayKeepsEveryInvariant) {
  const long budget = EnvNumber("FLAGQUIZ_MONKEY_FRAMES", 40000);
  const auto seed = static_cast<std::uint32_t>(EnvNumber("FLAGQUIZ_MONKEY_SEED", 16));
  _random.seed(seed);
  std::mt19937& random = _random;
  int opened = 0;
  engine::Application::SetUrlOpener([&opened](const std::string&) { ++opened; });
  Boot();
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const engine::Key keys[] = {engine::Key::Escape, engine::Key::Return, engine::Key::Digit1,
                              engine::Key::Digit2, engine::Key::Digit3, engine::Key::Digit4,
                              engine::Key::Digit5, engine::Key::Digit6};
  const engine::ads::AdFailure failures[] = {engine::ads::AdFailure::None, engine::ads::AdFailure::Load,
                                             engine::ads::AdFailure::Show};
  long steps = 0;
  while (_frames < budget) {
    ++steps;
    const float roll = unit(random);
    std::string action;
    engine::SceneObject* right = nullptr;
    if (_expert && _window == "GameWindow" && !_rightAnswer.empty() && unit(random) < 0.97f) {
      right = app::FindShownObject(_rightAnswer);
    }
    if (right) {
      // The player who knows the flags taps the right answer, and waits for the next question.
      const engine::Vector2 centre = engine::ReferenceRectOf(*right).Center();
      action = "tap on the right answer " + _rightAnswer;
      engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
      Step(1.0f / 60.0f);
      engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
      for (int i = 0; i < 30; ++i) Step(1.0f / 60.0f);
    } else if (roll < 0.55f) {
      // A tap on a shown button (or slider) most of the time, else on anything shown, somewhere inside it;
      // now and then anywhere on the canvas.
      engine::Vector2 point;
      const std::vector<ShownRect> shown = ShownObjects();
      std::vector<const ShownRect*> buttons;
      for (const ShownRect& s : shown) {
        if (Tappable(s.path)) buttons.push_back(&s);
      }
      const float pick = unit(random);
      if (!buttons.empty() && pick < 0.7f) {
        const ShownRect& s =
            *buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random)];
        point = {s.x + unit(random) * s.w, s.y + unit(random) * s.h};
        action = "tap on the button " + s.path;
      } else if (!shown.empty() && pick < 0.9f) {
        const ShownRect& s = shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(random)];
        point = {s.x + unit(random) * s.w, s.y + unit(random) * s.h};
        action = "tap on " + s.path;
      } else {
        point = {unit(random) * 1080.0f, unit(random) * 1920.0f};
        action = "tap anywhere";
      }
      engine::EventSystem::InjectPointerDown(point, 0, engine::PointerSpace::Canvas);
      Step(1.0f / 60.0f);
      engine::EventSystem::InjectPointerUp(point, 0, engine::PointerSpace::Canvas);
      Step(1.0f / 60.0f);
    } else if (roll < 0.75f) {
      const engine::Key key = keys[std::uniform_int_distribution<int>(0, 7)(random)];
      action = "key " + std::to_string(static_cast<int>(key));
      engine::Input::PressKey(key);
      Step(1.0f / 60.0f);
    } else if (roll < 0.77f) {
      const auto failure = failures[std::uniform_int_distribution<int>(0, 2)(random)];
      engine::ads::TestAdNetworkConfig config = engine::ads::TestAdNetwork::Config();
      config.Failure = failure;
      engine::ads::TestAdNetwork::SetConfig(config);
      action = std::string("ads fail ") + engine::ads::AdFailureName(failure);
    } else {
      // A wait: a few frames at 60 a second, or a long stretch of big frames (a timed run's clock, the
      // rewarded video, the save's delay).
      const bool longWait = unit(random) < 0.2f;
      const int frames = std::uniform_int_distribution<int>(1, longWait ? 400 : 30)(random);
      const float dt = longWait ? 0.1f : 1.0f / 60.0f;
      for (int i = 0; i < frames; ++i) Step(dt);
      action = "wait " + std::to_string(frames) + " frames";
    }
    CheckInvariants(action);
    if (HasFatalFailure()) return;
    if (steps % 200 == 0) {
      CheckSaveFile();
      if (HasFatalFailure()) return;
    }
  }
  CheckSaveFile();
  std::string windows;
  for (const auto& [name, times] : _opened) windows += " " + name + " " + std::to_string(times);
  std::cout << "monkey: seed " << seed << ", " << _frames << " frames, " << steps << " steps, " << opened
            << " links opened, windows opened:" << windows << "\n";
  // A monkey that never reaches a window proves nothing about it.
  for (const char* window : {"MainWindow", "SelectModeWindow", "GameWindow", "GameLoseWindow",
                             "GameWinWindow", "SettingsWindow", "HelpWindow", "AppWindow"}) {
    EXPECT_GT(_opened[window], 0) << window << " never reached;" << windows;
  }
}

}  // namespace
