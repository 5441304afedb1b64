#include "content/ETypeRegion.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "gui/windows/MainWindow.h"
#include "scenes/MenuBuilders.h"
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

// A card's size on the reference canvas; taller on a tall screen.
constexpr engine::Vector2 CardSize{490, 215};
constexpr float Gap = 20;
constexpr engine::Vector2 DailySize{1000, 150};

// The daily ten's card just above the region cards: a badge with the day of the month, the title and the run
// of days, and at the right either the play sign or today's score over the ten marks of its answers. The
// cards' block keeps its top edge a fixed distance from the canvas's middle while it grows into a tall
// screen, so the daily card keeps to the same line.
void BuildDaily(MainWindow* window, engine::SceneObject* root, float blockTop) {
  auto card =
      MakeButton<UIButton>("Daily", root, {{0.5f, 0.5f}, {0, blockTop + Gap / 2}, DailySize, {0.5f, 0}},
                           "Sprites/UI/button", palette::Face);
  engine::SceneObject* face = card.face;
  engine::Image* badge = Picture("DateBadge", face, {{0, 0.5f}, {28, 0}, {112, 112}, {0, 0.5f}},
                                 "Sprites/UI/button_round", palette::Accent);
  window->_dailyDate = Label("Date", &badge->Owner(), {{0.5f, 0.5f}, {0, 0}, {100, 80}}, "",
                             {54, palette::TextOnAccent, engine::TextAnchor::MiddleCenter, true});
  Label("Title", face, {{0, 0.5f}, {166, 24}, {440, 64}, {0, 0.5f}}, "daily_title",
        {48, palette::Text, engine::TextAnchor::MiddleLeft, true});
  window->_dailyStreak = Label("Streak", face, {{0, 0.5f}, {166, -34}, {440, 48}, {0, 0.5f}}, "",
                               {34, palette::TextSoft, engine::TextAnchor::MiddleLeft});
  // Not played today: the play sign in a pill.
  engine::Image* play = Picture("Play", face, {{1, 0.5f}, {-30, 0}, {250, 96}, {1, 0.5f}},
                                "Sprites/UI/button_pill", palette::Primary, true);
  Picture("Icon", &play->Owner(), {{0.5f, 0.5f}, {0, 0}, {64, 64}}, "Sprites/UI/icon_play",
          palette::TextOnAccent);
  window->_dailyPlay = &play->Owner();
  // Played: the score and the ten marks, a dot each, lit green for a right first tap, red for a miss.
  window->_dailyScore = Label("Score", face, {{1, 0.5f}, {-30, 26}, {330, 60}, {1, 0.5f}}, "",
                              {48, palette::Text, engine::TextAnchor::MiddleCenter, true});
  engine::SceneObject* marks = Node("Marks", face, {{1, 0.5f}, {-30, -34}, {330, 28}, {1, 0.5f}});
  for (int i = 0; i < 10; ++i) {
    engine::SceneObject* dot =
        Node("Mark" + std::to_string(i + 1), marks, {{0, 0.5f}, {i * 33.0f, 0}, {26, 26}, {0, 0.5f}});
    auto* image = dot->AddComponent<engine::Image>();
    image->Sprite = engine::Resources::LoadSprite("Sprites/UI/button_round");
    image->PreserveAspect = true;
    image->RaycastTarget = false;
    window->_dailyMarks.emplace_back(image);
  }
  window->_dailyButton = card.button;
}

}  // namespace

// The game's name on the sky, and a card per region in two columns above the banner, each with the region's
// silhouette, name and six stars, and the daily ten's card above them.
MainWindow* BuildMainWindow(engine::SceneObject* parent) {
  engine::SceneObject* root = Fill("MainWindow", parent);
  auto* window = root->AddComponent<MainWindow>();
  window->_windowType = EWindowType::MainWindow;

  TitleLabel("Title", root, FromTop(230, {960, 130}), "app_name",
             {112, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});
  TitleLabel("Subtitle", root, FromTop(350, {960, 88}), "title_main",
             {60, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});

  // Two columns of cards, in region order, sharing a block that grows with a tall screen.
  const int count = static_cast<int>(Regions.size());
  const Grid cards{2, (count + 1) / 2, {Gap, Gap}};
  const engine::Vector2 block{2 * (CardSize.x + Gap), static_cast<float>(cards.rows) * (CardSize.y + Gap)};
  engine::SceneObject* grid = Node("Regions", root, GrowingContentBlock(block));
  KeepClearOfBanner(*grid, BlockClearance, true, engine::SafeEdge::Bottom);
  for (int i = 0; i < count; ++i) {
    const RegionFacts& region = Regions[static_cast<std::size_t>(i)];
    const Box place = cards.Cell(i);
    auto card =
        MakeButton<UIMenuButtonImage>(region.objectName, grid, place, "Sprites/UI/button", palette::Face);
    Picture("Icon", card.face, {{0, 0.5f}, {30, 0}, {140, 140}, {0, 0.5f}}, region.icon, region.color);
    Label("Name", card.face, {{0.5f, 0.5f}, {80, 42}, {300, 70}}, region.textKey,
          {50, palette::Text, engine::TextAnchor::MiddleCenter, true});
    card.button->_stars = Stars("Stars", card.face, {80, -50}, 0.66f);
    window->_buttons.emplace_back(card.button);
  }
  // The block's top edge over the canvas's middle, as GrowingContentBlock places it.
  BuildDaily(window, root, block.y - 720);
  root->SetActive(false);
  return window;
}
