// Every window on the screen shapes phones and tablets have, read from the scene's dump as a script sees it:
// a phone (9:16), a tall phone (9:21) and a tablet (3:4). What a player can tap stays on the screen, clear of
// the banner advertisement by 40 units at least, and clear of the other things to tap; the menus use the
// height of a tall phone instead of leaving a blank band above the banner (their buttons, and what every
// other window but the scrolled learning list draws, reach down to it); no title or button covers the sun or
// the moon of the sky; on a phone with a notch and a home indicator the titles sink with the menu bar and the
// buttons keep clear of both.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MainSceneTestSupport.h"
#include "ads/Admob.h"
#include "core/DaySwitcher.h"
#include "engine/io/Resources.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/widgets/UIButton.h"

namespace {

struct Shape {
  int width;
  int height;
  const char* name;
};

void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name << " " << shape.width << " x " << shape.height;
}

// A line of the dump: the object's path and its rectangle (origin top-left, y down).
struct DumpLine {
  std::string path;
  engine::Rect rect;
};

std::vector<DumpLine> Dump() {
  std::ostringstream out;
  engine::DumpScene(out);
  std::vector<DumpLine> shown;
  std::istringstream lines(out.str());
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    DumpLine s;
    fields >> s.path >> s.rect.x >> s.rect.y >> s.rect.width >> s.rect.height;
    if (fields) shown.push_back(s);
  }
  return shown;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

struct Window {
  const char* name;  // the window's object under Canvas/Windows
  EWindowType type;
  std::vector<std::string> args;
  bool reachesTheBanner;  // what it draws reaches down to the banner on a tall phone
};

const Window Windows[] = {
    {"MainWindow", EWindowType::MainWindow, {}, true},
    {"SelectModeWindow", EWindowType::SelectModeWindow, {"1"}, true},
    {"GameWindow", EWindowType::GameWindow, {"0", "0"}, true},
    {"GameWinWindow", EWindowType::WinGameWindow, {"1275", "0", "1", "won", "4:2,8:1,12:1", "900"}, true},
    {"GameLoseWindow", EWindowType::LoseGameWindow, {"85", "2", "5", "time", "16:1", "0"}, true},
    {"SettingsWindow", EWindowType::SettingsWindow, {}, true},
    {"HelpWindow", EWindowType::GameHelpWindow, {}, false},
    {"AppWindow", EWindowType::AppWindow, {}, true},
    {"PracticeSummaryWindow",
     EWindowType::PracticeSummaryWindow,
     {"0", "250,276,380,56,752", "203,208"},
     true},
};

// The lowest edge of what the window draws on the screen: its pictures and texts, less the ones that cover
// the whole canvas (a backdrop) and the clear hit areas.
float LowestDrawn(const std::vector<DumpLine>& shown, const std::string& own, engine::Vector2 canvas) {
  float lowest = 0;
  for (const DumpLine& s : shown) {
    if (!StartsWith(s.path, own) || s.rect.height <= 0 || s.rect.height >= canvas.y * 0.9f) continue;
    engine::SceneObject* object = engine::SceneManager::Find(s.path);
    if (!object) continue;
    const auto* image = object->GetComponent<engine::Image>();
    const auto* text = object->GetComponent<engine::Text>();
    const bool drawn = (image && image->Enabled() && image->Color.a > 0) ||
                       (text && text->Enabled() && !text->GetText().empty());
    if (drawn) lowest = std::max(lowest, s.rect.YMax());
  }
  return lowest;
}

// The sun (or moon) of the back pictures, on the canvas: the art tool writes its centre and radius on the
// picture, which hangs from the canvas's top, centred across, beside the pictures it draws.
engine::Rect Sun(engine::Vector2 canvas) {
  const std::optional<std::string> text = engine::Resources::LoadText("Sprites/Background/sky.json");
  if (!text) {
    ADD_FAILURE() << "no Sprites/Background/sky.json";
    return {};
  }
  const nlohmann::json sky = nlohmann::json::parse(*text);
  const float width = sky.at("pictureWidth").get<float>();
  const float x = sky.at("sun").at("x").get<float>();
  const float y = sky.at("sun").at("y").get<float>();
  const float radius = sky.at("sun").at("radius").get<float>();
  return {canvas.x / 2 - width / 2 + x - radius, y - radius, 2 * radius, 2 * radius};
}

