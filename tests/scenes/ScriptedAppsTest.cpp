// The apps window played by a script on the real main scene in this process, through the program's own
// script parser and runner, so that the test can install the URL opener: the tiles of the packed list, and a
// tap on one opening its address (and nothing opened by a tap on an empty tile).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneTestSupport.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/sys/Application.h"
#include "engine/ui/Input.h"
#include "gui/windows/AppWindow.h"
#include "gui/windows/GameAppDataModel.h"

namespace {

// What the script's steps act on: the scene of this process.
class SceneHost final : public app::IScriptHost {
 public:
  void PointerDown(engine::Vector2 point) override {
    engine::EventSystem::InjectPointerDown(point, 0, engine::PointerSpace::Canvas);
  }
  void PointerUp(engine::Vector2 point) override {
    engine::EventSystem::InjectPointerUp(point, 0, engine::PointerSpace::Canvas);
  }
  void PressKey(engine::Key key) override { engine::Input::PressKey(key); }
  std::optional<engine::Vector2> FindShownObject(const std::string& nameOrPath) override {
    const engine::SceneObject* object = app::FindShownObject(nameOrPath);
    if (!object) return std::nullopt;
    return engine::ReferenceRectOf(*object).Center();
  }
  [[nodiscard]] long FramesDrawn() const override { return frames; }
  bool Screenshot(const std::string&) override { return false; }
  void Dump() override {}
  void Quit() override { quit = true; }

  long frames = 0;
  bool quit = false;
};

class ScriptedAppsTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    engine::Application::SetUrlOpener(nullptr);
    MainSceneTest::TearDown();
  }
  // Runs the script frame by frame as the program does, until it is done (or a deadline of frames).
  void Play(const std::string& script) {
    const app::ParsedScript parsed = app::ParseScript(script);
    ASSERT_FALSE(parsed.Error.has_value()) << parsed.Error->Reason;
    SceneHost host;
    app::ScriptRunner runner(host, "test script");
    for (const app::ScriptStep& step : parsed.Steps) runner.Add(step);
    runner.CloseInput();
    constexpr float Dt = 0.02f;
    for (int i = 0; i < 5000 && !runner.Finished() && !host.quit; ++i) {
      runner.BeforeFrame();
      engine::Input::BeginFrame();
      Frames(1, Dt);
      ++host.frames;
      runner.AfterFrame(Dt);
    }
    ASSERT_TRUE(runner.Finished() || host.quit) << "the script did not end in time";
  }

  std::vector<std::string> opened;
};

TEST_F(ScriptedAppsTest, TheTilesOfThePackedListOpenTheirAddressesThroughTheOpener) {
  Boot();
  Play(
      "tapon AppButton\nwait 0.3\ntapon AppTile2\nwait 0.2\ntapon AppTile5\nwait 0.2\ntapon AppTile12\n"
      "wait 0.2\nkey Escape\nwait 0.2\n");
  auto* apps = Get<AppWindow>("Windows/AppWindow");
  ASSERT_NE(apps, nullptr);
  const std::vector<JsonAppInfoModel> list = GameAppDataModel().GetApps(AppSettings::Get());
  ASSERT_GE(list.size(), 5u);
  EXPECT_EQ(apps->Buttons().size(), 12u);
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(apps->Buttons()[i]->_text->GetText(), list[i].name);
    EXPECT_NE(apps->Buttons()[i]->_image->Sprite, nullptr) << list[i].nameAppIcon;
  }
  EXPECT_EQ(opened, (std::vector<std::string>{list[1].appUrl, list[4].appUrl}))
      << "the second and fifth tiles' addresses; the empty twelfth opens nothing";
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow) << "Escape went back home";
}

}  // namespace
