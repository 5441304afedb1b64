#include "engine/scene/SceneObject.h"
#include "engine/ui/Shadow.h"
#include "gui/windows/GameLoseWindow.h"
#include "gui/windows/GameWinWindow.h"
#include "gui/windows/UILogicHeartsContinueButton.h"
#include "scenes/MenuBuilders.h"
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

constexpr float PanelHeight = 680;
constexpr engine::Vector2 ActionSize{800, 160};
constexpr engine::Vector2 SmallSize{220, 150};

// What both result windows show: the illustration by day and by night, the title, a line of text, the score,
// and the repeat and home buttons. The window's own call to action goes in `action` of the returned parts.
struct ResultParts {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* panel = nullptr;
  std::vector<engine::Handle<engine::Image>> pictures;
  engine::Text* score = nullptr;
  UIButton* repeat = nullptr;
  UIButton* home = nullptr;
};

ResultParts BuildResult(engine::SceneObject* parent, const std::string& name, const std::string& picture,
                        const char* titleKey, const char* lineKey) {
  ResultParts parts;
  parts.root = Fill(name, parent);
  for (const char* theme : {"day", "night"}) {
    parts.pictures.emplace_back(Picture(std::string("Picture_") + theme, parts.root,
                                        {{0.5f, 0.5f}, {0, 760}, {900, 640}, {0.5f, 1}},
                                        "Sprites/UI/" + picture + "_" + theme, palette::White));
  }
  parts.panel = Node("Panel", parts.root, ContentBlock({1000, PanelHeight}));
  auto top = [](float fromTop) { return PanelHeight / 2 - fromTop; };
  // A card under the texts, so that they read on every background and canvas height.
  engine::Image* card = Picture("Card", parts.panel, {{0.5f, 0.5f}, {0, top(165)}, {920, 330}},
                                "Sprites/UI/panel", palette::Face, true);
  auto* shadow = card->Owner().AddComponent<engine::Shadow>();
  shadow->EffectDistance = {0, -8};
  shadow->EffectColor = palette::Shadow;
  Label("Title", parts.panel, {{0.5f, 0.5f}, {0, top(62)}, {860, 100}}, titleKey,
        {80, palette::Text, engine::TextAnchor::MiddleCenter, true});
  Label("Line", parts.panel, {{0.5f, 0.5f}, {0, top(130)}, {860, 56}}, lineKey,
        {40, palette::TextSoft, engine::TextAnchor::MiddleCenter});
  Label("ScoreLabel", parts.panel, {{0.5f, 0.5f}, {0, top(190)}, {600, 50}}, "hud_score",
        {38, palette::TextSoft, engine::TextAnchor::MiddleCenter});
  parts.score = Label("Score", parts.panel, {{0.5f, 0.5f}, {0, top(260)}, {600, 100}}, "",
                      {100, palette::Accent, engine::TextAnchor::MiddleCenter, true});

  const char* icons[] = {"icon_repeat", "icon_home"};
  const char* names[] = {"RepeatButton", "HomeButton"};
  UIButton* buttons[2] = {};
  for (int i = 0; i < 2; ++i) {
    auto button = MakeButton<UIButton>(names[i], parts.panel,
                                       {{0.5f, 0.5f}, {(i == 0 ? -1.0f : 1.0f) * 150, top(600)}, SmallSize},
                                       "Sprites/UI/button_pill", palette::Primary);
    Picture("Icon", button.face, {{0.5f, 0.5f}, {0, 0}, {96, 96}}, std::string("Sprites/UI/") + icons[i],
            palette::TextOnAccent);
    buttons[i] = button.button;
  }
  parts.repeat = buttons[0];
  parts.home = buttons[1];
  return parts;
}

engine::Vector2 ActionPosition() {
  return {0, PanelHeight / 2 - 425};
}

}  // namespace

GameWinWindow* BuildGameWinWindow(engine::SceneObject* parent) {
  ResultParts parts = BuildResult(parent, "GameWinWindow", "win", "win_title", "win_text");
  auto* window = parts.root->AddComponent<GameWinWindow>();
  window->_windowType = EWindowType::WinGameWindow;
  Watch(*parts.root);

  auto like = MakeButton<UIButton>("LikeButton", parts.panel, {{0.5f, 0.5f}, ActionPosition(), ActionSize},
                                   "Sprites/UI/button_pill", palette::Accent);
  Picture("Icon", like.face, {{0, 0.5f}, {60, 0}, {96, 96}, {0, 0.5f}}, "Sprites/UI/icon_like",
          palette::TextOnAccent);
  Label("Label", like.face, {{0.5f, 0.5f}, {50, 0}, {560, 90}}, "button_rate",
        {54, palette::TextOnAccent, engine::TextAnchor::MiddleCenter, true});

  window->_likeButton = like.button;
  window->_repeatButton = parts.repeat;
  window->_homeButton = parts.home;
  window->_scoreText = parts.score;
  window->_imageBackground = parts.pictures;
  window->_settings = AppSettings::Get();
  parts.root->SetActive(false);
  return window;
}

GameLoseWindow* BuildGameLoseWindow(engine::SceneObject* parent) {
  ResultParts parts = BuildResult(parent, "GameLoseWindow", "lose", "lose_title", "continue_offer");
  auto* window = parts.root->AddComponent<GameLoseWindow>();
  window->_windowType = EWindowType::LoseGameWindow;
  Watch(*parts.root);

  auto next =
      MakeButton<UIButton>("ContinueButton", parts.panel, {{0.5f, 0.5f}, ActionPosition(), ActionSize},
                           "Sprites/UI/button_pill", palette::Accent);
  // Three hearts that fill up in turn, the video glyph, and the label.
  auto* hearts = next.button->Owner().AddComponent<UILogicHeartsContinueButton>();
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* slot = Node("HeartSlot" + std::to_string(i), next.face,
                                     {{0, 0.5f}, {50.0f + i * 78, 0}, {72, 65}, {0, 0.5f}});
    // The empty slot: the heart's shape, faint on the face.
    Picture("Empty", slot, {{0.5f, 0.5f}, {0, 0}, {72, 65}}, "Sprites/UI/heart_white",
            {engine::Color(1, 1, 1, 0.4f), engine::Color(0.04f, 0.1f, 0.23f, 0.3f)});
    engine::Image* heart =
        Picture("Heart", slot, {{0.5f, 0.5f}, {0, 0}, {72, 65}}, "Sprites/UI/heart_white", palette::Heart);
    hearts->_hearts.emplace_back(&heart->Owner());
  }
  Picture("Video", next.face, {{0, 0.5f}, {300, 0}, {84, 84}, {0, 0.5f}}, "Sprites/UI/icon_video",
          palette::TextOnAccent);
  Label("Label", next.face, {{1, 0.5f}, {-40, 0}, {380, 90}, {1, 0.5f}}, "button_continue",
        {54, palette::TextOnAccent, engine::TextAnchor::MiddleCenter, true});

  window->_continueButton = next.button;
  window->_repeatButton = parts.repeat;
  window->_homeButton = parts.home;
  window->_scoreText = parts.score;
  window->_imageBackground = parts.pictures;
  parts.root->SetActive(false);
  return window;
}
