#include <string>

#include "engine/io/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "gui/widgets/UIListGridComponent.h"
#include "gui/widgets/UIScrollIndicator.h"
#include "gui/windows/HelpWindow.h"
#include "scenes/MenuBuilders.h"
#include "scenes/Tiles.h"
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

constexpr int Columns = 3;
constexpr engine::Vector2 Cell{330, 340};
constexpr engine::Vector2 EntrySize{306, 320};
// Room above the list for the title, and below it for the banner.
constexpr float ListTop = 380;
constexpr float ListBottom = 250;
constexpr float ListSide = 30;

// Stretches `object` over its parent less the given margins, with its pivot at its top centre: the grid
// inside starts from there.
void Inset(engine::SceneObject& object, float left, float right, float top, float bottom) {
  engine::RectTransform& t = object.Transform();
  t.Stretch();
  t.Pivot = {0.5f, 1};
  t.SizeDelta = {-(left + right), -(top + bottom)};
  t.AnchoredPosition = {(left - right) / 2, -top};
}

// The model of an entry: a card with the flag fitted to its proportions in a ring, and the name under it on
// up to two lines. Anchored at the top centre of the grid, as the grid places its elements from there.
engine::SceneObject* BuildEntryTemplate(engine::SceneObject* parent) {
  TileModel entry("EntryTemplate", parent, EntrySize);
  auto* info = entry.Root().AddComponent<UIGameInfoPrefab>();
  engine::Image* card = Picture("Card", &entry.Root(), Stretched(), "Sprites/UI/panel", palette::Face, true);
  // The card takes the taps that show the flag's look-alikes; drags still reach the list around it.
  card->RaycastTarget = true;
  auto* shadow = card->Owner().AddComponent<engine::Shadow>();
  shadow->EffectDistance = {0, -6};
  shadow->EffectColor = palette::Shadow;

  info->_image = entry.Flag(*Node("FlagBox", &entry.Root(), FromTop(24, {266, 180})), 0);
  info->_text = entry.Caption("Name", Place{{0.5f, 0}, {0, 18}, {286, 96}}, 36, 22);
  return entry.Done();
}

// A flag in its own proportions inside `box`, with the list's faint ring around it.
engine::Image* FittedFlag(engine::SceneObject* parent, const Place& box) {
  return RingedFlag(*Node("FlagBox", parent, box));
}

// The look-alikes card over the list: a dim cover that closes it, and on the card the flag tapped, large,
// with its name, and under it up to six flags players mix it up with, three to a row, each a button that
// shows its own look-alikes. No words beyond the names: the pictures side by side say it.
void BuildLookAlikes(HelpWindow* window, engine::SceneObject* root) {
  constexpr int Places = 6;
  constexpr engine::Vector2 PlaceSize{300, 260};
  engine::SceneObject* panel = Fill("LookAlikes", root);
  // The cover: a plain dim colour over the whole window, which takes the taps beside the card.
  engine::SceneObject* cover = Fill("Cover", panel);
  auto* dim = cover->AddComponent<engine::Image>();
  Tint(*cover, dim, {engine::Color(0.04f, 0.08f, 0.16f, 0.5f), engine::Color(0, 0, 0, 0.6f)});
  dim->RaycastTarget = true;
  auto* close = cover->AddComponent<UIButton>();
  close->_soundOnClick = ESound::Click;
  engine::Image* card =
      Picture("Card", panel, {{0.5f, 0.5f}, {0, -40}, {980, 1400}}, "Sprites/UI/panel", palette::Face, true);
  card->RaycastTarget = true;  // a tap on the card keeps it open
  AddDropShadow(card->Owner(), Below(10));
  engine::SceneObject* body = &card->Owner();
  window->_lookAlikeFlag = FittedFlag(body, {{0.5f, 1}, {0, -50}, {720, 360}, {0.5f, 1}});
  window->_lookAlikeName = Label("Name", body, {{0.5f, 1}, {0, -440}, {900, 90}, {0.5f, 1}}, "",
                                 {64, palette::Text, engine::TextAnchor::MiddleCenter, true});
  for (int i = 0; i < Places; ++i) {
    const int column = i % 3;
    const int row = i / 3;
    auto place = MakeButton<UIButton>(
        "LookAlike" + std::to_string(i + 1), body,
        // Pivot at the centre: the pressed look moves the face about the button's pivot.
        {{0.5f, 1},
         {(static_cast<float>(column) - 1) * (PlaceSize.x + 15), -560 - row * 280.0f - PlaceSize.y / 2},
         PlaceSize,
         {0.5f, 0.5f}},
        "Sprites/UI/panel", palette::FaceAlt);
    window->_lookAlikeFlags.emplace_back(
        FittedFlag(place.face, {{0.5f, 1}, {0, -20}, {250, 150}, {0.5f, 1}}));
    engine::Text* name = Label("Name", place.face, {{0.5f, 0}, {0, 12}, {280, 84}, {0.5f, 0}}, "",
                               {34, palette::Text, engine::TextAnchor::MiddleCenter, true});
    name->MinSize = 22;
    window->_lookAlikeNames.emplace_back(name);
    window->_lookAlikeButtons.emplace_back(place.button);
  }
  window->_lookAlikePanel = panel;
  window->_lookAlikeCover = close;
  window->_lookAlikeCard = body;
  window->LookAlikeColumns = 3;
  window->LookAlikeCardBase = 560;
  window->LookAlikeRowHeight = 280;
  panel->SetActive(false);
}

}  // namespace

