#include "content/ETypeRegion.h"
#include "gui/windows/MainWindow.h"
#include "scenes/MenuBuilders.h"
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

// Room left at the bottom for the banner advertisement.
constexpr engine::Vector2 CardSize{490, 215};
constexpr float Gap = 20;

}  // namespace

// The game's name on the sky, and a card per region in two columns above the banner, each with the region's
// silhouette, name and six stars.
MainWindow* BuildMainWindow(engine::SceneObject* parent) {
  engine::SceneObject* root = Fill("MainWindow", parent);
  auto* window = root->AddComponent<MainWindow>();
  window->_windowType = EWindowType::MainWindow;

  TitleLabel("Title", root, FromTop(230, {960, 130}), "app_name",
             {112, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});
  TitleLabel("Subtitle", root, FromTop(350, {960, 88}), "title_main",
             {60, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});

  // Two columns of cards, in region order.
  const FixedGrid cards{CardSize, {Gap, Gap}, 2, static_cast<int>(Regions.size())};
  engine::SceneObject* grid = Node("Regions", root, ContentBlock(cards.Size()));
  PinToSafeArea(*grid, engine::SafeEdge::Bottom);
  for (int i = 0; i < cards.count; ++i) {
    const RegionFacts& region = Regions[static_cast<std::size_t>(i)];
    const Place place = cards.Cell(i);
    auto card =
        MakeButton<UIMenuButtonImage>(region.objectName, grid, place, "Sprites/UI/button", palette::Face);
    Picture("Icon", card.face, {{0, 0.5f}, {30, 0}, {140, 140}, {0, 0.5f}}, region.icon, region.color);
    Label("Name", card.face, {{0.5f, 0.5f}, {80, 42}, {300, 70}}, region.textKey,
          {50, palette::Text, engine::TextAnchor::MiddleCenter, true});
    card.button->_stars = Stars("Stars", card.face, {80, -50}, 0.66f);
    window->_buttons.emplace_back(card.button);
  }
  root->SetActive(false);
  return window;
}
