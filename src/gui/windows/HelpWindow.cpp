#include "gui/windows/HelpWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/GameDataModel.h"
#include "core/GameStaticData.h"
#include "core/Helper.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "engine/sys/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/widgets/UIScrollIndicator.h"

void HelpWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("game");
  if (UIButton* cover = _lookAlikeCover.Get())
    cover->OnClick = [this](engine::SceneObject&) { HideLookAlikes(); };
  HideLookAlikes();
  Create(ETypeDataModel::Flags);
  _secondsAtRest = 0;
}

void HelpWindow::PreparePictures() {
  // The first opening alone makes the entries, and its first frame would cut their flags from the atlas
  // files: the flags of the rows it shows at the top, and the entries' own pieces.
  if (!_prefabs.empty()) return;
  Window::PreparePictures();
  if (const engine::SceneObject* model = _gameInfoPrefab.Get()) PreparePicturesOf(*model);
  const GameDataList* items = GameDataModel::GetData(ETypeDataModel::Flags);
  const UIListGridComponent* grid = _gridComponent.Get();
  const engine::ScrollRect* scroll = _scroll.Get();
  if (!items || !grid || !scroll || grid->_sizeElement.y <= 0) return;
  const engine::SceneObject* viewport = scroll->Viewport.Get() ? scroll->Viewport.Get() : &scroll->Owner();
  const float height = viewport->Transform().WorldRect().height;
  if (!(height > 0)) return;
  // As CullEntries shows them: the rows in the view and one beyond its edge.
  const int rows = static_cast<int>(std::ceil(height / grid->_sizeElement.y)) + 1;
  const std::size_t count = std::min(
      items->size(), static_cast<std::size_t>(rows) * static_cast<std::size_t>(std::max(1, grid->_columns)));
  for (std::size_t i = 0; i < count; ++i) {
    const IGameDataParticleModel* item = (*items)[i];
    if (!item) continue;
    if (auto sprite = GameStaticData::GetSprite(fmt::format("{:03d}", item->GetID())))
      engine::Platform::Prepare(sprite->Page());
  }
  // The entries made and filled as Setup fills them, and the list laid out at its top and drawn ahead,
  // hidden: the opening then draws the names and framed flags from composites. Setup fills the same
  // entries with the same texts again.
  HideLookAlikes();
  Create(ETypeDataModel::Flags);
  engine::Platform::PrepareShown(Owner(), [this] {
    FitPiecesAhead(Owner());
    CullEntries();
    if (auto* indicator = Owner().GetComponentInChildren<UIScrollIndicator>()) indicator->Update();
  });
  // Its background, the game window's too: asked for again, what was made for it ahead is kept the longer
  // when the pictures held go over the renderer's budget.
  BackgroundConstruct::PrepareBackground("game");
}

void HelpWindow::Create(ETypeDataModel mode) {
  const GameDataList* items = GameDataModel::GetData(mode);
  const int count = items ? static_cast<int>(items->size()) : 0;
  CreatePrefabs(count);
  for (int i = 0; i < count; ++i) {
    IGameDataParticleModel* item = (*items)[static_cast<std::size_t>(i)];
    UIGameInfoPrefab* entry = _prefabs[static_cast<std::size_t>(i)].Get();
    if (!item || !entry) continue;
    // The picture names of the flag atlas: the id with at least three digits ("007").
    entry->Setup(fmt::format("{:03d}", item->GetID()), item->GetName());
    entry->ItemId = item->GetID();
    entry->OnTap = [this](UIGameInfoPrefab& tapped) { ShowLookAlikes(tapped.ItemId); };
  }
  if (engine::ScrollRect* scroll = _scroll.Get()) scroll->StopMovement();
  CullEntries();
}

void HelpWindow::CreatePrefabs(int count) {
  for (const auto& handle : _prefabs) {
    if (UIGameInfoPrefab* entry = handle.Get()) entry->Show(false);
  }
  engine::SceneObject* model = _gameInfoPrefab.Get();
  UIListGridComponent* grid = _gridComponent.Get();
  while (static_cast<int>(_prefabs.size()) < count) {
    UIGameInfoPrefab* entry = model ? Helper::Create<UIGameInfoPrefab>(*model, _anchor.Get()) : nullptr;
    if (!entry) {
      engine::Log::Error("HelpWindow: no entry template");
      break;
    }
    entry->Owner().SetName("Entry" + std::to_string(_prefabs.size() + 1));
    entry->Show(false);
    _prefabs.emplace_back(entry);
    if (grid) grid->AddItem(entry);
  }
  if (grid) grid->Refresh();
}

