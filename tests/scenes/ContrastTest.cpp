// Legibility measured from rendered pixels: every window of the main scene, by day and by night, is drawn
// twice, with its texts and without them. The pixels that differ are the glyphs; for each text the contrast
// between its glyph cores and what lies under them must reach 4.5:1, or 3:1 for large titles (72 canvas
// units, or 56 bold: the large print of a phone held at reading distance). The empty stars are measured the
// same way, drawn with and without them: a shape that carries meaning needs 3:1 against what surrounds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "MainSceneTestSupport.h"
#include "ads/Admob.h"
#include "core/DaySwitcher.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Text.h"
#include "game/GameWindow.h"
#include "gui/widgets/UIStars.h"

namespace {

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(engine::Pixel p) {
  return 0.2126 * Linear(p.r) + 0.7152 * Linear(p.g) + 0.0722 * Linear(p.b);
}
double Contrast(engine::Pixel a, engine::Pixel b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
int Difference(engine::Pixel a, engine::Pixel b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

using Pixels = std::vector<engine::Pixel>;

Pixels Capture(engine::OffscreenTarget& target) {
  target.Draw();
  Pixels pixels(static_cast<std::size_t>(target.Width() * target.Height()));
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x)
      pixels[static_cast<std::size_t>(y * target.Width() + x)] = target.At(x, y);
  return pixels;
}

// The contrast of what `with` shows over `without` inside the object's rectangle: the median of the most
// changed quarter of the changed pixels (the cores of strokes and shapes, robust to edges and to a few stray
// pixels), or nothing when too few pixels changed (covered by something above it, or off the screen).
std::optional<double> CoreContrast(const Pixels& with, const Pixels& without, int width, int height,
                                   const engine::SceneObject& object) {
  const engine::Rect r = engine::ReferenceRectOf(object);
  const engine::Vector2 a = engine::Canvas::ReferencePointToScreen({r.x, r.y});
  const engine::Vector2 b = engine::Canvas::ReferencePointToScreen({r.x + r.width, r.y + r.height});
  const int x0 = std::clamp(static_cast<int>(std::min(a.x, b.x)), 0, width);
  const int x1 = std::clamp(static_cast<int>(std::ceil(std::max(a.x, b.x))), 0, width);
  const int y0 = std::clamp(static_cast<int>(std::min(a.y, b.y)), 0, height);
  const int y1 = std::clamp(static_cast<int>(std::ceil(std::max(a.y, b.y))), 0, height);
  struct Changed {
    int difference;
    double contrast;
  };
  std::vector<Changed> changed;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * width + x);
      const int d = Difference(with[i], without[i]);
      if (d > 24) changed.push_back({d, Contrast(with[i], without[i])});
    }
  }
  if (changed.size() < 12) return std::nullopt;
  std::sort(changed.begin(), changed.end(),
            [](const Changed& l, const Changed& r) { return l.difference > r.difference; });
  const std::size_t core = std::max<std::size_t>(changed.size() / 4, 1);
  std::vector<double> contrasts;
  for (std::size_t i = 0; i < core; ++i) contrasts.push_back(changed[i].contrast);
  std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<std::ptrdiff_t>(core / 2),
                   contrasts.end());
  return contrasts[core / 2];
}

struct ShownText {
  engine::Text* text;
  std::string path;
};

void CollectTexts(engine::SceneObject& object, const std::string& path, std::vector<ShownText>& out) {
  if (!object.ActiveInHierarchy()) return;
  const std::string here = path.empty() ? object.Name() : path + "/" + object.Name();
  if (auto* text = object.GetComponent<engine::Text>(); text && text->Enabled() && !text->GetText().empty())
    out.push_back({text, here});
  for (const auto& child : object.Children()) CollectTexts(*child, here, out);
}

struct Window {
  const char* name;
  EWindowType type;
  std::vector<std::string> args;
};

const Window Windows[] = {
    {"main", EWindowType::MainWindow, {}},
    {"mode", EWindowType::SelectModeWindow, {"1"}},
    {"game_picture", EWindowType::GameWindow, {"0", "0"}},
    {"win", EWindowType::WinGameWindow, {"1275", "0", "1", "won", "4:2,8:1,12:1", "900"}},
    {"lose_time", EWindowType::LoseGameWindow, {"85", "2", "5", "time", "16:1", "0"}},
    {"lose_hearts", EWindowType::LoseGameWindow, {"85", "0", "3", "hearts", "", "0"}},
    {"settings", EWindowType::SettingsWindow, {}},
    {"learn", EWindowType::GameHelpWindow, {}},
    {"apps", EWindowType::AppWindow, {}},
};

