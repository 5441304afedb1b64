#include <string>

#include "engine/io/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "gui/widgets/UIButtonShadow.h"
#include "gui/widgets/UIListGridComponent.h"
#include "gui/widgets/UISwitchDayImages.h"
#include "gui/windows/AppWindow.h"
#include "scenes/MenuBuilders.h"
#include "scenes/Tiles.h"
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

constexpr int Columns = AppWindow::Columns;
constexpr engine::Vector2 Cell{330, 322};
constexpr engine::Vector2 TileSize{310, 310};
constexpr float ListTop = 380;
// Four rows of tiles fill a phone's list exactly.
constexpr float ListBottom = 1920 - ListTop - 4 * Cell.y;
// The empty tiles' picture, by day and by night.
constexpr ThemeColor EmptyTile{engine::Color::Hex(0xDCE4EE), engine::Color::Hex(0x2A3F66)};

// The model of a tile: the picture at the top (its own size, the apps' icons are drawn 240 square) with a
// drop shadow that collapses while pressed, and the caption under it.
engine::SceneObject* BuildTileTemplate(engine::SceneObject* parent) {
  TileModel tile("TileTemplate", parent, TileSize);
  auto* hit = tile.Root().AddComponent<engine::Image>();
  hit->Color = engine::Color::Clear();
  auto* button = tile.Root().AddComponent<UIButtonAppIcon>();
  button->_soundOnClick = ESound::Click;

  engine::Image* image = tile.ThemedPicture("Icon", FromTop(6, {240, 240}), EmptyTile);
  engine::SceneObject& icon = image->Owner();
  auto* shadow = icon.AddComponent<engine::Shadow>();
  shadow->EffectDistance = {0, -8};
  shadow->EffectColor = palette::Shadow;
  auto* press = icon.AddComponent<UIButtonShadow>();
  press->_buttonUpSetting = {0, -8};
  press->_buttonDownSetting = {0, 0};

  button->_image = image;
  button->_switchDay = tile.Root().GetComponent<UISwitchDayImages>();
  button->_shadow = shadow;
  button->_text = tile.Caption("Caption", Place{{0.5f, 0}, {0, 0}, {310, 56}}, 36, 24);
  return tile.Done();
}

}  // namespace

// The title on the sky and the tiles three to a row below it, in a view that scrolls once there are more
// than its height holds (twelve on a phone).
AppWindow* BuildAppWindow(engine::SceneObject* parent) {
  engine::SceneObject* root = Fill("AppWindow", parent);
  auto* window = root->AddComponent<AppWindow>();
  window->_windowType = EWindowType::AppWindow;

  TitleLabel("Title", root, FromTop(230, {960, 130}), "title_apps",
             {104, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});

  engine::SceneObject* list = engine::SceneObject::Create("List", root);
  engine::RectTransform& t = list->Transform();
  t.Stretch();
  t.Pivot = {0.5f, 1};
  t.SizeDelta = {-60, -(ListTop + ListBottom)};
  t.AnchoredPosition = {0, -ListTop};
  KeepClearOfBanner(*list, ListBottom - UIBannerClearance::BannerHeight(1080), true, engine::SafeEdge::Both);
  auto* hit = list->AddComponent<engine::Image>();
  hit->Color = engine::Color::Clear();
  list->AddComponent<engine::RectMask>();
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  scroll->Viewport = list;
  // Twelve tiles fit; the window switches scrolling on when the list holds more.
  scroll->ScrollingEnabled = false;

  engine::SceneObject* content = Node("Content", list, {{0.5f, 1}, {0, 0}, {Cell.x * Columns, 0}, {0.5f, 1}});
  auto* grid = content->AddComponent<UIListGridComponent>();
  grid->_sizeElement = Cell;
  grid->_widthComponent = static_cast<int>(Cell.x * Columns);
  grid->_columns = Columns;
  grid->_center = true;
  scroll->Content = content;

  window->_buttonPrefab = BuildTileTemplate(root);
  window->_buttonsAnchor = content;
  window->_gridComponent = grid;
  window->_scroll = scroll;
  window->_defaultImage = engine::Resources::LoadSprite("Sprites/UI/app_tile_empty");
  window->_settings = AppSettings::Get();
  root->SetActive(false);
  return window;
}