class ScreenShapesTest : public MainSceneTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapesTest, EveryWindowKeepsItsButtonsOnTheScreenAndClearOfTheBannerAndTheSun) {
  engine::Screen::SetSize(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
  Boot();
  Admob::LoadingRewardVideo();
  adstest::Settle(3);
  const engine::Vector2 canvas = engine::Canvas::Reference()->Size();
  const engine::Rect sun = Sun(canvas);
  ASSERT_GT(sun.width, 0);
  int checkedWindows = 0;
  for (const Window& window : Windows) {
    for (const bool day : {true, false}) {
      DaySwitcher::Instance()->IsDay = day;
      Manager()->SetGameScreen(window.type, EWindowType::None, window.args);
      Frames(3);
      ASSERT_EQ(Manager()->GetWindowType(), window.type) << window.name;
      SCOPED_TRACE(std::string(window.name) + (day ? " by day" : " by night"));
      const std::vector<DumpLine> shown = Dump();
      const auto banner = std::find_if(shown.begin(), shown.end(),
                                       [](const DumpLine& s) { return s.path == "TestAdNetwork/Banner"; });
      ASSERT_NE(banner, shown.end()) << "the banner is shown";
      const float bannerTop = banner->rect.y;
      const std::string own = std::string("Canvas/Windows/") + window.name + "/";

      // What can be tapped: the window's buttons and the menu bar's, outside scrolled lists.
      std::vector<DumpLine> targets;
      for (const DumpLine& s : shown) {
        if (!StartsWith(s.path, own) && !StartsWith(s.path, "Canvas/MainMenu/")) continue;
        if (s.path.find("/Content/") != std::string::npos) continue;  // scrolls inside its list
        engine::SceneObject* object = engine::SceneManager::Find(s.path);
        if (object && object->GetComponent<UIButton>() && s.rect.width > 0 && s.rect.height > 0)
          targets.push_back(s);
      }
      EXPECT_GE(targets.size(), 3u) << "buttons were found";
      float lowest = 0;
      for (const DumpLine& t : targets) {
        SCOPED_TRACE(t.path);
        EXPECT_GE(t.rect.x, 0);
        EXPECT_LE(t.rect.XMax(), canvas.x + 0.5f);
        EXPECT_GE(t.rect.y, 0);
        EXPECT_LE(t.rect.YMax(), bannerTop - 40) << "40 units above the banner at " << bannerTop;
        lowest = std::max(lowest, t.rect.YMax());
        if (window.type != EWindowType::GameWindow) {
          EXPECT_FALSE(Overlap(t.rect, sun)) << "over the sun";
        }
      }
      for (std::size_t i = 0; i < targets.size(); ++i) {
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
          const DumpLine& a = targets[i];
          const DumpLine& b = targets[j];
          if (StartsWith(b.path, a.path + "/") || StartsWith(a.path, b.path + "/")) continue;
          EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.path << " and " << b.path;
        }
      }
      // The titles on the sky keep off the sun too.
      for (const DumpLine& s : shown) {
        if (!StartsWith(s.path, own) || s.path.find("Title") == std::string::npos) continue;
        if (window.type == EWindowType::GameWindow) continue;
        EXPECT_FALSE(Overlap(s.rect, sun)) << s.path << " over the sun";
      }
      if (window.type == EWindowType::MainWindow || window.type == EWindowType::SelectModeWindow) {
        EXPECT_GE(lowest, bannerTop - 120) << "no blank band between the lowest button and the banner";
      }
      ++checkedWindows;
    }
  }
  EXPECT_EQ(checkedWindows, 2 * static_cast<int>(std::size(Windows)));
}

