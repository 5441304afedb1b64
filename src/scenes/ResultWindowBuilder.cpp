#include "content/Localized.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Shadow.h"
#include "gui/windows/GameLoseWindow.h"
#include "gui/windows/GameWinWindow.h"
#include "gui/windows/UILogicHeartsContinueButton.h"
#include "scenes/MenuBuilders.h"
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

constexpr float PanelHeight = 680;
constexpr engine::Vector2 ActionSize{800, 160};
// The rating button of the win window: offered, but smaller than the way on.
constexpr engine::Vector2 RateSize{560, 110};
constexpr engine::Vector2 SmallSize{440, 140};
constexpr int MissedSlots = 4;
// The places of the missed flags, side by side; the window moves them as it fills them, this far apart.
constexpr Spread MissedSpread{MissedSlots, 225, 10};
constexpr float MissedSlotStep = MissedSpread.width + MissedSpread.gap;
// The illustration, its top edge 760 units above the canvas's middle: on the sky above the panel.
constexpr Place Illustration{{0.5f, 0.5f}, {0, 760}, {900, 640}, {0.5f, 1}};

// The lines of the panel that move as it grows: the call to action by half its growth, the buttons under it
// by all of it.
Place Halfway(float top, engine::Vector2 size) {
  return DownSharing(top, size, PanelHeight, 0.5f);
}
Place AtBottom(float top, engine::Vector2 size, float across) {
  return DownSharing(top, size, PanelHeight, 1, across);
}

// A badge over the card: dark text on the star colour, which reads by day and by night.
constexpr ThemeColor BadgeText{engine::Color::Hex(0x1D3557), engine::Color::Hex(0x0B1A3A)};

// What both result windows show: the illustration by day and by night, the title, a line of text, the score,
// the flags the run missed, and the labelled repeat and home buttons. The window's own call to action goes in
// the returned panel.
struct ResultParts {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* card = nullptr;
  std::vector<engine::Handle<engine::Image>> pictures;
  engine::Text* title = nullptr;
  engine::Text* line = nullptr;
  engine::Text* score = nullptr;
  UIButton* repeat = nullptr;
  UIButton* home = nullptr;
  engine::SceneObject* missed = nullptr;
  std::vector<engine::Handle<engine::Image>> missedFlags;
  std::vector<engine::Handle<engine::Text>> missedNames;
  std::vector<engine::Handle<engine::SceneObject>> missedAsked;
  std::vector<engine::Handle<engine::SceneObject>> missedPicked;
  std::vector<engine::Handle<engine::SceneObject>> missedPairs;
};

// The card of missed flags, just above the panel: a title and up to four flags with their names. A flag that
// was taken for one of its look-alikes takes two places: the flag asked, with a check mark, beside the one
// picked, with a cross, on a tinted backdrop that holds the two together.
void BuildMissed(ResultParts& parts) {
  parts.missed = Node("Missed", parts.panel, OnTop(24, {1000, 300}));
  engine::Image* card = Picture("Card", parts.missed, Stretched(), "Sprites/UI/panel", palette::Face, true);
  auto* shadow = card->Owner().AddComponent<engine::Shadow>();
  shadow->EffectDistance = {0, -8};
  shadow->EffectColor = palette::Shadow;
  // Backdrops first, so that they draw behind the title and the flags; at most two pairs fit.
  for (int i = 0; i < MissedSlots / 2; ++i) {
    engine::Image* back =
        Picture("Pair" + std::to_string(i + 1), parts.missed, Up(6, {2 * MissedSlotStep - 6, 226}),
                "Sprites/UI/panel", palette::FaceAlt, true);
    back->RaycastTarget = false;
    back->Owner().SetActive(false);
    parts.missedPairs.emplace_back(&back->Owner());
  }
  // The title ends above the backdrops and the flags, descenders included.
  Label("Title", parts.missed, Down(10, {900, 52}), "missed_title",
        {40, palette::TextSoft, engine::TextAnchor::MiddleCenter, true});
  const Spread& slots = MissedSpread;
  for (int i = 0; i < MissedSlots; ++i) {
    engine::SceneObject* slot =
        Node("Flag" + std::to_string(i + 1), parts.missed, Up(14, {225, 208}, slots.Centre(i)));
    // Pivoted at its top: a flag less tall than the box keeps to the top, close to its name.
    engine::SceneObject* picture = Node("Picture", slot, FromTop(0, {190, 110}));
    auto* flag = picture->AddComponent<engine::Image>();
    flag->PreserveAspect = true;
    flag->RaycastTarget = false;
    flag->SetEnabled(false);  // nothing to draw until a run has missed a flag
    parts.missedFlags.emplace_back(flag);
    // The badges of a flag of a look-alike pair, at the picture's upper right corner: a check mark on the
    // flag asked, a cross on the one picked for it.
    for (bool asked : {true, false}) {
      engine::Image* mark = Picture(asked ? "Asked" : "Picked", picture, {{1, 1}, {0, 0}, {56, 56}},
                                    "Sprites/UI/button_round", asked ? palette::Success : palette::Error);
      mark->RaycastTarget = false;
      engine::Image* glyph =
          Picture("Glyph", &mark->Owner(), {{0.5f, 0.5f}, {0, 0}, {34, 34}},
                  asked ? "Sprites/UI/icon_check" : "Sprites/UI/icon_close", palette::White);
      glyph->RaycastTarget = false;
      mark->Owner().SetActive(false);
      (asked ? parts.missedAsked : parts.missedPicked).emplace_back(&mark->Owner());
    }
    parts.missedNames.emplace_back(
        Label("Name", slot, Up(0, {225, 86}), "", {32, palette::Text, engine::TextAnchor::UpperCenter}));
  }
  parts.missed->SetActive(false);
}

