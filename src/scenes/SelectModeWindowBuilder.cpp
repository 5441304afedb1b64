#include "gui/windows/SelectModeWindow.h"
#include "scenes/MenuBuilders.h"
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

constexpr engine::Vector2 ModeSize{960, 180};
constexpr float Gap = 24;
constexpr engine::Vector2 LearnSize{560, 130};

struct Mode {
  const char* name;
  const char* key;
  const char* info;
  const char* icon;
};
constexpr Mode Modes[] = {
    {"Game50", "game_50_questions", "game_50_questions_info", "mode_50"},
    {"Game100", "game_100_questions", "game_100_questions_info", "mode_100"},
    {"TimeGame", "game_time", "game_time_info", "mode_time"},
};

}  // namespace

// The region's name on the sky; below, a wide button per game type with its icon, name, a line on what it
// plays, its stars and best score, the practice button with the count of flags due, and the button that
// opens the learning list.
SelectModeWindow* BuildSelectModeWindow(engine::SceneObject* parent) {
  engine::SceneObject* root = Fill("SelectModeWindow", parent);
  auto* window = root->AddComponent<SelectModeWindow>();
  window->_windowType = EWindowType::SelectModeWindow;

  engine::Text* title = TitleLabel("Title", root, FromTop(230, {960, 130}), "region_europe",
                                   {104, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});
  window->_title = title->Owner().GetComponent<Localized>();
  TitleLabel("Subtitle", root, FromTop(350, {960, 88}), "title_select_mode",
             {60, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});

  // The game types and practice stacked from the top, the learning list's button at the bottom, 40 units
  // below them.
  const float listHeight = 4 * ModeSize.y + 3 * Gap + 40 + LearnSize.y;
  engine::SceneObject* list = Node("Modes", root, ContentBlock({ModeSize.x, listHeight}));
  PinToSafeArea(*list, engine::SafeEdge::Bottom);
  Stack stack(listHeight, Gap);
  for (int i = 0; i < 3; ++i) {
    auto mode = MakeButton<UIMenuButtonImage>(Modes[i].name, list, stack.Next(ModeSize),
                                              "Sprites/UI/button_pill", palette::Face);
    Picture("Icon", mode.face, {{0, 0.5f}, {50, 0}, {112, 112}, {0, 0.5f}},
            std::string("Sprites/UI/") + Modes[i].icon, palette::Primary);
    Label("Name", mode.face, {{0, 0.5f}, {200, 26}, {470, 70}, {0, 0.5f}}, Modes[i].key,
          {54, palette::Text, engine::TextAnchor::MiddleLeft, true});
    Label("Info", mode.face, {{0, 0.5f}, {200, -36}, {470, 50}, {0, 0.5f}}, Modes[i].info,
          {36, palette::TextSoft, engine::TextAnchor::MiddleLeft});
    mode.button->_stars = Stars("Stars", mode.face, {ModeSize.x / 2 - 140, 18}, 0.8f);
    engine::Text* best = Label("Best", mode.face, {{1, 0.5f}, {-40, -44}, {220, 44}, {1, 0.5f}}, "",
                               {34, palette::TextSoft, engine::TextAnchor::MiddleCenter});
    best->Owner().SetActive(false);
    window->_gameButtons.emplace_back(mode.button);
    window->_bestScores.emplace_back(best);
  }

  // Practice has no stars: the count of flags due stands where they stand on the game types.
  auto practice =
      MakeButton<UIButton>("Practice", list, stack.Next(ModeSize), "Sprites/UI/button_pill", palette::Face);
  Picture("Icon", practice.face, {{0, 0.5f}, {50, 0}, {112, 112}, {0, 0.5f}}, "Sprites/UI/icon_repeat",
          palette::Accent);
  Label("Name", practice.face, {{0, 0.5f}, {200, 26}, {440, 70}, {0, 0.5f}}, "game_practice",
        {54, palette::Text, engine::TextAnchor::MiddleLeft, true});
  Label("Info", practice.face, {{0, 0.5f}, {200, -36}, {440, 50}, {0, 0.5f}}, "game_practice_info",
        {36, palette::TextSoft, engine::TextAnchor::MiddleLeft});
  window->_practiceDue = Label("Due", practice.face, {{1, 0.5f}, {-36, 0}, {280, 110}, {1, 0.5f}}, "",
                               {40, palette::Accent, engine::TextAnchor::MiddleCenter, true});
  window->_practiceButton = practice.button;

  auto learn = MakeButton<UIMenuButtonImage>("LearnButton", list, {{0.5f, 0}, {0, 0}, LearnSize, {0.5f, 0}},
                                             "Sprites/UI/button_pill", palette::Accent);
  Picture("Icon", learn.face, {{0, 0.5f}, {50, 0}, {84, 84}, {0, 0.5f}}, "Sprites/UI/icon_learn",
          palette::TextOnAccent);
  Label("Label", learn.face, {{0, 0.5f}, {150, 0}, {370, 80}, {0, 0.5f}}, "button_learn",
        {46, palette::TextOnAccent, engine::TextAnchor::MiddleCenter, true});
  window->_infoButton = learn.button;

  root->SetActive(false);
  return window;
}
