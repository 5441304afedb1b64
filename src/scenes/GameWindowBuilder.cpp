#include "scenes/GameWindowBuilder.h"

#include <string>
#include <vector>

#include "content/Localized.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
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
#include "game/UIGrowingBand.h"
#include "game/UISecondViewImageButton.h"
#include "gui/widgets/UIAsyncImage.h"
#include "gui/widgets/UIButton.h"
#include "scenes/WindowKit.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace windowkit;

// The art's palette (tools/art/README.md), shared with the other windows.
constexpr ThemeColor kText = palette::Text;
constexpr ThemeColor kTextOnAccent = palette::TextOnAccent;
constexpr ThemeColor kFace = palette::Face;
constexpr ThemeColor kPrimary = palette::Primary;
constexpr ThemeColor kAccent = palette::Accent;
constexpr ThemeColor kStar = palette::StarOn;
constexpr ThemeColor kOutline = palette::Outline;
constexpr ThemeColor kWhite = palette::White;
constexpr ThemeColor kHeart = palette::Heart;
// The red wash of a blocked name button, a little translucent so that the name shows through.
constexpr ThemeColor kErrorStrong = WithAlpha(palette::Error, 0.92f);
// The right answer's wash: a green deep enough for the white or dark name on it to stay readable.
constexpr ThemeColor kRightStrong{engine::Color::Hex(0x1E8E4E, 0.94f), engine::Color::Hex(0x5CD68C, 0.94f)};
constexpr ThemeColor kTextSoft = palette::TextSoft;

// Vertical room of the parts of the window on the 1080-wide reference canvas: the display at the top, the
// views below it down to the banner's room.
constexpr float kMenuTop = 24;
constexpr float kMenuHeight = 150;
constexpr float kViewsTop = kMenuTop + kMenuHeight + 36;
// The views' height on a phone's canvas (1080 x 1920), for which their bands are drawn as fractions of it;
// taller views share their extra height out as below, shorter ones keep the fractions.
constexpr float kViewsHeight = 1920 - kViewsTop - BannerRoom;
// The picture view: the answers take the lower 56% on a phone and 30% of a taller screen's extra height
// (their buttons grow taller), the flag the rest; the name view: the pictures take the lower 80% and 40% of
// the extra height, the name's card the rest.
constexpr float kAnswersTop = 0.56f;
constexpr float kAnswersGrowth = 0.3f;
constexpr float kGridTop = 0.8f;
constexpr float kGridGrowth = 0.4f;
// The cross mark of a blocked name button: its size and its distance from the button's right end.
constexpr float kCrossSize = 80;
constexpr float kCrossInset = 24;
// The line that says what to do, above the flag of the picture view.
constexpr float kPromptHeight = 80;

// The game's pieces stand further off their shadows than the menus' and cast them down to the right.
constexpr Vector2 kRaised = Diagonal(6);
// The name buttons: four bands from the top, 24 units apart; the picture buttons: two columns and three
// rows in reading order, 14 units in from their cells' edges.
constexpr Grid kNameRows{1, 4, {0, 24}, 0};
constexpr Grid kPictureCells{2, 3, {0, 0}, 14};

// A band across the views between the fractions `from` and `to` of their height (less `top` under its upper
// edge), whose edges move by `fromShare` and `toShare` of the extra height of views taller than a phone's.
SceneObject* GrowingBand(const char* name, SceneObject& view, float from, float to, float fromShare,
                         float toShare, float top = 0) {
  SceneObject* band = Node(name, &view, Inside(Band({0, from}, {1, to}), {0, 0, 0, top}));
  auto* grow = band->AddComponent<UIGrowingBand>();
  grow->From = from;
  grow->To = to;
  grow->Top = top;
  grow->GrowFrom = kViewsHeight;
  grow->FromShare = fromShare;
  grow->ToShare = toShare;
  return band;
}

