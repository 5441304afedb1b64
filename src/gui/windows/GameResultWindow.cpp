/*
 * Fills a result window from a list of texts, either for real in Setup, with sound, or ahead of
 * time in PrepareShowing, while the window is hidden. Both go through ShowArguments, which stores
 * the list and rebuilds the row of missed flags, then call a hook for the concrete window and
 * apply the theme. The hooks and the repeat button read the stored values, so storing has to come
 * first. Update hands the Return key to whichever button MainButton picks.
 */
#include "gui/windows/GameResultWindow.h"

#include <algorithm>

#include "ads/Admob.h"
#include "content/GameDataModel.h"
#include "core/DaySwitcher.h"
#include "core/GameStaticData.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/widgets/SoundController.h"
#include "gui/widgets/UIBannerClearance.h"
#include "gui/windows/WindowArgs.h"
#include "quiz/GameModeFlag.h"

void GameResultWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("gameWinOrLose");
  if (args.size() < 3) {
    windowManager.SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    return;
  }
  // Must run before ShowResult: the loss window's override reads argument 3 from the stored list
  // to choose its texts.
  ShowArguments(args);
  SoundController::PlaySound(ResultSound());
  ShowResult();
  SwitchDayOrNight(IsDayTheme());
}

void GameResultWindow::ShowArguments(const std::vector<std::string>& args) {
  _typeGame = args[1];
  _modeGame = args[2];
  // Stored before ShowMissed is called, because Argument reads _args and would otherwise return
  // the previous run's missed list.
  _args = args;
  if (engine::Text* score = _scoreText.Get()) score->SetText(args[0]);
  ShowMissed(Argument(4));
}

namespace {

// The layout components under `object` fitted as the Update of its first frame fits them, parents first.
void LayOutAsShown(engine::SceneObject& object) {
  // An inactive object ends the walk for its whole subtree, so hidden parts are not fitted.
  if (!object.ActiveInHierarchy()) return;
  if (auto* clearance = object.GetComponent<UIBannerClearance>()) clearance->Update();
  for (std::size_t i = 0; i < object.ChildCount(); ++i) LayOutAsShown(*object.Child(i));
}

}  // namespace

void GameResultWindow::PrepareShowing(const std::vector<std::string>& args) {
  if (IsShow() || args.size() < 3) return;
  ShowArguments(args);
  ShowResultAhead();
  SwitchDayOrNight(IsDayTheme());
  engine::SceneObject& root = Owner();
  engine::Platform::PrepareShown(root, [&root] { LayOutAsShown(root); });
}

const std::string& GameResultWindow::Argument(std::size_t index) const {
  // A static empty string lets the method return a reference even when the index is out of range.
  // A reference to a stored argument lasts only until the next ShowArguments.
  static const std::string none;
  return index < _args.size() ? _args[index] : none;
}

// Works in three passes: parse the text into entries, assign entries to slots, then write every
// slot, used or not, so nothing from an earlier run stays visible. For "12:3,40:2:7" the entries
// are 12 alone and 40 with look-alike 7; the miss counts are not read, as the order already
// carries them.
void GameResultWindow::ShowMissed(const std::string& missed) {
  _missedShown.clear();
  _pairsShown.clear();
  // "id:misses" or "id:misses:lookAlikeId"; a pair that does not read is skipped (only the game window
  // writes them).
  struct Entry {
    int id;
    std::optional<int> alike;
  };
  std::vector<Entry> entries;
  std::size_t from = 0;
  while (from < missed.size()) {
    std::size_t to = missed.find(',', from);
    if (to == std::string::npos) to = missed.size();
    const std::string pair = missed.substr(from, to - from);
    const std::size_t colon = pair.find(':');
    if (const std::optional<int> id = window_args::ToInt(pair.substr(0, colon))) {
      std::optional<int> alike;
      // Without a first colon the search is skipped, since npos + 1 would wrap to 0 and start
      // again from the beginning.
      const std::size_t second = colon == std::string::npos ? colon : pair.find(':', colon + 1);
      if (second != std::string::npos) alike = window_args::ToInt(pair.substr(second + 1));
      entries.push_back({*id, alike});
    }
    // After the last pair this is one past the size, which ends the loop; an empty text never
    // enters it.
    from = to + 1;
  }

  // Fill the slots in order: a pair takes two side by side (when two are left), a single flag one.
  const GameDataList* items = GameDataModel::GetData(ETypeDataModel::Flags);
  const auto nameOf = [items](int id) {
    if (!items) return std::string();
    auto it = std::find_if(items->begin(), items->end(),
                           [id](const IGameDataParticleModel* item) { return item->GetID() == id; });
    return it != items->end() ? (*it)->GetName() : std::string();
  };
  struct Fill {
    int id;
    int mark;  // 0 none, 1 the flag asked of a pair, 2 the look-alike picked
  };
  std::vector<Fill> fills;
  std::vector<std::size_t> pairStarts;
  const std::size_t slots = _missedFlags.size();
  for (const Entry& entry : entries) {
    if (fills.size() >= slots) break;
    _missedShown.push_back(entry.id);
    // A pair needs two free slots and an unused backdrop; otherwise the item is shown alone,
    // without badges, and its look-alike is dropped. With four slots, a pair, a single and another
    // pair fill 0 and 1, then 2, then 3 with only the second pair's asked flag.
    if (entry.alike && fills.size() + 2 <= slots && pairStarts.size() < _missedPairs.size()) {
      pairStarts.push_back(fills.size());
      fills.push_back({entry.id, 1});
      fills.push_back({*entry.alike, 2});
      _pairsShown.emplace_back(entry.id, *entry.alike);
    } else {
      fills.push_back({entry.id, 0});
    }
  }

  // Position of the first slot that centres the row on 0. Three fills at a step of 235 give -235,
  // so the slots sit at -235, 0 and 235; two give -117.5 and 117.5.
  const float first = -(static_cast<float>(fills.size()) - 1) / 2 * MissedSlotStep;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    engine::Image* flag = _missedFlags[slot].Get();
    engine::Text* name = slot < _missedNames.size() ? _missedNames[slot].Get() : nullptr;
    engine::SceneObject* asked = slot < _missedAsked.size() ? _missedAsked[slot].Get() : nullptr;
    engine::SceneObject* picked = slot < _missedPicked.size() ? _missedPicked[slot].Get() : nullptr;
    const bool used = slot < fills.size();
    // The flag's parent holds the whole slot, so hiding or moving it takes everything under it
    // along.
    engine::SceneObject* entry = flag ? flag->Owner().Parent() : nullptr;
    if (entry) entry->SetActive(used);
    if (asked) asked->SetActive(used && fills[slot].mark == 1);
    if (picked) picked->SetActive(used && fills[slot].mark == 2);
    if (!used) continue;
    const int id = fills[slot].id;
    if (entry) entry->Transform().AnchoredPosition.x = first + static_cast<float>(slot) * MissedSlotStep;
    if (flag) {
      std::shared_ptr<engine::Sprite> sprite = GameStaticData::GetSprite(GameModeFlag::PictureName(id));
      // Tested before the move below, which leaves the local pointer null. A flag without a
      // picture is disabled, while its name is still set.
      flag->SetEnabled(sprite != nullptr);
      flag->Sprite = std::move(sprite);
    }
    if (name) name->SetText(nameOf(id));
  }
  for (std::size_t i = 0; i < _missedPairs.size(); ++i) {
    engine::SceneObject* back = _missedPairs[i].Get();
    if (!back) continue;
    // The backdrop is centred between its two flags: a pair starting at slot 0 in a row of three
    // lies at -235 + 0.5 * 235 = -117.5.
    back->SetActive(i < pairStarts.size());
    if (i < pairStarts.size())
      back->Transform().AnchoredPosition.x =
          first + (static_cast<float>(pairStarts[i]) + 0.5f) * MissedSlotStep;
  }
  const bool any = !_missedShown.empty();
  if (engine::SceneObject* panel = _missedPanel.Get()) panel->SetActive(any);
  // The illustration gives way to the missed flags.
  const float scale = any && _missedPanel.Get() ? IllustrationScaleWithMissed : 1.0f;
  for (auto& picture : _imageBackground) {
    if (engine::Image* image = picture.Get()) image->Owner().Transform().LocalScale = {scale, scale, 1};
  }
}