bool HelpWindow::FillLookAlikes(int id) {
  const GameDataList* items = GameDataModel::GetData(ETypeDataModel::Flags);
  engine::SceneObject* panel = _lookAlikePanel.Get();
  if (!items || !panel) return false;
  const auto find = [items](int wanted) -> const IGameDataParticleModel* {
    for (const IGameDataParticleModel* item : *items)
      if (item && item->GetID() == wanted) return item;
    return nullptr;
  };
  const IGameDataParticleModel* item = find(id);
  if (!item) return false;
  _lookAlikesOf = id;
  _lookAlikesShown.clear();
  if (const LookAlikes* table = GameDataModel::GetLookAlikes()) {
    for (int other : table->Of(id)) {
      if (_lookAlikesShown.size() < _lookAlikeButtons.size() && find(other))
        _lookAlikesShown.push_back(other);
    }
  }
  if (engine::Image* flag = _lookAlikeFlag.Get()) {
    flag->Sprite = GameStaticData::GetSprite(fmt::format("{:03d}", id));
    flag->SetEnabled(flag->Sprite != nullptr);
  }
  if (engine::Text* name = _lookAlikeName.Get()) name->SetText(item->GetName());
  for (std::size_t i = 0; i < _lookAlikeButtons.size(); ++i) {
    UIButton* button = _lookAlikeButtons[i].Get();
    if (!button) continue;
    const bool used = i < _lookAlikesShown.size();
    button->Owner().SetActive(used);
    if (!used) continue;
    const IGameDataParticleModel* other = find(_lookAlikesShown[i]);
    if (engine::Image* flag = i < _lookAlikeFlags.size() ? _lookAlikeFlags[i].Get() : nullptr) {
      flag->Sprite = GameStaticData::GetSprite(fmt::format("{:03d}", other->GetID()));
      flag->SetEnabled(flag->Sprite != nullptr);
    }
    if (engine::Text* name = i < _lookAlikeNames.size() ? _lookAlikeNames[i].Get() : nullptr)
      name->SetText(other->GetName());
    button->OnClick = [this, otherId = other->GetID()](engine::SceneObject&) { ShowLookAlikes(otherId); };
  }
  // The card grows by a row of look-alikes at a time, from its centre.
  if (engine::SceneObject* card = _lookAlikeCard.Get()) {
    const int columns = std::max(1, LookAlikeColumns);
    const int rows = (static_cast<int>(_lookAlikesShown.size()) + columns - 1) / columns;
    card->Transform().SizeDelta.y = LookAlikeCardBase + static_cast<float>(rows) * LookAlikeRowHeight;
  }
  return true;
}

void HelpWindow::ShowLookAlikes(int id) {
  if (!FillLookAlikes(id)) return;
  if (engine::SceneObject* panel = _lookAlikePanel.Get()) panel->SetActive(true);
  if (engine::ScrollRect* scroll = _scroll.Get()) scroll->StopMovement();
}

void HelpWindow::PrepareLookAlikes(int id) {
  engine::SceneObject* panel = _lookAlikePanel.Get();
  if (!panel || panel->ActiveSelf() || !FillLookAlikes(id)) return;
  engine::Platform::PrepareShown(*panel, [this] {
    // Each flag is fitted to its picture's proportions in the Update of its first frame.
    std::vector<engine::Image*> flags{_lookAlikeFlag.Get()};
    for (std::size_t i = 0; i < _lookAlikeFlags.size() && i < _lookAlikesShown.size(); ++i)
      flags.push_back(_lookAlikeFlags[i].Get());
    for (engine::Image* flag : flags) {
      if (!flag || !flag->Owner().ActiveInHierarchy()) continue;
      for (const auto& component : flag->Owner().Components()) {
        if (!dynamic_cast<engine::Graphic*>(component.get()) && component->Enabled()) component->Update();
      }
    }
  });
  HideLookAlikes();
}

void HelpWindow::HideLookAlikes() {
  _lookAlikesOf = -1;
  _lookAlikesShown.clear();
  if (engine::SceneObject* panel = _lookAlikePanel.Get()) panel->SetActive(false);
}