engine::Image* ThemedPicture(SceneObject& o, const char* sprite, ThemeColor colors, Fit fit = Fit::Stretch) {
  engine::Image* image = AddPicture(o, sprite, fit);
  Tint(o, image, colors);
  return image;
}

// A label of the game window: bold and wrapping, shrinking down to `minSize`, with no interface text of its
// own (the game fills it).
engine::Text* GameLabel(SceneObject& o, float maxSize, float minSize, engine::TextAnchor alignment,
                        ThemeColor colors) {
  return AddLabel(o, "", {maxSize, colors, alignment, true, false, minSize, true});
}

// The blocked-answer overlay: a red wash in the face's shape and a cross mark, so that a blocked answer reads
// without colour too. Hidden until the button is blocked.
SceneObject* BlockMask(SceneObject& face, const char* washSprite, ThemeColor wash, Vector2 crossAnchor,
                       Vector2 crossPosition, float crossSize) {
  SceneObject* mask = Node("Blocked", &face, Stretched());
  ThemedPicture(*Node("Wash", mask, Stretched()), washSprite, wash, Fit::Sliced);
  SceneObject* cross = Node("Cross", mask, Place{crossAnchor, crossPosition, {crossSize, crossSize}});
  AddPicture(*cross, "Sprites/UI/block_cross", Fit::Stretch);
  mask->SetActive(false);
  return mask;
}

// The right-answer overlay: a green wash in the face's shape and a check mark, so that it reads without
// colour too. Hidden until the answer is lit.
SceneObject* RightMask(SceneObject& face, const char* washSprite, ThemeColor wash, Vector2 markAnchor,
                       Vector2 markPosition, float markSize) {
  SceneObject* mask = Node("Right", &face, Stretched());
  ThemedPicture(*Node("Wash", mask, Stretched()), washSprite, wash, Fit::Sliced);
  SceneObject* mark = Node("Check", mask, Place{markAnchor, markPosition, {markSize, markSize}});
  ThemedPicture(*mark, "Sprites/UI/icon_check", kWhite);
  mask->SetActive(false);
  return mask;
}