class TallScreenTest : public MainSceneTest {
 protected:
  // How far above the banner's top each window's lowest piece ends, by day, on a screen of `shape`.
  std::vector<float> BandsAboveTheBanner(const Shape& shape);
};

std::vector<float> TallScreenTest::BandsAboveTheBanner(const Shape& shape) {
  engine::Screen::SetSize(static_cast<float>(shape.width), static_cast<float>(shape.height));
  Boot();
  Admob::LoadingRewardVideo();
  adstest::Settle(3);
  DaySwitcher::Instance()->IsDay = true;
  const engine::Vector2 canvas = engine::Canvas::Reference()->Size();
  std::vector<float> bands;
  for (const Window& window : Windows) {
    Manager()->SetGameScreen(window.type, EWindowType::None, window.args);
    Frames(3);
    const std::vector<DumpLine> shown = Dump();
    const auto banner = std::find_if(shown.begin(), shown.end(),
                                     [](const DumpLine& s) { return s.path == "TestAdNetwork/Banner"; });
    const float bannerTop = banner == shown.end() ? canvas.y : banner->rect.y;
    bands.push_back(bannerTop -
                    LowestDrawn(shown, std::string("Canvas/Windows/") + window.name + "/", canvas));
  }
  return bands;
}

// The 600 units a tall phone's canvas has beyond a phone's go into the windows (taller blocks, spread
// pieces, longer lists), not into an empty band between their lowest piece and the banner.
TEST_F(TallScreenTest, WindowsLeaveNoWiderBandAboveTheBannerThanOnAPhone) {
  const std::vector<float> phone = BandsAboveTheBanner({540, 960, "phone"});
  const std::vector<float> tall = BandsAboveTheBanner({540, 1260, "tall"});
  ASSERT_EQ(phone.size(), std::size(Windows));
  ASSERT_EQ(tall.size(), std::size(Windows));
  for (std::size_t i = 0; i < std::size(Windows); ++i) {
    if (!Windows[i].reachesTheBanner) continue;
    SCOPED_TRACE(Windows[i].name);
    EXPECT_GT(phone[i], 0) << "the window draws above the banner";
    EXPECT_LE(tall[i], phone[i] + 24)
        << "the band above the banner on a tall phone, against " << phone[i] << " on a phone";
  }
}

// A tall phone with a notch and a home indicator taller than the banner: every window's titles on the sky
// sink by the top inset with the menu bar, and what can be tapped stays clear of both insets.
TEST_F(TallScreenTest, EveryWindowKeepsClearOfTheSafeArea) {
  constexpr float Top = 120, Bottom = 300;  // canvas units
  engine::Screen::SetSize(540, 1260);
  Boot();
  Admob::LoadingRewardVideo();
  adstest::Settle(3);
  const engine::Vector2 canvas = engine::Canvas::Reference()->Size();
  const float pixels = 540 / canvas.x;
  for (const Window& window : Windows) {
    SCOPED_TRACE(window.name);
    const std::string own = std::string("Canvas/Windows/") + window.name + "/";
    engine::Screen::SetSafeInsets({});
    Manager()->SetGameScreen(window.type, EWindowType::None, window.args);
    Frames(3);
    const std::vector<DumpLine> plain = Dump();
    engine::Screen::SetSafeInsets({0, Top * pixels, 0, Bottom * pixels});
    Frames(3);
    const std::vector<DumpLine> inset = Dump();
    engine::Screen::SetSafeInsets({});
    int titles = 0;
    for (const DumpLine& s : inset) {
      const std::string name = StartsWith(s.path, own) ? s.path.substr(own.size()) : std::string();
      const bool onTheSky =
          StartsWith(s.path, own) && (name == "Title" || name == "Subtitle" || name == "Region");
      if (onTheSky) {
        const auto before =
            std::find_if(plain.begin(), plain.end(), [&](const DumpLine& p) { return p.path == s.path; });
        ASSERT_NE(before, plain.end()) << s.path;
        EXPECT_NEAR(s.rect.y - before->rect.y, Top, 0.5f) << s.path << " sinks by the top inset";
        ++titles;
      }
      if (!StartsWith(s.path, own) && !StartsWith(s.path, "Canvas/MainMenu/")) continue;
      if (s.path.find("/Content/") != std::string::npos) continue;  // scrolls inside its list
      engine::SceneObject* object = engine::SceneManager::Find(s.path);
      if (!object || !object->GetComponent<UIButton>() || s.rect.height <= 0) continue;
      EXPECT_GE(s.rect.y, Top) << s.path;
      EXPECT_LE(s.rect.YMax(), canvas.y - Bottom) << s.path;
    }
    // The game window has its display for a title, the result windows their card and illustration.
    const bool titled = window.type != EWindowType::GameWindow && window.type != EWindowType::WinGameWindow &&
                        window.type != EWindowType::LoseGameWindow;
    if (titled) {
      EXPECT_GE(titles, 1) << "the window's title was found";
    }
  }
}

