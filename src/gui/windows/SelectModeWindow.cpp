#include "gui/windows/SelectModeWindow.h"

#include "content/Lang.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "engine/sys/Time.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"
#include "quiz/GameModeFlag.h"
#include "quiz/PracticePicker.h"

void SelectModeWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  const WindowArgs read(args);
  // A number that is no region forgets the region; a text that is no number leaves it as it was.
  if (std::optional<ETypeRegion> region = read.Region(0)) {
    _region = *region;
  } else if (read.Int(0)) {
    _region = ETypeRegion::None;
  }
  // No region has been chosen yet (or an unknown one): there is no progress to show.
  if (!IsChoosable(_region)) {
    engine::Log::Error("SelectModeWindow without a region := " +
                       (args.empty() ? std::string("no argument") : args[0]));
    windowManager.SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    return;
  }
  SetBackground(Facts(_region).background);
  ShowRegion();
  _framesShown = 0;
  _runPrepared = false;
  _secondsShown = 0;
}

void SelectModeWindow::PrepareShowing(const std::vector<std::string>& args) {
  const std::optional<ETypeRegion> region = WindowArgs(args).Region(0);
  if (!region || !IsChoosable(*region) || IsShow()) return;
  BackgroundConstruct::PrepareBackground(Facts(*region).background);
  // The hidden window is filled for the region as its Setup will fill it, so that the showing draws the
  // very texts and stars drawn now; what the window reports stays the last Setup's.
  const ETypeRegion shown = _region;
  const int due = _dueCount;
  _region = *region;
  ShowRegion();
  engine::Platform::PrepareShownOverFrames(Owner());
  _region = shown;
  _dueCount = due;
}

void SelectModeWindow::ShowRegion() {
  if (Localized* title = _title.Get()) title->Key = Facts(_region).textKey;

  PlayerDataModel* record = GameData::GetPlayerData();
  const GameProgressModel* progress = record ? &record->progress.GetGameProgress(_region) : nullptr;
  for (std::size_t i = 0; i < _gameButtons.size(); ++i) {
    const TypeGameModel* entry = progress && i < progress->TypeGame.size() ? &progress->TypeGame[i] : nullptr;
    const int stars = static_cast<int>(i) + 1;
    if (UIMenuButtonImage* button = _gameButtons[i].Get())
      button->Setup(stars, entry && entry->IsWin ? stars : 0);
    if (i < _bestScores.size()) {
      if (engine::Text* best = _bestScores[i].Get()) {
        const bool hasScore = entry && entry->Score > 0;
        best->Owner().SetActive(hasScore);
        if (hasScore) best->SetText(Lang::Get("best_score_format", entry->Score));
      }
    }
  }
  ShowDue();
}

void SelectModeWindow::Update() {
  // Not in the window's own first frames, which draw it and then bake its pictures: what the game window's
  // first question needs is laid out and drawn ahead after them, in the frames the player spends choosing.
  constexpr int SettleFrames = 3;
  if (_secondsShown >= 0 && (_secondsShown += engine::Time::DeltaTime()) >= PrepareListAfterSeconds) {
    _secondsShown = -1;
    // Its flags are cut from five of the atlas files: not in the frames of the window's entrance.
    if (WindowManager) WindowManager->PrepareWindow(EWindowType::GameHelpWindow);
  }
  if (_framesShown < 0 || ++_framesShown < SettleFrames || !WindowManager) return;
  // Practice's first question, then the run's, each laid out and drawn in a frame of its own once the
  // renderer has made the one before ready.
  if (_framesShown == SettleFrames) {
    WindowManager->PrepareShowing(EWindowType::GameWindow,
                                  {window_args::From(_region), window_args::Practice});
    return;
  }
  if (engine::Platform::PreparedWaiting() > 0) return;
  if (!_runPrepared) {
    _runPrepared = true;
    WindowManager->PrepareShowing(EWindowType::GameWindow, {window_args::From(_region), window_args::Run});
    return;
  }
  // The press on a game type is the first of the frames that lead into the run: drawn ahead in a frame of
  // its own, once the game window's pictures are made.
  _framesShown = -1;
  for (const auto& button : _gameButtons) {
    if (UIMenuButtonImage* b = button.Get()) b->PreparePressedLook();
  }
  if (UIButton* practice = _practiceButton.Get()) practice->PreparePressedLook();
}

void SelectModeWindow::ShowDue() {
  PlayerDataModel* record = GameData::GetPlayerData();
  GameModeFlag flags({});
  flags.SetRegion(_region);
  const GameDataList* pool = flags.GetQuestionData();
  _dueCount = record && pool ? PracticePicker::CountDue(*pool, record->memory, GameData::Today()) : 0;
  if (engine::Text* due = _practiceDue.Get()) due->SetText(Lang::Get("practice_due_format", _dueCount));
}

void SelectModeWindow::Start() {
  for (const auto& button : _gameButtons) {
    if (UIMenuButtonImage* b = button.Get()) {
      b->OnClick = [this](engine::SceneObject& clicked) { ClickGameButton(clicked); };
    }
  }
  if (UIMenuButtonImage* info = _infoButton.Get()) {
    info->OnClick = [this](engine::SceneObject&) { ClickInfoButton(); };
  }
  if (UIButton* practice = _practiceButton.Get()) {
    practice->OnClick = [this](engine::SceneObject&) { ClickPracticeButton(); };
  }
}

void SelectModeWindow::ClickPracticeButton() {
  if (!WindowManager) return;
  WindowManager->SetGameScreen(EWindowType::GameWindow, EWindowType::None,
                               {window_args::Practice, window_args::From(_region)});
}

void SelectModeWindow::ClickGameButton(engine::SceneObject& button) {
  const int index = IndexOfClicked(_gameButtons, button);
  if (!WindowManager || index < 0) return;
  WindowManager->SetGameScreen(EWindowType::GameWindow, EWindowType::None,
                               {window_args::FromInt(index), window_args::From(_region)});
}

void SelectModeWindow::ClickInfoButton() {
  if (WindowManager) WindowManager->SetGameScreen(EWindowType::GameHelpWindow, EWindowType::None, {});
}

void SelectModeWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_gameButtons);
  map.Remap(_infoButton);
  map.Remap(_title);
  map.Remap(_bestScores);
  map.Remap(_practiceButton);
  map.Remap(_practiceDue);
}