// A flag picture that keeps its proportions inside its parent, in a ring that hides its square corners.
engine::Image* FramedFlag(SceneObject& parent, float padding, Vector2 maxSize, float shadow, ThemeColor ring,
                          Vector2 growth = {}, float growFrom = 0) {
  SceneObject* flag = Node("Flag", &parent, Place{{0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* image = flag->AddComponent<engine::Image>();
  image->PreserveAspect = true;
  image->RaycastTarget = false;
  image->SetEnabled(false);  // nothing to draw until the first question
  if (shadow > 0) AddDropShadow(*flag, Diagonal(shadow));
  // The ring lies 8 units outside the picture.
  SceneObject* frame = Node("Frame", flag, Outset(8));
  ThemedPicture(*frame, "Sprites/UI/flag_frame", ring, Fit::Sliced);
  auto* fit = flag->AddComponent<UIFlagFit>();
  fit->_image = image;
  fit->_frame = frame;
  fit->Padding = padding;
  fit->MaxSize = maxSize;
  fit->Growth = growth;
  fit->GrowFrom = growFrom;
  return image;
}

// A round button of the display, centred at `centreX` from the panel's left edge.
UIButton* RoundButton(SceneObject& panel, const char* name, const char* icon, float centreX) {
  const FaceLook look{"Sprites/UI/button_round", kPrimary, Fit::Stretch, Diagonal(5), true};
  auto button = MakeButton<UIButton>(name, &panel, Row::FromLeft(centreX, {116, 116}), look);
  SceneObject* glyph = Node("Icon", button.face, Place{{0.5f, 0.5f}, {0, 0}, {84, 84}});
  ThemedPicture(*glyph, icon, kTextOnAccent);
  FinishFace(*button.face, look);
  return button.button;
}

UIGameClock* BuildClock(SceneObject& panel) {
  // The dial at the right end of the panel, the time left beside it.
  SceneObject* o = Node("GameClock", &panel, Place{{1, 0.5f}, {-24, 0}, {300, 150}});
  auto* clock = o->AddComponent<UIGameClock>();

  SceneObject* time = Node("Time", o, Place{{0, 0.5f}, {0, 0}, {150, 100}});
  clock->_timeText = GameLabel(*time, 56, 28, engine::TextAnchor::MiddleRight, kText);

  // Scaled about its right edge, so that it keeps to the panel's end.
  SceneObject* dial = Node("Dial", o, Place{{1, 0.5f}, {0, 0}, {168, 168}});
  dial->Transform().LocalScale = {0.8f, 0.8f, 1};
  auto layer = [dial](const char* name) { return Node(name, dial, Stretched()); };
  ThemedPicture(*layer("Back"), "Sprites/UI/clock_back", kPrimary);
  SceneObject* fillObject = layer("Fill");
  engine::Image* fill = ThemedPicture(*fillObject, "Sprites/UI/clock_fill", kAccent);
  fill->Type = engine::ImageType::Filled;
  fill->FillMethod = engine::FillMethod::Radial360;
  fill->FillOrigin = static_cast<int>(engine::Origin360::Top);
  fill->FillClockwise = true;
  fill->FillAmount = 0;
  AddPicture(*layer("Face"), "Sprites/UI/clock_face", Fit::Stretch);
  // Turned about its hub, drawn at the picture's centre.
  SceneObject* hand = Node("Hand", dial, Place{{0.5f, 0.5f}, {0, 0}, {28, 150}});
  AddPicture(*hand, "Sprites/UI/clock_hand", Fit::Stretch);
  clock->_arrowTransform = hand;
  clock->_background_filler = fill;
  return clock;
}

UIGameMenu* BuildMenu(SceneObject& column) {
  SceneObject* o = Node("GameMenu", &column, FromTop(kMenuTop, {1040, kMenuHeight}));
  auto* menu = o->AddComponent<UIGameMenu>();
  ThemedPicture(*o, "Sprites/UI/panel", kFace, Fit::Sliced);
  AddDropShadow(*o, kRaised);

  // Along the panel from the left: back, the answered count, the hearts, the score; settings at the right.
  menu->BackButton = RoundButton(*o, "BackButton", "Sprites/UI/icon_back", 85);

  SceneObject* answers = Node("GameAnswers", o, Row::FromLeft(245, {180, 110}));
  auto* answersWidget = answers->AddComponent<UIGameAnswers>();
  answersWidget->_answersText = GameLabel(*Node("Text", answers, Padded({0, 26, 0, 0})), 56, 28,
                                          engine::TextAnchor::MiddleCenter, kText);
  // The run's progress under the count: a track, filled from the left as questions are answered.
  SceneObject* track = Node("Progress", answers, Place{{0.5f, 0}, {0, 2}, {170, 16}});
  ThemedPicture(*track, "Sprites/UI/slider_track", kOutline, Fit::Sliced);
  engine::Image* fill = ThemedPicture(*Node("Fill", track, Stretched()), "Sprites/UI/slider_track", kPrimary);
  fill->Type = engine::ImageType::Filled;
  fill->FillMethod = engine::FillMethod::Horizontal;
  fill->FillOrigin = static_cast<int>(engine::OriginHorizontal::Left);
  fill->FillAmount = 0;

  // The heart fills from the bottom as hearts are left; the count stands beside it.
  SceneObject* hearts = Node("GameHearts", o, Row::FromLeft(440, {150, 110}));
  auto* heartsWidget = hearts->AddComponent<UIGameHearts>();
  SceneObject* heart = Node("Heart", hearts, Place{{0, 0.5f}, {0, 0}, {90, 81}});
  AddPicture(*Node("Empty", heart, Stretched()), "Sprites/UI/heart_empty", Fit::Stretch);
  engine::Image* fullImage =
      ThemedPicture(*Node("Full", heart, Stretched()), "Sprites/UI/heart_white", kHeart);
  fullImage->Type = engine::ImageType::Filled;
  fullImage->FillMethod = engine::FillMethod::Vertical;
  fullImage->FillOrigin = static_cast<int>(engine::OriginVertical::Bottom);
  heartsWidget->_heartBackground = fullImage;
  heartsWidget->_heartsCountText = GameLabel(*Node("Count", hearts, Padded({100, 0, 0, 0})), 56, 28,
                                             engine::TextAnchor::MiddleLeft, kText);

  SceneObject* reward = Node("GameReward", o, Row::FromLeft(650, {220, 110}));
  auto* rewardWidget = reward->AddComponent<UIGameReward>();
  ThemedPicture(*Node("Star", reward, Place{{0, 0.5f}, {0, 0}, {72, 72}}), "Sprites/UI/icon_star", kStar);
  rewardWidget->_rewardText =
      GameLabel(*Node("Text", reward, Padded({82, 0, 0, 0})), 56, 28, engine::TextAnchor::MiddleLeft, kText);
  // The streak, small under the score, and the points just added, on a badge over the star.
  SceneObject* streak = Node("Streak", o, Place{{0, 0}, {540, 4}, {230, 40}});
  menu->GameStreak = GameLabel(*streak, 30, 18, engine::TextAnchor::MiddleLeft, kTextSoft);
  streak->SetActive(false);
  SceneObject* gain = Node("Gain", o, Place{{0, 1}, {520, 6}, {110, 54}});
  ThemedPicture(*gain, "Sprites/UI/button_pill", kStar, Fit::Sliced);
  menu->GameGain =
      GameLabel(*Node("Text", gain, Padded({8, 2, 8, 2})), 40, 20, engine::TextAnchor::MiddleCenter,
                {palette::Text.day, palette::TextOnAccent.night});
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
  const FaceLook look{"Sprites/UI/button_pill", kPrimary, Fit::Sliced, kRaised, true};
  // The game loop sounds the answer.
  auto parts = MakeButton<UIGameButtonText>("Answer" + std::to_string(index + 1), &parent,
                                            kNameRows.Cell(index), look, ESound::None);
  UIGameButtonText* button = parts.button;
  // The red wash goes under the name, which stays readable on it; the cross sits in the room kept free at
  // the right end.
  button->_maskBlock = BlockMask(*parts.face, "Sprites/UI/button_pill", kErrorStrong, {1, 0.5f},
                                 {-kCrossInset, 0}, kCrossSize);
  button->_maskRight = RightMask(*parts.face, "Sprites/UI/button_pill", kRightStrong, {1, 0.5f},
                                 {-kCrossInset, 0}, kCrossSize);
  // As much room on the left as the cross takes on the right, so the name stays centred.
  const float side = kCrossInset + kCrossSize + 12;
  SceneObject* label = Node("Label", parts.face, Padded({side, 8, side, 8}));
  button->_text = GameLabel(*label, 54, 24, engine::TextAnchor::MiddleCenter, kTextOnAccent);
  FinishFace(*parts.face, look);
  return button;
}

UISecondViewImageButton* PictureButton(SceneObject& parent, int index) {
  const FaceLook look{"Sprites/UI/button", kFace, Fit::Sliced, kRaised, true};
  auto parts = MakeButton<UISecondViewImageButton>("Answer" + std::to_string(index + 1), &parent,
                                                   kPictureCells.Cell(index), look, ESound::None);
  UISecondViewImageButton* button = parts.button;
  // A ring in a soft outline colour, so a white flag still shows its edge on the face.
  button->_image = FramedFlag(*parts.face, 30, {0, 0}, 0, kOutline);
  FinishFace(*parts.face, look);
  button->_maskBlock = BlockMask(*parts.face, "Sprites/UI/block_overlay", kWhite, {0.5f, 0.5f}, {0, 0}, 110);
  // Over the flag: a green ring of the button's shape and a check mark in a corner, leaving the flag in
  // sight.
  SceneObject* right = Node("Right", parts.face, Stretched());
  ThemedPicture(*Node("Ring", right, Outset(6)), "Sprites/UI/button_outline", kRightStrong, Fit::Sliced);
  SceneObject* badge = Node("Check", right, Place{{1, 1}, {-10, -10}, {84, 84}});
  ThemedPicture(*badge, "Sprites/UI/button_round", kRightStrong);
  ThemedPicture(*Node("Mark", badge, Place{{0.5f, 0.5f}, {0, 0}, {60, 60}}), "Sprites/UI/icon_check", kWhite);
  right->SetActive(false);
  button->_maskRight = right;
  return button;
}

GameFirstView* BuildPictureView(SceneObject& views) {
  SceneObject* o = Node("GameFirstView", &views, Stretched());
  auto* view = o->AddComponent<GameFirstView>();
  o->AddComponent<UIAnswerKeys>();

  // What to do at the top, the flag under it over the upper part, the answers under that.
  SceneObject* prompt = Node("Prompt", o, Inside(AcrossTop(kPromptHeight), {40, 0, 40, 0}));
  GameLabel(*prompt, 46, 26, engine::TextAnchor::MiddleCenter, kText);
  prompt->AddComponent<Localized>()->Key = "question_picture";

  // On a tall screen the flag may grow to 960 x 680 (from 880 x 520) as its band gains 420 units.
  SceneObject* flagBand = GrowingBand("FlagBand", *o, kAnswersTop, 1, kAnswersGrowth, 1, kPromptHeight);
  const float flagBandHeight = (1 - kAnswersTop) * kViewsHeight - kPromptHeight;
  auto* flagImage =
      FramedFlag(*flagBand, 28, {880, 520}, 10, kWhite, Vector2{80.0f / 420, 160.0f / 420}, flagBandHeight);
  auto* asyncImage = flagImage->Owner().AddComponent<UIAsyncImage>();
  asyncImage->_image = flagImage;
  view->_image = asyncImage;

  SceneObject* answersBand = GrowingBand("AnswersBand", *o, 0, kAnswersTop, 0, kAnswersGrowth);
  // The fit box sizes the answers' block at run time: 4 x 170 high on a phone, all of its band's growth
  // taller on a taller screen, so that the room around it stays.
  SceneObject* answers = Node("Answers", answersBand, Place{});
  auto* box = answers->AddComponent<UIFitBox>();
  box->MaxSize = {960, 4 * 170};
  box->Growth = {0, 1};
  box->GrowFrom = kAnswersTop * kViewsHeight;
  box->Alignment = {0.5f, 0.5f};
  for (int i = 0; i < kNameRows.rows; ++i) view->_gameButton.emplace_back(NameButton(*answers, i));
  o->SetActive(false);
  return view;
}

GameSecondView* BuildNameView(SceneObject& views) {
  SceneObject* o = Node("GameSecondView", &views, Stretched());
  auto* view = o->AddComponent<GameSecondView>();
  o->AddComponent<UIAnswerKeys>();

  // The name on a card at the top, the pictures under it.
  SceneObject* nameBand = GrowingBand("NameBand", *o, kGridTop, 1, kGridGrowth, 1);
  SceneObject* card = Node("Card", nameBand, Place{});
  auto* cardBox = card->AddComponent<UIFitBox>();
  cardBox->Left = cardBox->Right = 40;
  cardBox->Top = cardBox->Bottom = 10;
  cardBox->MaxSize = {1000, 260};
  ThemedPicture(*card, "Sprites/UI/panel", kFace, Fit::Sliced);
  AddDropShadow(*card, kRaised);
  // What to do, small at the top of the card, and the name under it.
  SceneObject* prompt = Node("Prompt", card, Inside(AcrossTop(56, 14), {48, 0, 48, 0}));
  GameLabel(*prompt, 38, 22, engine::TextAnchor::MiddleCenter, kTextSoft);
  prompt->AddComponent<Localized>()->Key = "question_name";
  SceneObject* question = Node("Question", card, Padded({48, 16, 48, 70}));
  view->_questionText = GameLabel(*question, 76, 30, engine::TextAnchor::MiddleCenter, kText);

  SceneObject* gridBand = GrowingBand("GridBand", *o, 0, kGridTop, 0, kGridGrowth);
  // 1150 high on a phone, all of its band's growth taller on a taller screen.
  SceneObject* grid = Node("Grid", gridBand, Place{});
  auto* gridBox = grid->AddComponent<UIFitBox>();
  gridBox->Left = gridBox->Right = 26;
  gridBox->MaxSize = {1000, 1150};
  gridBox->Growth = {0, 1};
  gridBox->GrowFrom = kGridTop * kViewsHeight;
  for (int i = 0; i < kPictureCells.columns * kPictureCells.rows; ++i)
    view->_answerButtons.emplace_back(PictureButton(*grid, i));
  o->SetActive(false);
  return view;
}

// A pill button with a localised label.
UIButton* DialogButton(SceneObject& parent, const char* name, const char* key, Vector2 position,
                       ThemeColor face, ThemeColor text) {
  const FaceLook look{"Sprites/UI/button_pill", face, Fit::Sliced, kRaised, true};
  auto button = MakeButton<UIButton>(name, &parent, Place{{0.5f, 0}, position, {380, 130}}, look);
  SceneObject* label = Node("Label", button.face, Padded({24, 10, 24, 10}));
  GameLabel(*label, 50, 26, engine::TextAnchor::MiddleCenter, text);
  label->AddComponent<Localized>()->Key = key;
  FinishFace(*button.face, look);
  return button.button;
}

// "Leave this run?" over the whole window: a dimmed cover that catches every tap (the answers under it cannot
// be reached), and a card with the question, the way out and the way back to the run.
void BuildLeaveDialog(SceneObject& window, GameWindow& game) {
  SceneObject* o = Node("LeaveDialog", &window, Stretched());
  auto* cover = o->AddComponent<engine::Image>();
  cover->Color = engine::Color(0.02f, 0.05f, 0.12f, 0.55f);
  SceneObject* card = Node("Card", o, Place{{0.5f, 0.5f}, {0, 80}, {900, 440}});
  ThemedPicture(*card, "Sprites/UI/panel", kFace, Fit::Sliced);
  AddDropShadow(*card, Diagonal(8));
  SceneObject* title = Node("Title", card, FromTop(50, {800, 150}));
  GameLabel(*title, 64, 32, engine::TextAnchor::MiddleCenter, kText);
  title->AddComponent<Localized>()->Key = "leave_run_title";
  game._stayButton = DialogButton(*card, "StayButton", "leave_run_stay", {-205, 50}, kPrimary, kTextOnAccent);
  game._leaveButton = DialogButton(*card, "LeaveButton", "leave_run_leave", {205, 50}, kFace, kText);
  // The way out is outlined so that it reads as a button on the card's own colour.
  if (SceneObject* face = game._leaveButton->Owner().Find("Face")) {
    ThemedPicture(*Node("Outline", face, Stretched()), "Sprites/UI/button_outline", kPrimary, Fit::Sliced);
  }
  o->SetActive(false);
  game._leaveDialog = o;
}

}  // namespace

engine::SceneObject* BuildGameWindow(engine::SceneObject* parent) {
  SceneObject* o = Node("GameWindow", parent, Stretched());
  o->SetActive(false);
  auto* window = o->AddComponent<GameWindow>();
  window->_windowType = EWindowType::GameWindow;

  SceneObject* column = Node("Column", o, CentredColumn(1080));
  PinToSafeArea(*column, engine::SafeEdge::Both);
  window->_gameMenu = BuildMenu(*column);
  SceneObject* views = Node("Views", column, AboveBanner(kViewsTop));
  KeepClearOfBanner(*views, BannerRoom - UIBannerClearance::BannerHeight(1080), true);
  window->_gameViews = {BuildPictureView(*views), BuildNameView(*views)};
  BuildLeaveDialog(*o, *window);
  return o;
}
