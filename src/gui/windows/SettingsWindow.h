#pragma once
// The settings window: thirteen flags that choose the interface language, the volume of the sound effects,
// and the reset of all progress, which the player can undo for five seconds. Every change applies at once
// and is saved a short time later. The flag grid and the slider are built once, before the window's first
// frame, and keep their state between openings.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "content/Language.h"
#include "engine/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"
#include "gui/widgets/UIButton.h"
#include "gui/windows/UILangFlagButton.h"
#include "gui/windows/Window.h"
#include "player/FlagMemory.h"
#include "player/GameProgress.h"

class SettingsWindow final : public engine::Cloneable<SettingsWindow, Window> {
 public:
  // The languages offered, in grid order.
  static constexpr std::array<Language, 13> Languages = {
      Language::English,    Language::Russian,   Language::Polish, Language::German,   Language::French,
      Language::Portuguese, Language::Spanish,   Language::Korean, Language::Japanese, Language::Chinese,
      Language::Italian,    Language::Norwegian, Language::Danish};
  // Where flag `index` sits relative to ItemsAnchor: five to a row, 203 apart, rows 180 apart, the three
  // flags of the last row centred.
  [[nodiscard]] static engine::Vector3 FlagPosition(int index);
  // How long the undo of a reset is offered, in seconds of frame time.
  static constexpr float UndoSeconds = 5;

  // Scene-configured.
  engine::Handle<engine::Slider> SoundVolume;
  engine::Handle<UIButton> ResetGameButton;
  engine::Handle<engine::SceneObject> ItemsAnchor;
  engine::Handle<engine::SceneObject> LangFlagButtonPrefab;
  // Element i is the flag picture of Languages[i].
  std::vector<std::shared_ptr<engine::Sprite>> _sprites;
  // The offer to undo a reset ("Progress cleared. Undo"), shown for UndoSeconds after one.
  engine::Handle<UIButton> UndoButton;

  // Stores the manager and shows the settings background; the arguments are ignored.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  // The window as it shows, drawn ahead while the main window is on screen; nothing while it is shown.
  void PrepareShowing(const std::vector<std::string>& args) override;
  // The thirteen flags (made at the first opening from _sprites) and the pieces of their buttons.
  void PreparePictures() override;
  // Clones a flag button under ItemsAnchor and sets it up.
  UILangFlagButton* CreateFlag(std::shared_ptr<engine::Sprite> flagImage, Language lang);
  // The handler of every flag: switches the language and asks for a save.
  void ClickButtonChangeLang(engine::SceneObject& button);
  // Clears every region's results at once and offers the undo.
  void ResetProgress();
  // Puts back the results the last reset cleared and saves them; nothing once the offer has gone.
  void UndoReset();

  [[nodiscard]] UILangFlagButton* SelectedFlag() const { return _selectFlag.Get(); }
  [[nodiscard]] const std::vector<engine::Handle<UILangFlagButton>>& FlagButtons() const {
    return _flagButtons;
  }
  [[nodiscard]] bool IsUndoOffered() const { return _progressBeforeReset.has_value(); }

  // The one-time set-up: flags, slider and reset.
  void Start() override;
  // Counts the undo offer down.
  void Update() override;
  // Leaving the window ends the undo offer: the reset stays.
  void OnDisable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void EndUndoOffer();

  engine::Handle<UILangFlagButton> _selectFlag;
  std::vector<engine::Handle<UILangFlagButton>> _flagButtons;
  std::vector<Language> _flags;
  std::optional<GameProgress> _progressBeforeReset;
  std::optional<FlagMemory> _memoryBeforeReset;
  float _undoLeft = 0;
};