void GameResultWindow::PreparePictures() {
  BackgroundConstruct::PrepareBackground("gameWinOrLose");
  const DaySwitcher* theme = DaySwitcher::Instance();
  const bool isDay = !theme || theme->IsDay;
  std::vector<const engine::SceneObject*> skip;
  for (std::size_t i = 0; i < _imageBackground.size() && i < 2; ++i) {
    const engine::Image* picture = _imageBackground[i].Get();
    // The illustrations are both active until the window first shows and follows the theme.
    if (picture && (i == 0) != isDay) skip.push_back(&picture->Owner());
  }
  if (const engine::SceneObject* missed = _missedPanel.Get()) skip.push_back(missed);
  PreparePicturesUnder(Owner(), skip);
}

void GameResultWindow::PrepareMissed(const std::vector<int>& ids) const {
  // Stops at the slot count, since ids beyond it could not be shown.
  for (std::size_t i = 0; i < ids.size() && i < _missedFlags.size(); ++i) {
    if (auto sprite = GameStaticData::GetSprite(GameModeFlag::PictureName(ids[i])))
      engine::Platform::Prepare(sprite->Page());
  }
}

void GameResultWindow::SwitchDayOrNight(bool isDay) {
  // With fewer than two illustrations nothing is switched, so a single one stays visible in both
  // themes.
  if (_imageBackground.size() < 2) return;
  if (engine::Image* day = _imageBackground[0].Get()) day->Owner().SetActive(isDay);
  if (engine::Image* night = _imageBackground[1].Get()) night->Owner().SetActive(!isDay);
}

void GameResultWindow::WireRepeatAndHome() {
  if (UIButton* repeat = _repeatButton.Get()) {
    // The type and region are read when the button is pressed, so wiring once is enough for every
    // later result. Only two arguments are passed; the loss window adds a third, "true", to
    // continue the run instead.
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

// Handles copied from a prefab still point at the prefab's objects until remapped here, so a new
// handle field needs its own line. Subclasses call this before remapping their own.
void GameResultWindow::RemapReferences(const engine::CloneMap& map) {
  Window::RemapReferences(map);
  map.Remap(_repeatButton);
  map.Remap(_homeButton);
  map.Remap(_scoreText);
  map.Remap(_imageBackground);
  map.Remap(_missedPanel);
  map.Remap(_missedFlags);
  map.Remap(_missedNames);
  map.Remap(_missedAsked);
  map.Remap(_missedPicked);
  map.Remap(_missedPairs);
}

void GameResultWindow::Update() {
  if (Admob::IsVideoOnScreen()) return;
  if (!engine::Input::GetKeyDown(engine::Key::Return)) return;
  UIButton* button = MainButton();
  // UseKeyDown comes last in the condition, so the key press is taken only when there is an active
  // button to press.
  if (button && button->Owner().ActiveInHierarchy() && engine::Input::UseKeyDown(engine::Key::Return))
    button->Press();
}
