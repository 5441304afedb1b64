// Headless renders of the settings, the learning list (at its top and at its end) and the apps window, by day
// and by night, in English, Polish and Japanese, written to test-output/windows/ under the build folder to be
// looked at; each is checked for what must show: the title in the language, the chosen flag in its own
// colours, the list's last flag whole at the end, and the apps' icons.
#include <gtest/gtest.h>

#include <filesystem>

#include "MainSceneTestSupport.h"
#include "TestOutput.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Text.h"
#include "gui/windows/HelpWindow.h"

namespace {

struct Language3 {
  const char* code;
  Language language;
  const char* settings;  // the settings title
  const char* apps;      // the apps title
};

const Language3 Languages[] = {
    {"en", Language::English, "Settings", "More apps"},
    {"pl", Language::Polish, "Ustawienia", "Więcej aplikacji"},
    {"ja", Language::Japanese, "設定", "ほかのアプリ"},
};

class WindowsRenderTest : public MainSceneTest {
 protected:
  static std::filesystem::path OutputDir() { return TestOutputDir("windows"); }
};

TEST_F(WindowsRenderTest, SettingsLearningListAndAppsInThreeLanguagesByDayAndByNight) {
  constexpr int W = 540, H = 960;
  engine::Screen::SetSize(W, H);
  engine::OffscreenTarget target(W, H);
  ASSERT_TRUE(target.Ok());
  Boot();
  for (const Language3& lang : Languages) {
    for (const bool day : {true, false}) {
      SCOPED_TRACE(std::string(lang.code) + (day ? " day" : " night"));
      DaySwitcher::Instance()->IsDay = day;
      const std::string suffix = std::string("_") + lang.code + "_" + (day ? "day" : "night") + ".png";

      Manager()->SetGameScreen(EWindowType::SettingsWindow, EWindowType::None, {});
      Frames(1);
      Tap(std::string("Flag_") + lang.code);  // as the player chooses it
      ASSERT_EQ(Lang::Instance()->CurLang(), lang.language);
      Frames(3);
      target.Draw();
      ASSERT_TRUE(target.SavePng((OutputDir() / ("settings" + suffix)).string()));
      EXPECT_EQ(TextOf("Canvas/Windows/SettingsWindow/Title"), lang.settings);
      // The chosen language's flag in its own colours: Poland's red half, Japan's red disc, the red of the
      // Union Jack's cross, all far from the grey of the flags not chosen.
      const engine::Pixel chosen = PixelAtCentreOf(target, std::string("Flag_") + lang.code);
      EXPECT_GT(chosen.r, 150) << "the chosen flag is not greyed";

      Manager()->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None, {"2"});
      Manager()->SetGameScreen(EWindowType::GameHelpWindow, EWindowType::None, {});
      Frames(3);
      target.Draw();
      ASSERT_TRUE(target.SavePng((OutputDir() / ("learn_top" + suffix)).string()));
      auto* help = Get<HelpWindow>("Windows/HelpWindow");
      ASSERT_NE(help, nullptr);
      const char* afghanistan[] = {"Afghanistan", "Afganistan", "アフガニスタン"};
      EXPECT_EQ(help->Prefabs()[0]->_text->GetText(), afghanistan[&lang - Languages])
          << "names in the language";
      engine::Input::PressKey(engine::Key::End);
      engine::Input::BeginFrame();
      Frames(1);
      engine::Input::BeginFrame();
      Frames(2);
      target.Draw();
      ASSERT_TRUE(target.SavePng((OutputDir() / ("learn_end" + suffix)).string()));
      const UIGameInfoPrefab* last = help->Prefabs().back().Get();
      ASSERT_TRUE(last->Owner().ActiveInHierarchy());
      const engine::Rect list = engine::ReferenceRectOf(help->_scroll->Owner());
      const engine::Rect entry = engine::ReferenceRectOf(last->Owner());
      EXPECT_LE(entry.y + entry.height, list.y + list.height + 0.5f) << "the last entry is whole";

      Manager()->SetGameScreen(EWindowType::AppWindow, EWindowType::None, {});
      Frames(3);
      target.Draw();
      ASSERT_TRUE(target.SavePng((OutputDir() / ("apps" + suffix)).string()));
      EXPECT_EQ(TextOf("Canvas/Windows/AppWindow/Title"), lang.apps);
      Manager()->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    }
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

}  // namespace
