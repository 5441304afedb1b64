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
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

constexpr int Columns = 3;
constexpr engine::Vector2 Cell{330, 322};
constexpr engine::Vector2 TileSize{310, 310};
constexpr float ListTop = 380;
constexpr float ListBottom = 250;
// The empty tiles' picture, by day and by night.
constexpr ThemeColor EmptyTile{engine::Color::Hex(0xDCE4EE), engine::Color::Hex(0x2A3F66)};

// The model of a tile: the picture at the top (its own size, the apps' icons are drawn 240 square) with a
// drop shadow that collapses while pressed, and the caption under it.
engine::SceneObject* BuildTileTemplate(engine::SceneObject* parent) {
  engine::SceneObject* tile = Node("TileTemplate", parent, {{0.5f, 1}, {0, 0}, TileSize, {0.5f, 1}});
  auto* hit = tile->AddComponent<engine::Image>();
  hit->Color = engine::Color::Clear();
  auto* button = tile->AddComponent<UIButtonAppIcon>();
  button->_soundOnClick = ESound::Click;

  engine::SceneObject* icon = Node("Icon", tile, {{0.5f, 1}, {0, -6}, {240, 240}, {0.5f, 1}});
  auto* image = icon->AddComponent<engine::Image>();
  image->RaycastTarget = false;
  auto* shadow = icon->AddComponent<engine::Shadow>();
  shadow->EffectDistance = {0, -8};
  shadow->EffectColor = palette::Shadow;
  auto* press = icon->AddComponent<UIButtonShadow>();
  press->_buttonUpSetting = {0, -8};
  press->_buttonDownSetting = {0, 0};

  auto* themed = tile->AddComponent<UISwitchDayImages>();
  themed->_dayColor = EmptyTile.day;
  themed->_nightColor = EmptyTile.night;
  themed->_images.emplace_back(image);
  Watch(*tile);

  engine::Text* caption = Label("Caption", tile, {{0.5f, 0}, {0, 0}, {310, 56}, {0.5f, 0}}, "",
                                {36, palette::Text, engine::TextAnchor::MiddleCenter, true});
  caption->MinSize = 24;
  button->_image = image;
  button->_switchDay = themed;
  button->_shadow = shadow;
  button->_text = caption;
  tile->SetActive(false);
  return tile;
}

}  // namespace

// The title on the sky and the tiles three to a row below it, in a view that scrolls once there are more
// than twelve.
AppWindow* BuildAppWindow(engine::SceneObject* parent) {
  engine::SceneObject* root = Fill("AppWindow", parent);
  auto* window = root->AddComponent<AppWindow>();
  window->_windowType = EWindowType::AppWindow;

  Label("Title", root, FromTop(230, {960, 130}), "title_apps",
        {104, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});

  engine::SceneObject* list = engine::SceneObject::Create("List", root);
  engine::RectTransform& t = list->Transform();
  t.Stretch();
  t.Pivot = {0.5f, 1};
  t.SizeDelta = {-60, -(ListTop + ListBottom)};
  t.AnchoredPosition = {0, -ListTop};
  KeepClearOfBanner(*list, ListBottom - UIBannerClearance::BannerHeight(1080), true);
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
