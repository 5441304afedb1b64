#pragma once
// Fixture for tests of the game window as the main scene holds it: the window built by its scene builder on
// a 1080 x 1920 canvas with the background view behind it, the real window manager with recording windows
// of every other type, and the services a run uses (player data, flags and texts, backgrounds, ads on the
// local test network, sounds). Taps go through the runtime's pointer dispatch at on-screen positions; the
// right answer of the question on screen is read from the game loop's "answer := " log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "TestSupport.h"
#include "ads/Admob.h"
#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "core/GameStaticData.h"
#include "engine/io/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneDump.h"
#include "game/GameFirstView.h"
#include "game/GameSecondView.h"
#include "game/GameWindow.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/widgets/BackgroundData.h"
#include "gui/widgets/SoundController.h"
#include "gui/widgets/UINewBackground.h"
#include "gui/widgets/UISwitchDayOrNight.h"
#include "gui/windows/WindowTestSupport.h"
#include "scenes/GameWindowBuilder.h"

class GameWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    adstest::Begin();
    engine::Screen::SetSize(1080, 1920);
    Lang::Instance()->Load();
    ASSERT_NE(TheGame::AddComponent<GameDataModel>(), nullptr);
    TheGame::AddComponent<BackgroundData>();
    TheGame::AddComponent<Admob>()->Loading();
    engine::SceneObject* system = engine::SceneManager::Persistent().CreateRoot("System");
    system->AddComponent<SoundController>();
    auto* catalogue = system->AddComponent<GameStaticData>();
    catalogue->_spriteAtlas = engine::Resources::LoadAtlas("atlas/flags");
    ASSERT_NE(catalogue->_spriteAtlas, nullptr);
    MakeBackground();

    canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->SortingOrder = 1;
    canvas->AddComponent<engine::CanvasScaler>();
    engine::SceneObject* windowObject = BuildGameWindow(canvas);
    ASSERT_NE(windowObject, nullptr);
    ASSERT_FALSE(windowObject->ActiveSelf()) << "built hidden";
    window = windowObject->GetComponent<GameWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWindowType(), EWindowType::GameWindow);
    for (EWindowType type :
         {EWindowType::MainWindow, EWindowType::SelectModeWindow, EWindowType::SettingsWindow,
          EWindowType::WinGameWindow, EWindowType::LoseGameWindow}) {
      others.push_back(MakeWindow(type, canvas));
    }
    manager = engine::SceneObject::Create("WindowManager")->AddComponent<WindowManager>();
    manager->_windows.emplace_back(window);
    for (RecordingWindow* w : others) manager->_windows.emplace_back(w);
    manager->Setup();
    Frames(1);
  }
  void TearDown() override {
    adstest::End();
    WindowTest::TearDown();
  }

  // The background view behind the windows, laid out as its pictures expect, with its entry point.
  void MakeBackground() {
    engine::SceneObject* backCanvas = engine::SceneObject::Create("BackgroundCanvas");
    backCanvas->AddComponent<engine::Canvas>();
    backCanvas->AddComponent<engine::CanvasScaler>();
    engine::SceneObject* o = engine::SceneObject::Create("Background", backCanvas);
    o->SetActive(false);
    o->Transform().Stretch();
    o->Transform().Pivot = {0.5f, 1};
    auto layer = [o](const char* name, engine::Vector2 pivot) {
      engine::SceneObject* l = engine::SceneObject::Create(name, o);
      l->Transform().AnchorMin = l->Transform().AnchorMax = {0.5f, 1};
      l->Transform().Pivot = pivot;
      return l->AddComponent<engine::Image>();
    };
    engine::Image* color = layer("Color", {0.5f, 1});
    color->Owner().Transform().Stretch();
    auto* view = o->AddComponent<UINewBackground>();
    view->ColorBackgroundImage = color;
    view->BackgroundBackImage = layer("Back", {0.5f, 1});
    view->BackgroundFrontImage = layer("Front", {0.5f, 0});
    view->_canvas = backCanvas->GetComponent<engine::Canvas>();
    o->AddComponent<UISwitchDayOrNight>();
    o->SetActive(true);
    engine::SceneObject::Create("Construct", backCanvas)->AddComponent<BackgroundConstruct>()->NewBackground =
        view;
  }

  RecordingWindow* Other(EWindowType type) const {
    for (RecordingWindow* w : others) {
      if (w->GetWindowType() == type) return w;
    }
    return nullptr;
  }

  void Open(std::vector<std::string> args) {
    manager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, std::move(args));
    Frames(1);
  }

  [[nodiscard]] GameFirstView* PictureView() const {
    return dynamic_cast<GameFirstView*>(window->_gameViews[0].Get());
  }
  [[nodiscard]] GameSecondView* NameView() const {
    return dynamic_cast<GameSecondView*>(window->_gameViews[1].Get());
  }
  [[nodiscard]] bool PictureViewShown() const { return PictureView()->Owner().ActiveSelf(); }
  [[nodiscard]] bool NameViewShown() const { return NameView()->Owner().ActiveSelf(); }
  [[nodiscard]] const InGameProgress& Progress() const { return window->GameLogic().Progress(); }

  // Presses and releases at the centre of `object` as shown on the reference canvas.
  static void Tap(const engine::SceneObject& object) {
    const engine::Rect r = engine::ReferenceRectOf(object);
    const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
    Frames(1);
    engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
    Frames(1);
  }

  // The scene object of answer button `index` of the view on screen.
  [[nodiscard]] engine::SceneObject& AnswerButton(int index) const {
    if (PictureViewShown()) return PictureView()->_gameButton.at(static_cast<std::size_t>(index))->Owner();
    return NameView()->_answerButtons.at(static_cast<std::size_t>(index))->Owner();
  }
  [[nodiscard]] bool IsMarkedRight(int index) const {
    if (PictureViewShown())
      return PictureView()->_gameButton.at(static_cast<std::size_t>(index))->IsMarkedRight();
    return NameView()->_answerButtons.at(static_cast<std::size_t>(index))->IsMarkedRight();
  }
  [[nodiscard]] bool IsBlocked(int index) const {
    if (PictureViewShown())
      return PictureView()->_gameButton.at(static_cast<std::size_t>(index))->IsBlocked();
    return NameView()->_answerButtons.at(static_cast<std::size_t>(index))->IsBlocked();
  }
  [[nodiscard]] int AnswerCount() const { return PictureViewShown() ? 4 : 6; }

  // Position of the right button of the question on screen, counted from 0.
  static int RightAnswer() { return LoggedRightAnswer(); }
  // Lets the moment after an answer pass (the lit right answer, or the reveal after the last heart), with a
  // deadline of five seconds of frame time.
  void SettleFeedback() const {
    for (int frame = 0; frame < 300 && window->GameLogic().InFeedback(); ++frame) Frames(1);
    ASSERT_FALSE(window->GameLogic().InFeedback()) << "the feedback moment never ended";
  }
  // Taps the right answer and waits for what follows it.
  void TapRight() {
    const int right = RightAnswer();
    ASSERT_GE(right, 0);
    Tap(AnswerButton(right));
    SettleFeedback();
  }
  // The first button that is neither right nor blocked.
  void TapWrong() {
    const int right = RightAnswer();
    for (int i = 0; i < AnswerCount(); ++i) {
      if (i != right && !IsBlocked(i)) {
        Tap(AnswerButton(i));
        SettleFeedback();
        return;
      }
    }
    FAIL() << "no wrong button left";
  }

  engine::SceneObject* canvas = nullptr;
  GameWindow* window = nullptr;
  WindowManager* manager = nullptr;
  std::vector<RecordingWindow*> others;
};