// The title on the sky, and below it the list of every flag, three to a row, in a view that scrolls under a
// mask, with a thin bar at its right edge that shows where the player is in the list.
HelpWindow* BuildHelpWindow(engine::SceneObject* parent) {
  engine::SceneObject* root = Fill("HelpWindow", parent);
  auto* window = root->AddComponent<HelpWindow>();
  window->_windowType = EWindowType::GameHelpWindow;

  TitleLabel("Title", root, FromTop(230, {960, 130}), "title_learn",
             {96, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});

  engine::SceneObject* list = engine::SceneObject::Create("List", root);
  Inset(*list, ListSide, ListSide, ListTop, ListBottom);
  KeepClearOfBanner(*list, ListBottom - UIBannerClearance::BannerHeight(1080), true, engine::SafeEdge::Both);
  // The whole view catches drags, also between the cards.
  auto* hit = list->AddComponent<engine::Image>();
  hit->Color = engine::Color::Clear();
  list->AddComponent<engine::RectMask>();
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  scroll->Viewport = list;

  engine::SceneObject* content = Node("Content", list, {{0.5f, 1}, {0, 0}, {Cell.x * Columns, 0}, {0.5f, 1}});
  auto* grid = content->AddComponent<UIListGridComponent>();
  grid->_sizeElement = Cell;
  grid->_widthComponent = static_cast<int>(Cell.x * Columns);
  grid->_columns = Columns;
  grid->_center = true;
  scroll->Content = content;

  // The bar: a faint track along the right edge with the thumb in it.
  engine::SceneObject* track = engine::SceneObject::Create("ScrollBar", list);
  track->Transform().AnchorMin = {1, 0};
  track->Transform().AnchorMax = {1, 1};
  track->Transform().SizeDelta = {10, -40};
  track->Transform().AnchoredPosition = {-8, 0};
  auto* trackImage = track->AddComponent<engine::Image>();
  trackImage->Sprite = engine::Resources::LoadSprite("Sprites/UI/button_pill");
  trackImage->Type = engine::ImageType::Sliced;
  trackImage->RaycastTarget = false;
  trackImage->Color = engine::Color(0.11f, 0.21f, 0.34f, 0.18f);
  engine::SceneObject* thumb = engine::SceneObject::Create("Thumb", track);
  auto* thumbImage = thumb->AddComponent<engine::Image>();
  thumbImage->Sprite = trackImage->Sprite;
  thumbImage->Type = engine::ImageType::Sliced;
  thumbImage->RaycastTarget = false;
  thumbImage->Color = palette::Primary.day;
  auto* indicator = track->AddComponent<UIScrollIndicator>();
  indicator->_scroll = scroll;
  indicator->_thumb = thumb;

  window->_gameInfoPrefab = BuildEntryTemplate(root);
  window->_anchor = content;
  window->_gridComponent = grid;
  window->_scroll = scroll;
  BuildLookAlikes(window, root);
  root->SetActive(false);
  return window;
}
