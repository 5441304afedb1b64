#include <string>

#include "engine/gfx/SpriteAtlas.h"
#include "engine/io/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "gui/widgets/UISliderControlColor.h"
#include "gui/windows/SettingsWindow.h"
#include "scenes/MenuBuilders.h"
#include "scenes/Tiles.h"
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

constexpr float PanelWidth = 1040;
constexpr float PanelHeight = 1160;
constexpr engine::Vector2 FlagSize{184, 132};
constexpr engine::Vector2 SliderSize{760, 72};
constexpr engine::Vector2 ResetSize{700, 130};

// The flag that stands for each language of the grid, by picture name in the flag atlas: the United
// Kingdom for English, Brazil for the Brazilian Portuguese of the texts, Norway for Norwegian, and so on.
constexpr const char* LanguageFlags[] = {"826", "643", "616", "276", "250", "076", "724",
                                         "410", "392", "156", "380", "578", "208"};
static_assert(std::size(LanguageFlags) == SettingsWindow::Languages.size());

// The model of a flag button: a card face with the flag fitted to its proportions in a ring. The flag's
// colour marks the chosen language, so it carries no theme tint of its own.
engine::SceneObject* BuildFlagTemplate(engine::SceneObject* parent) {
  auto flag = MakeButton<UILangFlagButton>("FlagTemplate", parent, {{0.5f, 0.5f}, {0, 0}, FlagSize},
                                           "Sprites/UI/flag_card", palette::Face);
  TileModel tile(flag.button->Owner());
  flag.button->_flagImage = tile.Flag(*flag.face, 14);
  engine::Image* mark = Picture("Chosen", &flag.button->Owner(), Up(-29, {132, 14}), "Sprites/UI/button_pill",
                                palette::Accent, true);
  mark->Owner().SetActive(false);
  flag.button->_chosenMark = &mark->Owner();
  return tile.Done();
}

engine::Slider* BuildSlider(engine::SceneObject* parent, const Place& place) {
  engine::SceneObject* o = Node("VolumeSlider", parent, place);
  auto sliced = [](engine::SceneObject& at, const char* sprite) {
    auto* image = at.AddComponent<engine::Image>();
    image->Sprite = engine::Resources::LoadSprite(sprite);
    image->Type = engine::ImageType::Sliced;
    return image;
  };
  // The whole height catches the pointer; the track is drawn thinner.
  auto* hit = o->AddComponent<engine::Image>();
  hit->Color = engine::Color::Clear();
  engine::SceneObject* track = Node("Background", o, Padded({0, 18, 0, 18}));
  engine::Image* trackImage = sliced(*track, "Sprites/UI/slider_track");
  trackImage->RaycastTarget = false;
  engine::SceneObject* area = Node("Area", o, Padded({0, 18, 0, 18}));
  engine::SceneObject* fill = Fill("Fill", area);
  engine::Image* fillImage = sliced(*fill, "Sprites/UI/slider_fill");
  fillImage->RaycastTarget = false;
  // The slider moves the knob by its anchors along the area.
  engine::SceneObject* knob = Node("Handle", area, Row::FromLeft(0, {72, 72}));
  auto* knobImage = knob->AddComponent<engine::Image>();
  knobImage->Sprite = engine::Resources::LoadSprite("Sprites/UI/slider_knob");
  knobImage->RaycastTarget = false;
  auto* slider = o->AddComponent<engine::Slider>();
  slider->FillRect = fill;
  slider->HandleRect = knob;
  auto* colors = o->AddComponent<UISliderControlColor>();
  colors->Handle = knobImage;
  colors->Background = trackImage;
  colors->FullBackground = fillImage;
  colors->ColorBackgroundDay = palette::Primary.day;
  colors->ColorBackgroundNight = palette::Primary.night;
  colors->ColorHandleDay = palette::Accent.day;
  colors->ColorHandleNight = palette::Accent.night;
  Watch(*o);
  return slider;
}

}  // namespace