class ContrastTest : public MainSceneTest {};

TEST_F(ContrastTest, EveryTextOnEveryWindowReadsByDayAndByNight) {
  engine::Screen::SetSize(540, 960);
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Boot();
  Admob::LoadingRewardVideo();
  adstest::Settle(3);
  engine::SceneObject* canvas = engine::SceneManager::Active()->Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  int measured = 0;
  for (const Window& window : Windows) {
    for (const bool day : {true, false}) {
      DaySwitcher::Instance()->IsDay = day;
      Manager()->SetGameScreen(window.type, EWindowType::None, window.args);
      Frames(3);
      if (Manager()->GetWindowType() != window.type) continue;  // a window this build does not have
      const std::string shot = std::string(window.name) + (day ? " by day" : " by night");
      SCOPED_TRACE(shot);
      std::vector<ShownText> texts;
      CollectTexts(*canvas, "", texts);
      const Pixels with = Capture(target);
      for (const ShownText& s : texts) s.text->SetEnabled(false);
      const Pixels without = Capture(target);
      for (const ShownText& s : texts) s.text->SetEnabled(true);

      for (const ShownText& s : texts) {
        const std::optional<double> measuredContrast =
            CoreContrast(with, without, target.Width(), target.Height(), s.text->Owner());
        if (!measuredContrast) continue;
        const double contrast = *measuredContrast;
        const float size = s.text->RenderedFontSize();
        const bool large = size >= 72 || (s.text->Bold && size >= 56);
        const double needed = large ? 3.0 : 4.5;
        ++measured;
        EXPECT_GE(contrast, needed) << s.path << " \"" << s.text->GetText() << "\" at " << size << " units";
      }
    }
  }
  EXPECT_GT(measured, 100) << "texts were found and measured";
}

std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.Name();
  for (const engine::SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// The unlit stars of every shown star row.
std::vector<engine::Image*> EmptyStars(engine::SceneObject& canvas) {
  std::vector<engine::Image*> out;
  for (UIStars* row : canvas.GetComponentsInChildren<UIStars>(false)) {
    const auto& stars = row->Stars();
    for (std::size_t i = static_cast<std::size_t>(std::max(row->ActiveStars(), 0)); i < stars.size(); ++i) {
      engine::Image* star = stars[i].Get();
      if (star && star->Enabled() && star->Owner().ActiveInHierarchy()) out.push_back(star);
    }
  }
  return out;
}

TEST_F(ContrastTest, EmptyStarsStandOutFromTheirButtonsByDayAndByNight) {
  engine::Screen::SetSize(540, 960);
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Boot();
  engine::SceneObject* canvas = engine::SceneManager::Active()->Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  int measured = 0;
  for (const Window& window : Windows) {
    for (const bool day : {true, false}) {
      DaySwitcher::Instance()->IsDay = day;
      Manager()->SetGameScreen(window.type, EWindowType::None, window.args);
      Frames(3);
      if (Manager()->GetWindowType() != window.type) continue;
      SCOPED_TRACE(std::string(window.name) + (day ? " by day" : " by night"));
      const std::vector<engine::Image*> stars = EmptyStars(*canvas);
      if (stars.empty()) continue;
      const Pixels with = Capture(target);
      for (engine::Image* star : stars) star->SetEnabled(false);
      const Pixels without = Capture(target);
      for (engine::Image* star : stars) star->SetEnabled(true);
      for (engine::Image* star : stars) {
        const std::optional<double> contrast =
            CoreContrast(with, without, target.Width(), target.Height(), star->Owner());
        if (!contrast) continue;
        ++measured;
        EXPECT_GE(*contrast, 3.0) << PathOf(star->Owner());
      }
    }
  }
  // The main window's six regions and the mode selection's three modes show their stars in both themes.
  EXPECT_GT(measured, 2 * (6 * 6 + 6)) << "empty stars were found and measured";
}

}  // namespace
