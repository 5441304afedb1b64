#include "engine/scene/SceneObject.h"
#include "engine/ui/Shadow.h"
#include "gui/windows/PracticeSummaryWindow.h"
#include "scenes/MenuBuilders.h"
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

constexpr int Columns = 4;
constexpr int Rows = 2;
constexpr engine::Vector2 SlotSize{225, 200};
constexpr float SlotGap = 10;
constexpr float SectionTitle = 70;
constexpr engine::Vector2 SectionSize{1000, SectionTitle + Rows* SlotSize.y + 24};
constexpr float SectionGap = 28;
constexpr engine::Vector2 ButtonSize{440, 140};
constexpr float BlockHeight = 2 * SectionSize.y + SectionGap + 40 + ButtonSize.y;

// A card with its title at the top and two rows of flags with their names.
PracticeSummaryWindow::Section BuildSection(const std::string& name, engine::SceneObject* parent,
                                            const Place& place) {
  PracticeSummaryWindow::Section section;
  engine::SceneObject* panel = Node(name, parent, place);
  engine::Image* card =
      Picture("Card", panel, {{0.5f, 0.5f}, {0, 0}, SectionSize}, "Sprites/UI/panel", palette::Face, true);
  auto* shadow = card->Owner().AddComponent<engine::Shadow>();
  shadow->EffectDistance = {0, -8};
  shadow->EffectColor = palette::Shadow;
  section.Panel = panel;
  section.Card = card;
  section.RowHeight = SlotSize.y;
  section.Columns = Columns;
  section.Title = Label("Title", panel, {{0.5f, 1}, {0, -14}, {900, 56}}, "",
                        {42, palette::Text, engine::TextAnchor::MiddleCenter, true});
  for (int i = 0; i < Columns * Rows; ++i) {
    const float x = (static_cast<float>(i % Columns) - (Columns - 1) / 2.0f) * (SlotSize.x + SlotGap);
    const float y = -SectionTitle - static_cast<float>(i / Columns) * SlotSize.y;
    engine::SceneObject* slot =
        Node("Flag" + std::to_string(i + 1), panel, {{0.5f, 1}, {x, y}, SlotSize, {0.5f, 1}});
    engine::SceneObject* picture = Node("Picture", slot, {{0.5f, 1}, {0, -4}, {190, 112}, {0.5f, 1}});
    auto* flag = picture->AddComponent<engine::Image>();
    flag->PreserveAspect = true;
    flag->RaycastTarget = false;
    flag->SetEnabled(false);  // nothing to draw until a practice run ends
    section.Flags.emplace_back(flag);
    section.Names.emplace_back(Label("Name", slot, {{0.5f, 0}, {0, 2}, {SlotSize.x, 80}, {0.5f, 0}}, "",
                                     {30, palette::Text, engine::TextAnchor::UpperCenter}));
  }
  panel->SetActive(false);
  return section;
}

Button<UIButton> LabelledButton(const std::string& name, engine::SceneObject* parent, const Place& place,
                                const char* icon, const char* key) {
  auto button = MakeButton<UIButton>(name, parent, place, "Sprites/UI/button_pill", palette::Primary);
  Picture("Icon", button.face, {{0, 0.5f}, {36, 0}, {80, 80}, {0, 0.5f}}, std::string("Sprites/UI/") + icon,
          palette::TextOnAccent);
  Label("Label", button.face, {{1, 0.5f}, {-28, 0}, {place.size.x - 160, place.size.y - 30}, {1, 0.5f}}, key,
        {48, palette::TextOnAccent, engine::TextAnchor::MiddleCenter, true});
  return button;
}

}  // namespace

// "Practice done" and the region on the sky; below, the card of the flags that moved up, the card of the
// ones that stay weak, and the buttons for another practice run and for home.
PracticeSummaryWindow* BuildPracticeSummaryWindow(engine::SceneObject* parent) {
  engine::SceneObject* root = Fill("PracticeSummaryWindow", parent);
  auto* window = root->AddComponent<PracticeSummaryWindow>();
  window->_windowType = EWindowType::PracticeSummaryWindow;

  TitleLabel("Title", root, FromTop(230, {960, 130}), "practice_done",
             {104, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});
  constexpr float RegionTop = 350, RegionHeight = 88;
  engine::Text* region = TitleLabel("Region", root, FromTop(RegionTop, {960, RegionHeight}), "region_europe",
                                    {60, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});
  window->_regionName = region->Owner().GetComponent<Localized>();

  // The block grows into a tall screen's height: the first card keeps to its top, the buttons to its bottom
  // and the second card halfway, so the extra height goes between them. Where the banner is taller (a
  // tablet's) or the home indicator needs room, the whole block is lifted.
  engine::SceneObject* block = Node("Summary", root, GrowingContentBlock({SectionSize.x, BlockHeight}));
  KeepClearOfBanner(*block, BlockClearance, false, engine::SafeEdge::Bottom);
  KeepUnderTitles(*block, RegionTop + RegionHeight + TitleGap);
  window->_movedUp = BuildSection("MovedUp", block, DownSharing(0, SectionSize, BlockHeight, 0));
  window->_weak =
      BuildSection("Weak", block, DownSharing(SectionSize.y + SectionGap, SectionSize, BlockHeight, 0.5f));
  const float buttonsTop = BlockHeight - ButtonSize.y;
  const Spread buttons{2, ButtonSize.x, 30};
  window->_repeatButton =
      LabelledButton("RepeatButton", block,
                     DownSharing(buttonsTop, ButtonSize, BlockHeight, 1, buttons.Centre(0)), "icon_repeat",
                     "button_repeat")
          .button;
  window->_homeButton = LabelledButton("HomeButton", block,
                                       DownSharing(buttonsTop, ButtonSize, BlockHeight, 1, buttons.Centre(1)),
                                       "icon_home", "button_home")
                            .button;
  root->SetActive(false);
  return window;
}