// Under a notch the titles on the sky sink while the block below them keeps its place over the banner, so on
// a phone a tall block must make room: no title may then cover what the window draws below it.
TEST_P(ScreenShapesTest, TitlesUnderANotchKeepClearOfWhatIsBelowThem) {
  constexpr float Top = 120;  // canvas units, a notched phone's status bar
  engine::Screen::SetSize(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
  Boot();
  Admob::LoadingRewardVideo();
  adstest::Settle(3);
  const engine::Vector2 canvas = engine::Canvas::Reference()->Size();
  const float pixels = static_cast<float>(GetParam().width) / canvas.x;
  engine::Screen::SetSafeInsets({0, Top * pixels, 0, 0});
  int titles = 0;
  for (const Window& window : Windows) {
    SCOPED_TRACE(window.name);
    Manager()->SetGameScreen(window.type, EWindowType::None, window.args);
    Frames(3);
    const std::string own = std::string("Canvas/Windows/") + window.name + "/";
    const std::vector<DumpLine> shown = Dump();
    for (const DumpLine& title : shown) {
      if (!StartsWith(title.path, own)) continue;
      const std::string name = title.path.substr(own.size());
      if (name != "Title" && name != "Subtitle" && name != "Region") continue;
      const engine::SceneObject* object = engine::SceneManager::Find(title.path);
      const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
      if (!text || !text->Enabled() || text->GetText().empty()) continue;
      ++titles;
      for (const DumpLine& s : shown) {
        if (!StartsWith(s.path, own) || s.path == title.path || StartsWith(s.path, title.path + "/"))
          continue;
        const std::string other = s.path.substr(own.size());
        if (other == "Title" || other == "Subtitle" || other == "Region") continue;
        if (s.rect.height <= 0 || s.rect.height >= canvas.y * 0.9f) continue;  // a backdrop
        engine::SceneObject* piece = engine::SceneManager::Find(s.path);
        if (!piece) continue;
        const auto* image = piece->GetComponent<engine::Image>();
        const auto* label = piece->GetComponent<engine::Text>();
        const bool drawn = (image && image->Enabled() && image->Color.a > 0) ||
                           (label && label->Enabled() && !label->GetText().empty());
        if (drawn) {
          EXPECT_FALSE(Overlap(title.rect, s.rect))
              << title.path << " (" << title.rect.y << " to " << title.rect.YMax() << ") covers " << s.path
              << " (" << s.rect.y << " to " << s.rect.YMax() << ")";
        }
      }
    }
  }
  engine::Screen::SetSafeInsets({});
  EXPECT_GE(titles, 4) << "the windows' titles were found";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{540, 960, "phone"}, Shape{540, 1260, "tall"},
                                           Shape{768, 1024, "tablet"}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