bool HelpWindow::TakeBack() {
  if (_lookAlikesOf < 0) return false;
  HideLookAlikes();
  return true;
}

void HelpWindow::Update() {
  if (_lookAlikesOf >= 0) return;  // the list stays as it is under the card
  HandleKeys();
  CullEntries();
  PrepareCardAtRest();
}

void HelpWindow::PrepareCardAtRest() {
  const engine::ScrollRect* scroll = _scroll.Get();
  const engine::SceneObject* content = _anchor.Get();
  if (!scroll || !content) return;
  const float top = content->Transform().WorldRect().YMax();
  if (top != _restingTop) {
    _restingTop = top;
    _secondsAtRest = 0;
    return;
  }
  if (_secondsAtRest < 0 || (_secondsAtRest += engine::Time::DeltaTime()) < CardAfterSeconds) return;
  _secondsAtRest = -1;
  // The entry at the top left of the view, the first the eye meets.
  const UIListGridComponent* grid = _gridComponent.Get();
  const engine::SceneObject* viewport = scroll->Viewport.Get() ? scroll->Viewport.Get() : &scroll->Owner();
  const float row = grid ? grid->_sizeElement.y : 0;
  if (!grid || !(row > 0)) return;
  const int columns = std::max(1, grid->_columns);
  const float viewTop = viewport->Transform().WorldRect().YMax();
  const int first = std::max(0, static_cast<int>(std::ceil((top - viewTop) / row - 0.5f))) * columns;
  if (first >= static_cast<int>(_prefabs.size())) return;
  if (const UIGameInfoPrefab* entry = _prefabs[static_cast<std::size_t>(first)].Get())
    PrepareLookAlikes(entry->ItemId);
}

void HelpWindow::HandleKeys() {
  engine::ScrollRect* scroll = _scroll.Get();
  if (!scroll) return;
  using engine::Input;
  using engine::Key;
  const UIListGridComponent* grid = _gridComponent.Get();
  const float row = grid ? grid->_sizeElement.y : 0;
  engine::SceneObject* viewport = scroll->Viewport.Get() ? scroll->Viewport.Get() : &scroll->Owner();
  const float page = viewport->Transform().WorldRect().height - row;
  // Content moves up to show what lies further down the list.
  if (Input::UseKeyDown(Key::Down)) scroll->ScrollBy({0, row});
  if (Input::UseKeyDown(Key::Up)) scroll->ScrollBy({0, -row});
  if (Input::UseKeyDown(Key::PageDown)) scroll->ScrollBy({0, page});
  if (Input::UseKeyDown(Key::PageUp)) scroll->ScrollBy({0, -page});
  if (Input::UseKeyDown(Key::End)) scroll->SetVerticalNormalizedPosition(0);
  if (Input::UseKeyDown(Key::Home)) scroll->SetVerticalNormalizedPosition(1);
}

void HelpWindow::CullEntries() {
  const UIListGridComponent* grid = _gridComponent.Get();
  engine::SceneObject* content = _anchor.Get();
  engine::ScrollRect* scroll = _scroll.Get();
  if (!grid || !content || !scroll) return;
  const int columns = std::max(1, grid->_columns);
  const float row = grid->_sizeElement.y;
  engine::SceneObject* viewport = scroll->Viewport.Get() ? scroll->Viewport.Get() : &scroll->Owner();
  const engine::Rect view = viewport->Transform().WorldRect();
  const float top = content->Transform().WorldRect().YMax();
  for (std::size_t i = 0; i < _prefabs.size(); ++i) {
    UIGameInfoPrefab* entry = _prefabs[i].Get();
    if (!entry) continue;
    const float entryTop = top - static_cast<float>(static_cast<int>(i) / columns) * row;
    // One row of margin at each edge: rows coming into view this frame are already there.
    entry->SetInView(entryTop - row < view.YMax() + row && entryTop > view.y - row);
  }
}

void HelpWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_gameInfoPrefab);
  map.Remap(_anchor);
  map.Remap(_gridComponent);
  map.Remap(_scroll);
  map.Remap(_prefabs);
  map.Remap(_lookAlikePanel);
  map.Remap(_lookAlikeCover);
  map.Remap(_lookAlikeCard);
  map.Remap(_lookAlikeFlag);
  map.Remap(_lookAlikeName);
  map.Remap(_lookAlikeButtons);
  map.Remap(_lookAlikeFlags);
  map.Remap(_lookAlikeNames);
}
