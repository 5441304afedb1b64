#include "scenes/GameWindowBuilder.h"

#include <string>
#include <vector>

#include "content/Localized.h"
#include "engine/io/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/GameFirstView.h"
#include "game/GameSecondView.h"
#include "game/GameWindow.h"
#include "game/UIAnswerKeys.h"
#include "game/UIFitBox.h"
#include "game/UIFlagFit.h"
#include "game/UIGameAnswers.h"
#include "game/UIGameButtonText.h"
#include "game/UIGameClock.h"
#include "game/UIGameHearts.h"
#include "game/UIGameMenu.h"
#include "game/UIGameReward.h"
#include "game/UISecondViewImageButton.h"
#include "gui/widgets/UIAsyncImage.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/UIButtonPushEffect.h"
#include "gui/widgets/UIButtonShadow.h"
#include "gui/widgets/UIColorText.h"
#include "gui/widgets/UISwitchDayImages.h"
#include "gui/widgets/UISwitchDayOrNight.h"
#include "scenes/WindowKit.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// The art's palette (tools/art/README.md), shared with the other windows, and the colours only this
// window uses.
using Themed = windowkit::ThemeColor;
namespace palette = windowkit::palette;
constexpr Themed kText = palette::Text;
constexpr Themed kTextOnAccent = palette::TextOnAccent;
constexpr Themed kFace = palette::Face;
constexpr Themed kPrimary = palette::Primary;
constexpr Themed kAccent = palette::Accent;
constexpr Themed kStar = palette::StarOn;
constexpr Themed kOutline = palette::StarOff;
constexpr Themed kWhite = palette::White;
constexpr Color kShadow = palette::Shadow;
constexpr Themed kErrorStrong{Color::Hex(0xE5484D, 0.92f), Color::Hex(0xF0606A, 0.92f)};
constexpr Themed kHeart{Color::Hex(0xFF4F6D), Color::Hex(0xFF6B81)};
// The right answer's wash: a green deep enough for the white or dark name on it to stay readable.
constexpr Themed kRightStrong{Color::Hex(0x1E8E4E, 0.94f), Color::Hex(0x5CD68C, 0.94f)};
constexpr Themed kTextSoft = palette::TextSoft;

// Vertical room of the parts of the window on the 1080-wide reference canvas: the display at the top, the
// banner advertisement (the width of the screen at 320 x 50) at the bottom.
constexpr float kMenuTop = 24;
constexpr float kMenuHeight = 150;
constexpr float kViewsTop = kMenuTop + kMenuHeight + 36;
constexpr float kBannerRoom = 1080.0f * 50 / 320 + 24;
// The cross mark of a blocked name button: its size and its distance from the button's right end.
constexpr float kCrossSize = 80;
constexpr float kCrossInset = 24;
// The line that says what to do, above the flag of the picture view.
constexpr float kPromptHeight = 80;

SceneObject* Node(const std::string& name, SceneObject* parent) {
  return SceneObject::Create(name, parent);
}

// Anchored at one point of the parent, with the pivot there too.
void Pin(SceneObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
  engine::RectTransform& t = o.Transform();
  t.AnchorMin = t.AnchorMax = anchor;
  t.Pivot = anchor;
  t.AnchoredPosition = position;
  t.SizeDelta = size;
}

// Stretched over the fraction [min, max] of the parent, less `inset` on every side.
void Span(SceneObject& o, Vector2 min, Vector2 max, float inset = 0) {
  engine::RectTransform& t = o.Transform();
  t.AnchorMin = min;
  t.AnchorMax = max;
  t.Pivot = {0.5f, 0.5f};
  t.AnchoredPosition = {0, 0};
  t.SizeDelta = {-2 * inset, -2 * inset};
}