// A pill button with an icon at its left end and a localised label in the rest of the face.
Button<UIButton> LabelledButton(const std::string& name, engine::SceneObject* parent, const Place& place,
                                const char* icon, const char* key, ThemeColor face, ThemeColor text) {
  auto button = MakeButton<UIButton>(name, parent, place, "Sprites/UI/button_pill", face);
  Picture("Icon", button.face, Row::FromLeft(76, {80, 80}), std::string("Sprites/UI/") + icon, text);
  Label("Label", button.face, Padded({132, 15, 28, 15}), key,
        {48, text, engine::TextAnchor::MiddleCenter, true});
  return button;
}

ResultParts BuildResult(engine::SceneObject* parent, const std::string& name, const std::string& picture,
                        const char* titleKey, const char* lineKey, float cardHeight) {
  ResultParts parts;
  parts.root = Fill(name, parent);
  for (const char* theme : {"day", "night"}) {
    parts.pictures.emplace_back(Picture(std::string("Picture_") + theme, parts.root, Illustration,
                                        "Sprites/UI/" + picture + "_" + theme, palette::White));
  }
  // The panel grows into a tall screen's height: the card of texts keeps to its top, the two buttons to its
  // bottom and the window's call to action halfway, so the extra height goes between them. Where the banner
  // is taller (a tablet's) the whole panel is lifted.
  parts.panel = Node("Panel", parts.root, GrowingContentBlock({1000, PanelHeight}));
  KeepClearOfBanner(*parts.panel, BlockClearance, false, engine::SafeEdge::Bottom);
  // A card under the texts, so that they read on every background and canvas height.
  engine::Image* card =
      Picture("Card", parts.panel, Down(0, {920, cardHeight}), "Sprites/UI/panel", palette::Face, true);
  parts.card = &card->Owner();
  auto* shadow = card->Owner().AddComponent<engine::Shadow>();
  shadow->EffectDistance = {0, -8};
  shadow->EffectColor = palette::Shadow;
  parts.title = Label("Title", parts.panel, Down(12, {860, 100}), titleKey,
                      {80, palette::Text, engine::TextAnchor::MiddleCenter, true});
  parts.line = Label("Line", parts.panel, Down(102, {860, 56}), lineKey,
                     {40, palette::TextSoft, engine::TextAnchor::MiddleCenter});
  Label("ScoreLabel", parts.panel, Down(165, {600, 50}), "hud_score",
        {38, palette::TextSoft, engine::TextAnchor::MiddleCenter});
  parts.score = Label("Score", parts.panel, Down(210, {600, 96}), "",
                      {96, palette::Text, engine::TextAnchor::MiddleCenter, true});

  // The two buttons side by side along the panel's bottom.
  const Spread actions{2, SmallSize.x, 30};
  parts.repeat = LabelledButton("RepeatButton", parts.panel, AtBottom(530, SmallSize, actions.Centre(0)),
                                "icon_repeat", "button_repeat", palette::Primary, palette::TextOnAccent)
                     .button;
  parts.home = LabelledButton("HomeButton", parts.panel, AtBottom(530, SmallSize, actions.Centre(1)),
                              "icon_home", "button_home", palette::Primary, palette::TextOnAccent)
                   .button;
  BuildMissed(parts);
  return parts;
}

template <class W>
void WireResult(W* window, const ResultParts& parts) {
  window->_repeatButton = parts.repeat;
  window->_homeButton = parts.home;
  window->_scoreText = parts.score;
  window->_imageBackground = parts.pictures;
  window->_missedPanel = parts.missed;
  window->_missedFlags = parts.missedFlags;
  window->_missedNames = parts.missedNames;
  window->_missedAsked = parts.missedAsked;
  window->_missedPicked = parts.missedPicked;
  window->_missedPairs = parts.missedPairs;
  window->MissedSlotStep = MissedSlotStep;
}

}  // namespace

