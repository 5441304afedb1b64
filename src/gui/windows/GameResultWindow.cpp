#include "gui/windows/GameResultWindow.h"

#include <algorithm>

#include "ads/Admob.h"
#include "content/GameDataModel.h"
#include "core/GameStaticData.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "gui/widgets/SoundController.h"
#include "gui/windows/WindowArgs.h"
#include "quiz/GameModeFlag.h"

void GameResultWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("gameWinOrLose");
  if (args.size() < 3) {
    windowManager.SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    return;
  }
  _typeGame = args[1];
  _modeGame = args[2];
  _args = args;
  if (engine::Text* score = _scoreText.Get()) score->SetText(args[0]);
  ShowMissed(Argument(4));
  SoundController::PlaySound(ResultSound());
  ShowResult();
  SwitchDayOrNight(IsDayTheme());
}

const std::string& GameResultWindow::Argument(std::size_t index) const {
  static const std::string none;
  return index < _args.size() ? _args[index] : none;
}

void GameResultWindow::ShowMissed(const std::string& missed) {
  _missedShown.clear();
  // "id:misses" pairs; a pair that does not read is skipped (only the game window writes them).
  std::size_t from = 0;
  while (from < missed.size()) {
    std::size_t to = missed.find(',', from);
    if (to == std::string::npos) to = missed.size();
    const std::string pair = missed.substr(from, to - from);
    if (const std::optional<int> id = window_args::ToInt(pair.substr(0, pair.find(':'))))
      _missedShown.push_back(*id);
    from = to + 1;
  }
  if (_missedShown.size() > _missedFlags.size()) _missedShown.resize(_missedFlags.size());

  const GameDataList* items = GameDataModel::GetData(ETypeDataModel::Flags);
  for (std::size_t slot = 0; slot < _missedFlags.size(); ++slot) {
    engine::Image* flag = _missedFlags[slot].Get();
    engine::Text* name = slot < _missedNames.size() ? _missedNames[slot].Get() : nullptr;
    const bool used = slot < _missedShown.size();
    engine::SceneObject* entry = flag ? flag->Owner().Parent() : nullptr;
    if (entry) entry->SetActive(used);
    if (!used) continue;
    const int id = _missedShown[slot];
    if (flag) {
      std::shared_ptr<engine::Sprite> sprite = GameStaticData::GetSprite(GameModeFlag::PictureName(id));
      flag->SetEnabled(sprite != nullptr);
      flag->Sprite = std::move(sprite);
    }
    if (name) {
      std::string text;
      if (items) {
        auto it = std::find_if(items->begin(), items->end(),
                               [id](const IGameDataParticleModel* item) { return item->GetID() == id; });
        if (it != items->end()) text = (*it)->GetName();
      }
      name->SetText(std::move(text));
    }
  }
  const bool any = !_missedShown.empty();
  if (engine::SceneObject* panel = _missedPanel.Get()) panel->SetActive(any);
  // The illustration gives way to the missed flags.
  const float scale = any && _missedPanel.Get() ? IllustrationScaleWithMissed : 1.0f;
  for (auto& picture : _imageBackground) {
    if (engine::Image* image = picture.Get()) image->Owner().Transform().LocalScale = {scale, scale, 1};
  }
}

void GameResultWindow::SwitchDayOrNight(bool isDay) {
  if (_imageBackground.size() < 2) return;
  if (engine::Image* day = _imageBackground[0].Get()) day->Owner().SetActive(isDay);
  if (engine::Image* night = _imageBackground[1].Get()) night->Owner().SetActive(!isDay);
}

void GameResultWindow::WireRepeatAndHome() {
  if (UIButton* repeat = _repeatButton.Get()) {
    repeat->OnClick = [this](engine::SceneObject&) {
      if (WindowManager)
        WindowManager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {_typeGame, _modeGame});
    };
  }
  if (UIButton* home = _homeButton.Get()) {
    home->OnClick = [this](engine::SceneObject&) {
      if (WindowManager) WindowManager->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    };
  }
}

void GameResultWindow::RemapReferences(const engine::CloneMap& map) {
  Window::RemapReferences(map);
  map.Remap(_repeatButton);
  map.Remap(_homeButton);
  map.Remap(_scoreText);
  map.Remap(_imageBackground);
  map.Remap(_missedPanel);
  map.Remap(_missedFlags);
  map.Remap(_missedNames);
}

void GameResultWindow::Update() {
  if (Admob::IsVideoOnScreen()) return;
  if (!engine::Input::GetKeyDown(engine::Key::Return)) return;
  UIButton* button = MainButton();
  if (button && button->Owner().ActiveInHierarchy() && engine::Input::UseKeyDown(engine::Key::Return))
    button->Press();
}
