#include "gui/windows/HelpWindow.h"

#include <fmt/format.h>

#include "content/GameDataModel.h"
#include "core/Helper.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "engine/ui/Input.h"

void HelpWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("game");
  Create(ETypeDataModel::Flags);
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

void HelpWindow::Update() {
  HandleKeys();
  CullEntries();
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
}