GameWinWindow* BuildGameWinWindow(engine::SceneObject* parent) {
  constexpr float CardHeight = 360;
  ResultParts parts = BuildResult(parent, "GameWinWindow", "win", "win_title", "win_text", CardHeight);
  auto* window = parts.root->AddComponent<GameWinWindow>();
  window->_windowType = EWindowType::WinGameWindow;
  Watch(*parts.root);

  // The region's stars under the title, in place of the line of text; the best score under the score.
  parts.line->Owner().SetActive(false);
  window->_stars = Stars("Stars", parts.panel, Down(128, {0, 0}), 0.8f);
  window->_bestText = Label("Best", parts.panel, Down(298, {600, 48}), "",
                            {36, palette::TextSoft, engine::TextAnchor::MiddleCenter, true});
  engine::Image* badge = Picture("NewBest", parts.panel, Down(204, {250, 72}, 300), "Sprites/UI/button_pill",
                                 palette::StarOn, true);
  Label("Text", &badge->Owner(), Padded({12, 6, 12, 6}), "new_best",
        {36, BadgeText, engine::TextAnchor::MiddleCenter, true});
  badge->Owner().SetActive(false);
  window->_newBest = &badge->Owner();

  auto like = MakeButton<UIButton>("LikeButton", parts.panel, Halfway(390, RateSize),
                                   "Sprites/UI/button_pill", palette::Face);
  Picture("Icon", like.face, Row::FromLeft(76, {72, 72}), "Sprites/UI/icon_like", palette::Primary);
  Label("Label", like.face, Row::FromLeft(320, {400, 80}), "button_rate",
        {44, palette::Text, engine::TextAnchor::MiddleCenter, true});
  engine::SceneObject* ring = Fill("Outline", like.face);
  Picture("Ring", ring, Stretched(), "Sprites/UI/button_outline", palette::Primary, true);

  window->_likeButton = like.button;
  WireResult(window, parts);
  window->_settings = AppSettings::Get();
  parts.root->SetActive(false);
  return window;
}

GameLoseWindow* BuildGameLoseWindow(engine::SceneObject* parent) {
  ResultParts parts = BuildResult(parent, "GameLoseWindow", "lose", "no_hearts", "continue_offer", 330);
  auto* window = parts.root->AddComponent<GameLoseWindow>();
  window->_windowType = EWindowType::LoseGameWindow;
  Watch(*parts.root);

  auto next = MakeButton<UIButton>("ContinueButton", parts.panel, Halfway(345, ActionSize),
                                   "Sprites/UI/button_pill", palette::Accent);
  // Three hearts that fill up in turn, the video glyph, and the label.
  auto* hearts = next.button->Owner().AddComponent<UILogicHeartsContinueButton>();
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* slot =
        Node("HeartSlot" + std::to_string(i), next.face, Row::FromLeft(86.0f + i * 78, {72, 65}));
    // The empty slot: the heart's shape, faint on the face.
    Picture("Empty", slot, Stretched(), "Sprites/UI/heart_white",
            {engine::Color(1, 1, 1, 0.4f), engine::Color(0.04f, 0.1f, 0.23f, 0.3f)});
    engine::Image* heart = Picture("Heart", slot, Stretched(), "Sprites/UI/heart_white", palette::Heart);
    hearts->_hearts.emplace_back(&heart->Owner());
  }
  Picture("Video", next.face, Row::FromLeft(342, {84, 84}), "Sprites/UI/icon_video", palette::TextOnAccent);
  Label("Label", next.face, Row::FromRight(230, {380, 90}), "button_continue",
        {54, palette::TextOnAccent, engine::TextAnchor::MiddleCenter, true});
  // No video to show: a grey cover over the whole face that says so.
  engine::Image* cover = Picture("Unavailable", next.face, Stretched(), "Sprites/UI/button_pill",
                                 {engine::Color::Hex(0xE3E8EF), engine::Color::Hex(0x2A3B5C)}, true);
  Label("Text", &cover->Owner(), Padded({40, 12, 40, 12}), "continue_unavailable",
        {40, palette::Text, engine::TextAnchor::MiddleCenter, true});
  cover->Owner().SetActive(false);

  window->_continueButton = next.button;
  window->_continueUnavailable = &cover->Owner();
  window->_reasonLabel = parts.title->Owner().GetComponent<Localized>();
  window->_offerLabel = parts.line->Owner().GetComponent<Localized>();
  WireResult(window, parts);
  parts.root->SetActive(false);
  return window;
}