// Stretched over the parent less these margins.
void Inset(SceneObject& o, float left, float bottom, float right, float top) {
  engine::RectTransform& t = o.Transform();
  t.AnchorMin = {0, 0};
  t.AnchorMax = {1, 1};
  t.Pivot = {0.5f, 0.5f};
  t.SizeDelta = {-(left + right), -(top + bottom)};
  t.AnchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

engine::Image* Picture(SceneObject& o, const char* sprite, bool sliced = false) {
  auto* image = o.AddComponent<engine::Image>();
  image->Sprite = engine::Resources::LoadSprite(sprite);
  if (!image->Sprite) engine::Log::Error(std::string("Game window: no sprite ") + sprite);
  if (sliced) image->Type = engine::ImageType::Sliced;
  image->RaycastTarget = false;
  return image;
}

// Day and night colours for the images of `o`, applied by a theme watcher on it.
void Theme(SceneObject& o, std::vector<engine::Handle<engine::Image>> images, Themed colors) {
  auto* themed = o.AddComponent<UISwitchDayImages>();
  themed->_dayColor = colors.day;
  themed->_nightColor = colors.night;
  themed->_images = std::move(images);
  if (!o.GetComponent<UISwitchDayOrNight>()) o.AddComponent<UISwitchDayOrNight>();
}

engine::Image* ThemedPicture(SceneObject& o, const char* sprite, Themed colors, bool sliced = false) {
  engine::Image* image = Picture(o, sprite, sliced);
  image->Color = colors.day;
  Theme(o, {image}, colors);
  return image;
}

engine::Text* Label(SceneObject& o, float maxSize, float minSize, engine::TextAnchor alignment, Themed colors,
                    bool bold = true) {
  auto* text = o.AddComponent<engine::Text>();
  text->FontSize = maxSize;
  text->BestFit = true;
  text->MaxSize = maxSize;
  text->MinSize = minSize;
  text->Wrap = true;
  text->Bold = bold;
  text->Alignment = alignment;
  text->Color = colors.day;
  text->RaycastTarget = false;
  auto* colorText = o.AddComponent<UIColorText>();
  colorText->_dayColor = colors.day;
  colorText->_nightColor = colors.night;
  o.AddComponent<UISwitchDayOrNight>();
  return text;
}

void DropShadow(SceneObject& o, float distance) {
  auto* shadow = o.AddComponent<engine::Shadow>();
  shadow->EffectDistance = {distance, -distance};
  shadow->EffectColor = kShadow;
}

// The parts every button shares: a clear hit rectangle on the button object, and a face that carries the
// drop shadow, the pressed look and the button's content. Returns the face.
SceneObject* ButtonFace(SceneObject& button, const char* sprite, Themed colors, bool sliced, float shadow) {
  auto* hit = button.AddComponent<engine::Image>();
  hit->Color = Color::Clear();
  SceneObject* face = Node("Face", &button);
  face->Transform().Stretch();
  ThemedPicture(*face, sprite, colors, sliced);
  DropShadow(*face, shadow);
  face->AddComponent<UIButtonShadow>()->_buttonUpSetting = {shadow, -shadow};
  return face;
}

// The overlay of the pressed look: the face's own picture, drawn over the content.
void PressOverlay(SceneObject& face, const char* sprite, bool sliced) {
  SceneObject* overlay = Node("Pressed", &face);
  overlay->Transform().Stretch();
  face.AddComponent<UIButtonPushEffect>()->_pushImage = Picture(*overlay, sprite, sliced);
}

// The blocked-answer overlay: a red wash in the face's shape and a cross mark, so that a blocked answer reads
// without colour too. Hidden until the button is blocked.
SceneObject* BlockMask(SceneObject& face, const char* washSprite, Themed wash, Vector2 crossAnchor,
                       Vector2 crossPosition, float crossSize) {
  SceneObject* mask = Node("Blocked", &face);
  mask->Transform().Stretch();
  SceneObject* washObject = Node("Wash", mask);
  washObject->Transform().Stretch();
  ThemedPicture(*washObject, washSprite, wash, true);
  SceneObject* cross = Node("Cross", mask);
  Pin(*cross, crossAnchor, crossPosition, {crossSize, crossSize});
  Picture(*cross, "Sprites/UI/block_cross");
  mask->SetActive(false);
  return mask;
}

// The right-answer overlay: a green wash in the face's shape and a check mark, so that it reads without
// colour too. Hidden until the answer is lit.
SceneObject* RightMask(SceneObject& face, const char* washSprite, Themed wash, Vector2 markAnchor,
                       Vector2 markPosition, float markSize) {
  SceneObject* mask = Node("Right", &face);
  mask->Transform().Stretch();
  SceneObject* washObject = Node("Wash", mask);
  washObject->Transform().Stretch();
  ThemedPicture(*washObject, washSprite, wash, true);
  SceneObject* mark = Node("Check", mask);
  Pin(*mark, markAnchor, markPosition, {markSize, markSize});
  ThemedPicture(*mark, "Sprites/UI/icon_check", kWhite);
  mask->SetActive(false);
  return mask;
}

// A flag picture that keeps its proportions inside its parent, in a ring that hides its square corners.
engine::Image* FramedFlag(SceneObject& parent, float padding, Vector2 maxSize, float shadow, Themed ring) {
  SceneObject* flag = Node("Flag", &parent);
  Pin(*flag, {0.5f, 0.5f}, {0, 0}, {0, 0});
  flag->Transform().Pivot = {0.5f, 0.5f};
  auto* image = flag->AddComponent<engine::Image>();
  image->PreserveAspect = true;
  image->RaycastTarget = false;
  image->SetEnabled(false);  // nothing to draw until the first question
  if (shadow > 0) DropShadow(*flag, shadow);
  SceneObject* frame = Node("Frame", flag);
  frame->Transform().Stretch();
  frame->Transform().SizeDelta = {16, 16};  // the ring lies 8 units outside the picture
  ThemedPicture(*frame, "Sprites/UI/flag_frame", ring, true);
  auto* fit = flag->AddComponent<UIFlagFit>();
  fit->_image = image;
  fit->_frame = frame;
  fit->Padding = padding;
  fit->MaxSize = maxSize;
  return image;
}

UIButton* RoundButton(SceneObject& parent, const char* name, const char* icon, float centreX) {
  SceneObject* o = Node(name, &parent);
  Pin(*o, {0, 0.5f}, {centreX, 0}, {116, 116});
  o->Transform().Pivot = {0.5f, 0.5f};
  SceneObject* face = ButtonFace(*o, "Sprites/UI/button_round", kPrimary, false, 5);
  SceneObject* glyph = Node("Icon", face);
  Pin(*glyph, {0.5f, 0.5f}, {0, 0}, {84, 84});
  ThemedPicture(*glyph, icon, kTextOnAccent);
  PressOverlay(*face, "Sprites/UI/button_round", false);
  auto* button = o->AddComponent<UIButton>();
  button->_soundOnClick = ESound::Click;
  return button;
}

// A child of the display's panel, centred at `centreX` from the panel's left edge.
SceneObject* MenuItem(SceneObject& panel, const char* name, float centreX, Vector2 size) {
  SceneObject* o = Node(name, &panel);
  Pin(*o, {0, 0.5f}, {centreX, 0}, size);
  o->Transform().Pivot = {0.5f, 0.5f};
  return o;
}

UIGameClock* BuildClock(SceneObject& panel) {
  // The dial at the right end of the panel, the time left beside it.
  SceneObject* o = Node("GameClock", &panel);
  Pin(*o, {1, 0.5f}, {-24, 0}, {300, 150});
  auto* clock = o->AddComponent<UIGameClock>();

  SceneObject* time = Node("Time", o);
  Pin(*time, {0, 0.5f}, {0, 0}, {150, 100});
  clock->_timeText = Label(*time, 56, 28, engine::TextAnchor::MiddleRight, kText);

  SceneObject* dial = Node("Dial", o);
  Pin(*dial, {1, 0.5f}, {0, 0}, {168, 168});
  dial->Transform().Pivot = {1, 0.5f};
  dial->Transform().LocalScale = {0.8f, 0.8f, 1};
  auto layer = [dial](const char* name) {
    SceneObject* l = Node(name, dial);
    l->Transform().Stretch();
    return l;
  };
  ThemedPicture(*layer("Back"), "Sprites/UI/clock_back", kPrimary);
  SceneObject* fillObject = layer("Fill");
  engine::Image* fill = ThemedPicture(*fillObject, "Sprites/UI/clock_fill", kAccent);
  fill->Type = engine::ImageType::Filled;
  fill->FillMethod = engine::FillMethod::Radial360;
  fill->FillOrigin = static_cast<int>(engine::Origin360::Top);
  fill->FillClockwise = true;
  fill->FillAmount = 0;
  Picture(*layer("Face"), "Sprites/UI/clock_face");
  SceneObject* hand = Node("Hand", dial);
  Pin(*hand, {0.5f, 0.5f}, {0, 0}, {28, 150});
  hand->Transform().Pivot = {0.5f, 0.5f};  // the hub, drawn at the picture's centre
  Picture(*hand, "Sprites/UI/clock_hand");
  clock->_arrowTransform = hand;
  clock->_background_filler = fill;
  return clock;
}

UIGameMenu* BuildMenu(SceneObject& column) {
  SceneObject* o = Node("GameMenu", &column);
  Pin(*o, {0.5f, 1}, {0, -kMenuTop}, {1040, kMenuHeight});
  auto* menu = o->AddComponent<UIGameMenu>();
  ThemedPicture(*o, "Sprites/UI/panel", kFace, true);
  DropShadow(*o, 6);

  menu->BackButton = RoundButton(*o, "BackButton", "Sprites/UI/icon_back", 85);

  SceneObject* answers = MenuItem(*o, "GameAnswers", 245, {180, 110});
  auto* answersWidget = answers->AddComponent<UIGameAnswers>();
  SceneObject* answersText = Node("Text", answers);
  Inset(*answersText, 0, 26, 0, 0);
  answersWidget->_answersText = Label(*answersText, 56, 28, engine::TextAnchor::MiddleCenter, kText);
  // The run's progress under the count: a track, filled from the left as questions are answered.
  SceneObject* track = Node("Progress", answers);
  Pin(*track, {0.5f, 0}, {0, 2}, {170, 16});
  ThemedPicture(*track, "Sprites/UI/slider_track", kOutline, true);
  SceneObject* fillObject = Node("Fill", track);
  fillObject->Transform().Stretch();
  engine::Image* fill = ThemedPicture(*fillObject, "Sprites/UI/slider_track", kPrimary);
  fill->Type = engine::ImageType::Filled;
  fill->FillMethod = engine::FillMethod::Horizontal;
  fill->FillOrigin = static_cast<int>(engine::OriginHorizontal::Left);
  fill->FillAmount = 0;

  // The heart fills from the bottom as hearts are left; the count stands beside it.
  SceneObject* hearts = MenuItem(*o, "GameHearts", 440, {150, 110});
  auto* heartsWidget = hearts->AddComponent<UIGameHearts>();
  SceneObject* heart = Node("Heart", hearts);
  Pin(*heart, {0, 0.5f}, {0, 0}, {90, 81});
  SceneObject* empty = Node("Empty", heart);
  empty->Transform().Stretch();
  Picture(*empty, "Sprites/UI/heart_empty");
  SceneObject* full = Node("Full", heart);
  full->Transform().Stretch();
  engine::Image* fullImage = ThemedPicture(*full, "Sprites/UI/heart_white", kHeart);
  fullImage->Type = engine::ImageType::Filled;
  fullImage->FillMethod = engine::FillMethod::Vertical;
  fullImage->FillOrigin = static_cast<int>(engine::OriginVertical::Bottom);
  heartsWidget->_heartBackground = fullImage;
  SceneObject* count = Node("Count", hearts);
  Inset(*count, 100, 0, 0, 0);
  heartsWidget->_heartsCountText = Label(*count, 56, 28, engine::TextAnchor::MiddleLeft, kText);

  SceneObject* reward = MenuItem(*o, "GameReward", 650, {220, 110});
  auto* rewardWidget = reward->AddComponent<UIGameReward>();
  SceneObject* star = Node("Star", reward);
  Pin(*star, {0, 0.5f}, {0, 0}, {72, 72});
  ThemedPicture(*star, "Sprites/UI/icon_star", kStar);
  SceneObject* rewardText = Node("Text", reward);
  Inset(*rewardText, 82, 0, 0, 0);
  rewardWidget->_rewardText = Label(*rewardText, 56, 28, engine::TextAnchor::MiddleLeft, kText);
  // The streak, small under the score, and the points just added, on a badge over the star.
  SceneObject* streak = Node("Streak", o);
  Pin(*streak, {0, 0}, {540, 4}, {230, 40});
  menu->GameStreak = Label(*streak, 30, 18, engine::TextAnchor::MiddleLeft, kTextSoft);
  streak->SetActive(false);
  SceneObject* gain = Node("Gain", o);
  Pin(*gain, {0, 1}, {520, 6}, {110, 54});
  ThemedPicture(*gain, "Sprites/UI/button_pill", kStar, true);
  SceneObject* gainText = Node("Text", gain);
  Inset(*gainText, 8, 2, 8, 2);
  menu->GameGain = Label(*gainText, 40, 20, engine::TextAnchor::MiddleCenter,
                         {Color::Hex(0x1D3557), Color::Hex(0x0B1A3A)});
  gain->SetActive(false);

  menu->SettingButton = RoundButton(*o, "SettingButton", "Sprites/UI/icon_settings", 1040 - 85);
  menu->GameAnswers = answersWidget;
  menu->GameHearts = heartsWidget;
  menu->GameReward = rewardWidget;
  menu->GameProgressBar = fill;
  menu->GameClock = BuildClock(*o);
  menu->GameClock->Owner().SetActive(false);
  return menu;
}

UIGameButtonText* NameButton(SceneObject& parent, int index) {
  SceneObject* o = Node("Answer" + std::to_string(index + 1), &parent);
  // Four bands from the top, 24 units apart.
  const float top = 1.0f - static_cast<float>(index) / 4;
  Span(*o, {0, top - 0.25f}, {1, top});
  o->Transform().SizeDelta = {0, -24};
  SceneObject* face = ButtonFace(*o, "Sprites/UI/button_pill", kPrimary, true, 6);
  auto* button = o->AddComponent<UIGameButtonText>();
  // The red wash goes under the name, which stays readable on it; the cross sits in the room kept free at
  // the right end.
  button->_maskBlock =
      BlockMask(*face, "Sprites/UI/button_pill", kErrorStrong, {1, 0.5f}, {-kCrossInset, 0}, kCrossSize);
  button->_maskRight =
      RightMask(*face, "Sprites/UI/button_pill", kRightStrong, {1, 0.5f}, {-kCrossInset, 0}, kCrossSize);
  SceneObject* label = Node("Label", face);
  // As much room on the left as the cross takes on the right, so the name stays centred.
  const float side = kCrossInset + kCrossSize + 12;
  Inset(*label, side, 8, side, 8);
  button->_text = Label(*label, 54, 24, engine::TextAnchor::MiddleCenter, kTextOnAccent);
  PressOverlay(*face, "Sprites/UI/button_pill", true);
  button->_soundOnClick = ESound::None;  // the game loop sounds the answer
  return button;
}

UISecondViewImageButton* PictureButton(SceneObject& parent, int index) {
  SceneObject* o = Node("Answer" + std::to_string(index + 1), &parent);
  // Two columns and three rows, in reading order.
  const float column = static_cast<float>(index % 2);
  const float row = static_cast<float>(index / 2);
  Span(*o, {column / 2, (2 - row) / 3}, {(column + 1) / 2, (3 - row) / 3}, 14);
  SceneObject* face = ButtonFace(*o, "Sprites/UI/button", kFace, true, 6);
  auto* button = o->AddComponent<UISecondViewImageButton>();
  // A ring in a soft outline colour, so a white flag still shows its edge on the face.
  button->_image = FramedFlag(*face, 30, {0, 0}, 0, kOutline);
  PressOverlay(*face, "Sprites/UI/button", true);
  button->_maskBlock = BlockMask(*face, "Sprites/UI/block_overlay", kWhite, {0.5f, 0.5f}, {0, 0}, 110);
  // Over the flag: a green ring of the button's shape and a check mark in a corner, leaving the flag in
  // sight.
  SceneObject* right = Node("Right", face);
  right->Transform().Stretch();
  SceneObject* ring = Node("Ring", right);
  ring->Transform().Stretch();
  ring->Transform().SizeDelta = {12, 12};
  ThemedPicture(*ring, "Sprites/UI/button_outline", kRightStrong, true);
  SceneObject* badge = Node("Check", right);
  Pin(*badge, {1, 1}, {-10, -10}, {84, 84});
  ThemedPicture(*badge, "Sprites/UI/button_round", kRightStrong);
  SceneObject* check = Node("Mark", badge);
  Pin(*check, {0.5f, 0.5f}, {0, 0}, {60, 60});
  ThemedPicture(*check, "Sprites/UI/icon_check", kWhite);
  right->SetActive(false);
  button->_maskRight = right;
  button->_soundOnClick = ESound::None;
  return button;
}

GameFirstView* BuildPictureView(SceneObject& views) {
  SceneObject* o = Node("GameFirstView", &views);
  o->Transform().Stretch();
  auto* view = o->AddComponent<GameFirstView>();
  o->AddComponent<UIAnswerKeys>();

  // What to do, above the flag.
  SceneObject* prompt = Node("Prompt", o);
  Span(*prompt, {0, 1}, {1, 1});
  prompt->Transform().Pivot = {0.5f, 1};
  prompt->Transform().SizeDelta = {-80, kPromptHeight};
  Label(*prompt, 46, 26, engine::TextAnchor::MiddleCenter, kText);
  prompt->AddComponent<Localized>()->Key = "question_picture";

  SceneObject* flagBand = Node("FlagBand", o);
  Span(*flagBand, {0, 0.56f}, {1, 1});
  flagBand->Transform().SizeDelta = {0, -kPromptHeight};
  flagBand->Transform().AnchoredPosition = {0, -kPromptHeight / 2};
  auto* flagImage = FramedFlag(*flagBand, 28, {880, 520}, 10, kWhite);
  auto* asyncImage = flagImage->Owner().AddComponent<UIAsyncImage>();
  asyncImage->_image = flagImage;
  view->_image = asyncImage;

  SceneObject* answersBand = Node("AnswersBand", o);
  Span(*answersBand, {0, 0}, {1, 0.56f});
  SceneObject* answers = Node("Answers", answersBand);
  auto* box = answers->AddComponent<UIFitBox>();
  box->MaxSize = {960, 4 * 170};
  box->Alignment = {0.5f, 0.5f};
  for (int i = 0; i < 4; ++i) view->_gameButton.emplace_back(NameButton(*answers, i));
  o->SetActive(false);
  return view;
}

GameSecondView* BuildNameView(SceneObject& views) {
  SceneObject* o = Node("GameSecondView", &views);
  o->Transform().Stretch();
  auto* view = o->AddComponent<GameSecondView>();
  o->AddComponent<UIAnswerKeys>();

  SceneObject* nameBand = Node("NameBand", o);
  Span(*nameBand, {0, 0.8f}, {1, 1});
  SceneObject* card = Node("Card", nameBand);
  auto* cardBox = card->AddComponent<UIFitBox>();
  cardBox->Left = cardBox->Right = 40;
  cardBox->Top = cardBox->Bottom = 10;
  cardBox->MaxSize = {1000, 260};
  ThemedPicture(*card, "Sprites/UI/panel", kFace, true);
  DropShadow(*card, 6);
  // What to do, small at the top of the card, and the name under it.
  SceneObject* prompt = Node("Prompt", card);
  Span(*prompt, {0, 1}, {1, 1});
  prompt->Transform().Pivot = {0.5f, 1};
  prompt->Transform().SizeDelta = {-96, 56};
  prompt->Transform().AnchoredPosition = {0, -14};
  Label(*prompt, 38, 22, engine::TextAnchor::MiddleCenter, kTextSoft);
  prompt->AddComponent<Localized>()->Key = "question_name";
  SceneObject* question = Node("Question", card);
  Inset(*question, 48, 16, 48, 70);
  view->_questionText = Label(*question, 76, 30, engine::TextAnchor::MiddleCenter, kText);

  SceneObject* gridBand = Node("GridBand", o);
  Span(*gridBand, {0, 0}, {1, 0.8f});
  SceneObject* grid = Node("Grid", gridBand);
  auto* gridBox = grid->AddComponent<UIFitBox>();
  gridBox->Left = gridBox->Right = 26;
  gridBox->MaxSize = {1000, 1150};
  for (int i = 0; i < 6; ++i) view->_answerButtons.emplace_back(PictureButton(*grid, i));
  o->SetActive(false);
  return view;
}

// A pill button with a localised label.
UIButton* DialogButton(SceneObject& parent, const char* name, const char* key, Vector2 position, Themed face,
                       Themed text) {
  SceneObject* o = Node(name, &parent);
  Pin(*o, {0.5f, 0}, position, {380, 130});
  o->Transform().Pivot = {0.5f, 0};
  SceneObject* faceObject = ButtonFace(*o, "Sprites/UI/button_pill", face, true, 6);
  SceneObject* label = Node("Label", faceObject);
  Inset(*label, 24, 10, 24, 10);
  Label(*label, 50, 26, engine::TextAnchor::MiddleCenter, text);
  label->AddComponent<Localized>()->Key = key;
  PressOverlay(*faceObject, "Sprites/UI/button_pill", true);
  auto* button = o->AddComponent<UIButton>();
  button->_soundOnClick = ESound::Click;
  return button;
}

// "Leave this run?" over the whole window: a dimmed cover that catches every tap (the answers under it cannot
// be reached), and a card with the question, the way out and the way back to the run.
void BuildLeaveDialog(SceneObject& window, GameWindow& game) {
  SceneObject* o = Node("LeaveDialog", &window);
  o->Transform().Stretch();
  auto* cover = o->AddComponent<engine::Image>();
  cover->Color = Color(0.02f, 0.05f, 0.12f, 0.55f);
  SceneObject* card = Node("Card", o);
  Pin(*card, {0.5f, 0.5f}, {0, 80}, {900, 440});
  card->Transform().Pivot = {0.5f, 0.5f};
  ThemedPicture(*card, "Sprites/UI/panel", kFace, true);
  DropShadow(*card, 8);
  SceneObject* title = Node("Title", card);
  Pin(*title, {0.5f, 1}, {0, -50}, {800, 150});
  Label(*title, 64, 32, engine::TextAnchor::MiddleCenter, kText);
  title->AddComponent<Localized>()->Key = "leave_run_title";
  game._stayButton = DialogButton(*card, "StayButton", "leave_run_stay", {-205, 50}, kPrimary, kTextOnAccent);
  game._leaveButton = DialogButton(*card, "LeaveButton", "leave_run_leave", {205, 50}, kFace, kText);
  // The way out is outlined so that it reads as a button on the card's own colour.
  if (SceneObject* face = game._leaveButton->Owner().Find("Face")) {
    SceneObject* ring = Node("Outline", face);
    ring->Transform().Stretch();
    ThemedPicture(*ring, "Sprites/UI/button_outline", kPrimary, true);
  }
  o->SetActive(false);
  game._leaveDialog = o;
}

}  // namespace

engine::SceneObject* BuildGameWindow(engine::SceneObject* parent) {
  SceneObject* o = Node("GameWindow", parent);
  o->SetActive(false);
  o->Transform().Stretch();
  auto* window = o->AddComponent<GameWindow>();
  window->_windowType = EWindowType::GameWindow;

  // A column of the reference width, centred, so a canvas wider than 1080 keeps the layout's proportions.
  SceneObject* column = Node("Column", o);
  Span(*column, {0.5f, 0}, {0.5f, 1});
  column->Transform().SizeDelta = {1080, 0};

  window->_gameMenu = BuildMenu(*column);
  SceneObject* views = Node("Views", column);
  Inset(*views, 0, kBannerRoom, 0, kViewsTop);
  window->_gameViews = {BuildPictureView(*views), BuildNameView(*views)};
  BuildLeaveDialog(*o, *window);
  return o;
}