// The title on the sky; on a card below: the thirteen language flags with the chosen language's name, the
// volume slider, the reset button and, for five seconds after a reset, the offer to undo it.
SettingsWindow* BuildSettingsWindow(engine::SceneObject* parent) {
  engine::SceneObject* root = Fill("SettingsWindow", parent);
  auto* window = root->AddComponent<SettingsWindow>();
  window->_windowType = EWindowType::SettingsWindow;

  constexpr float TitleTop = 230, TitleHeight = 130;
  TitleLabel("Title", root, FromTop(TitleTop, {960, TitleHeight}), "title_settings",
             {104, palette::TextOnSky, engine::TextAnchor::MiddleCenter, true, true});

  // The card grows into a tall screen's height: the languages keep to its top, the reset button to its
  // bottom and the volume halfway, so the extra height goes between them. Where the banner is taller (a
  // tablet's) the whole card is lifted.
  engine::SceneObject* panel = Node("Panel", root, GrowingContentBlock({PanelWidth, PanelHeight}));
  KeepClearOfBanner(*panel, BlockClearance, false, engine::SafeEdge::Bottom);
  KeepUnderTitles(*panel, TitleTop + TitleHeight + TitleGap);
  engine::Image* card = Picture("Card", panel, Stretched(), "Sprites/UI/panel", palette::Face, true);
  auto* shadow = card->Owner().AddComponent<engine::Shadow>();
  shadow->EffectDistance = {0, -8};
  shadow->EffectColor = palette::Shadow;

  Label("LanguageLabel", panel, Down(35, {900, 70}), "settings_language",
        {50, palette::Text, engine::TextAnchor::MiddleCenter, true});
  // The point the window lays the flags out around.
  engine::SceneObject* anchor = Node("Flags", panel, Down(190, {0, 0}));
  window->ItemsAnchor = anchor;
  window->LangFlagButtonPrefab = BuildFlagTemplate(root);
  const std::shared_ptr<engine::SpriteAtlas> atlas = engine::Resources::LoadAtlas("atlas/flags");
  for (const char* name : LanguageFlags) window->_sprites.push_back(atlas ? atlas->GetSprite(name) : nullptr);
  // The chosen language in its own words, under the grid.
  Label("LanguageName", panel, Down(640, {900, 64}), "language_name",
        {46, palette::TextSoft, engine::TextAnchor::MiddleCenter});

  Label("VolumeLabel", panel, DownSharing(738, {900, 64}, PanelHeight, 0.5f), "settings_sound_volume",
        {46, palette::Text, engine::TextAnchor::MiddleCenter, true});
  window->SoundVolume = BuildSlider(panel, DownSharing(820, SliderSize, PanelHeight, 0.5f));

  const Place resetPlace = DownSharing(945, ResetSize, PanelHeight, 1);
  auto reset =
      MakeButton<UIButton>("ResetButton", panel, resetPlace, "Sprites/UI/button_pill", palette::Accent);
  Picture("Icon", reset.face, Row::FromLeft(90, {80, 80}), "Sprites/UI/icon_reset", palette::TextOnAccent);
  Label("Label", reset.face, Row::FromLeft(405, {510, 80}), "settings_reset_progress",
        {46, palette::TextOnAccent, engine::TextAnchor::MiddleCenter, true});
  window->ResetGameButton = reset.button;

  // Over the reset button while it is offered: the reset is done, and this takes it back.
  auto undo =
      MakeButton<UIButton>("UndoButton", panel, resetPlace, "Sprites/UI/button_pill", palette::Primary);
  Picture("Icon", undo.face, Row::FromLeft(90, {80, 80}), "Sprites/UI/icon_repeat", palette::TextOnAccent);
  Label("Label", undo.face, Row::FromLeft(405, {510, 80}), "settings_reset_undo",
        {42, palette::TextOnAccent, engine::TextAnchor::MiddleCenter, true});
  window->UndoButton = undo.button;
  undo.button->Owner().SetActive(false);

  root->SetActive(false);
  return window;
}
