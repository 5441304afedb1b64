#include "gui/windows/SettingsWindow.h"

#include "content/Lang.h"
#include "core/Helper.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "engine/sys/Time.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "player/GameData.h"
#include "player/PlayerDataModel.h"

engine::Vector3 SettingsWindow::FlagPosition(int index) {
  const float x = static_cast<float>(index % 5) * 203 - 406 + (index >= 10 ? 203.0f : 0.0f);
  const float y = static_cast<float>(index / 5) * -180;
  return {x, y, 0};
}

void SettingsWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("setting");
}

void SettingsWindow::PrepareShowing(const std::vector<std::string>&) {
  if (IsShow()) return;
  BackgroundConstruct::PrepareBackground("setting");
  engine::Platform::PrepareShownOverFrames(Owner());
}

void SettingsWindow::PreparePictures() {
  // The flags alone: they are what costs (each atlas file decoded down to the lowest of them), and they
  // hold little memory. The background's layers (6.6 MB) would be held, never seen, in every session that
  // does not open the settings, and press on the texture budget the windows the player does open use.
  if (_flagButtons.empty()) {
    if (const engine::SceneObject* model = LangFlagButtonPrefab.Get()) PreparePicturesOf(*model);
  }
  for (const auto& sprite : _sprites) {
    if (sprite) engine::Platform::Prepare(sprite->Page());
  }
}

UILangFlagButton* SettingsWindow::CreateFlag(std::shared_ptr<engine::Sprite> flagImage, Language lang) {
  engine::SceneObject* model = LangFlagButtonPrefab.Get();
  if (!model) return nullptr;
  auto* flag = Helper::Create<UILangFlagButton>(*model, ItemsAnchor.Get());
  if (!flag) return nullptr;
  // Scripts and tests find a flag by its language: "Flag_pl", "Flag_ja".
  flag->Owner().SetName("Flag_" + LanguageCode(lang));
  flag->Owner().SetActive(true);
  flag->Setup(std::move(flagImage), lang);
  return flag;
}

void SettingsWindow::Start() {
  _flags.assign(Languages.begin(), Languages.end());
  Lang* lang = Lang::Instance();
  const Language current = lang ? lang->CurLang() : Language::English;
  for (std::size_t i = 0; i < _flags.size(); ++i) {
    std::shared_ptr<engine::Sprite> sprite = i < _sprites.size() ? _sprites[i] : nullptr;
    UILangFlagButton* flag = CreateFlag(sprite, _flags[i]);
    if (!flag) {
      engine::Log::Error("SettingsWindow: no flag button template");
      break;
    }
    flag->SetPosition(FlagPosition(static_cast<int>(i)));
    flag->OnClick = [this](engine::SceneObject& button) { ClickButtonChangeLang(button); };
    const bool chosen = _flags[i] == current;
    flag->ActiveButton(chosen);
    if (chosen) _selectFlag = flag;
    _flagButtons.emplace_back(flag);
  }

  if (engine::Slider* slider = SoundVolume.Get()) {
    PlayerDataModel* record = GameData::GetPlayerData();
    // Set before the listener is attached, so that showing the saved volume asks for no save.
    slider->SetValueWithoutNotify(record ? record->soundVolume : 0);
    // The slider's own value is read afresh: it keeps the value in its range.
    slider->OnValueChanged = [handle = engine::Handle<engine::Slider>(slider)](float) {
      engine::Slider* s = handle.Get();
      if (s && GameData::GetPlayerData()) GameData::SetSoundVolume(s->Value());
    };
  }
  if (UIButton* reset = ResetGameButton.Get())
    reset->OnClick = [this](engine::SceneObject&) { ResetProgress(); };
  if (UIButton* undo = UndoButton.Get()) {
    undo->OnClick = [this](engine::SceneObject&) { UndoReset(); };
    undo->Show(false);
  }
}

void SettingsWindow::ClickButtonChangeLang(engine::SceneObject& button) {
  UILangFlagButton* clicked = nullptr;
  for (const auto& handle : _flagButtons) {
    if (UILangFlagButton* flag = handle.Get(); flag && &flag->Owner() == &button) {
      clicked = flag;
      break;
    }
  }
  if (!clicked) return;
  if (Lang* lang = Lang::Instance()) lang->SetCurLang(clicked->GetLanguage());
  if (UILangFlagButton* previous = _selectFlag.Get()) previous->ActiveButton(false);
  _selectFlag = clicked;
  clicked->ActiveButton(true);
  GameData::SaveInTime();
}

void SettingsWindow::ResetProgress() {
  PlayerDataModel* record = GameData::GetPlayerData();
  // The copy to undo to: the results as they were before the first of several resets in a row.
  if (record && !_progressBeforeReset) {
    _progressBeforeReset = record->progress;
    _memoryBeforeReset = record->memory;
  }
  GameData::NewGame();
  engine::Log::Info("new Game");
  _undoLeft = UndoSeconds;
  if (UIButton* undo = UndoButton.Get(); undo && _progressBeforeReset) undo->Show(true);
}

void SettingsWindow::UndoReset() {
  if (!_progressBeforeReset) return;
  if (PlayerDataModel* record = GameData::GetPlayerData()) {
    record->progress = std::move(*_progressBeforeReset);
    if (_memoryBeforeReset) record->memory = std::move(*_memoryBeforeReset);
    GameData::SaveInTime();
    engine::Log::Info("Progress restored");
  }
  EndUndoOffer();
}

void SettingsWindow::Update() {
  if (!_progressBeforeReset) return;
  _undoLeft -= engine::Time::DeltaTime();
  if (_undoLeft <= 0) EndUndoOffer();
}

void SettingsWindow::OnDisable() {
  EndUndoOffer();
}

void SettingsWindow::EndUndoOffer() {
  _progressBeforeReset.reset();
  _memoryBeforeReset.reset();
  _undoLeft = 0;
  if (UIButton* undo = UndoButton.Get()) undo->Show(false);
}

void SettingsWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(SoundVolume);
  map.Remap(ResetGameButton);
  map.Remap(ItemsAnchor);
  map.Remap(LangFlagButtonPrefab);
  map.Remap(UndoButton);
  map.Remap(_selectFlag);
  map.Remap(_flagButtons);
}
