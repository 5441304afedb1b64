#include "gui/windows/AppWindow.h"

#include <algorithm>
#include <cctype>

#include "core/Helper.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/windows/GameAppDataModel.h"

void AppWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("app");
}

void AppWindow::PrepareShowing(const std::vector<std::string>&) {
  if (IsShow()) return;
  BackgroundConstruct::PrepareBackground("app");
  engine::Platform::PrepareShownOverFrames(Owner());
}

void AppWindow::PreparePictures() {
  Window::PreparePictures();
  // The same sprites the tiles will show (the resource cache hands out one per picture).
  for (const JsonAppInfoModel& app : GameAppDataModel().GetApps(_settings)) {
    if (const std::shared_ptr<engine::Sprite> picture = app.GetSprite())
      engine::Platform::Prepare(picture->Page());
  }
}

UIButtonAppIcon* AppWindow::CreateButton(std::shared_ptr<engine::Sprite> image, engine::Color color,
                                         const std::string& text) {
  engine::SceneObject* model = _buttonPrefab.Get();
  UIButtonAppIcon* tile = model ? Helper::Create<UIButtonAppIcon>(*model, _buttonsAnchor.Get()) : nullptr;
  if (!tile) return nullptr;
  tile->Owner().SetActive(true);
  tile->SetImage(std::move(image));
  tile->SetColor(color);
  tile->SetText(text);
  return tile;
}

void AppWindow::Start() {
  _apps = GameAppDataModel().GetApps(_settings);
  const int appCount = static_cast<int>(_apps.size());
  UIListGridComponent* grid = _gridComponent.Get();
  if (grid && _rowHeight <= 0) _rowHeight = grid->_sizeElement.y;
  // As many rows of tiles as the list's height holds, four at least (five on a tall phone), so that a tall
  // screen's list is as full as a phone's.
  const float listHeight = ListHeight();
  const int rows =
      std::max(MinTiles / Columns, _rowHeight > 0 ? static_cast<int>(listHeight / _rowHeight) : 0);
  const int tiles = std::max(rows * Columns, Helper::ToMod(appCount, Columns));
  for (int i = 0; i < tiles; ++i) {
    const bool hasApp = i < appCount;
    const JsonAppInfoModel* app = hasApp ? &_apps[static_cast<std::size_t>(i)] : nullptr;
    std::shared_ptr<engine::Sprite> picture = app ? app->GetSprite() : _defaultImage;
    if (app && !picture) engine::Log::Error("App icon not found := Sprites/AppIcons/" + app->nameAppIcon);
    UIButtonAppIcon* tile = CreateButton(std::move(picture), app ? engine::Color::White() : _defaultColor,
                                         app ? app->GetText() : std::string());
    if (!tile) {
      engine::Log::Error("AppWindow: no tile template");
      break;
    }
    // Scripts and tests find a tile by its place: "AppTile1" is the first.
    tile->Owner().SetName("AppTile" + std::to_string(i + 1));
    tile->ActiveSwitchDayNight(!hasApp);
    tile->ActiveShadow(hasApp);
    tile->ActiveButton(hasApp);
    if (grid) grid->AddItem(tile);
    tile->OnClick = [this](engine::SceneObject& button) { ClickToAppButton(button); };
    _buttons.emplace_back(tile);
  }
  Arrange();
}

float AppWindow::ListHeight() const {
  const engine::ScrollRect* scroll = _scroll.Get();
  return scroll ? scroll->Owner().Transform().Size().y : 0;
}

void AppWindow::Arrange() {
  UIListGridComponent* grid = _gridComponent.Get();
  engine::ScrollRect* scroll = _scroll.Get();
  _arrangedFor = ListHeight();
  if (!grid) return;
  const int rows = (static_cast<int>(grid->Count()) + Columns - 1) / Columns;
  const float room = _arrangedFor - static_cast<float>(rows) * _rowHeight;
  // The rows spread over the list's height, the last row's bottom on the list's, while they fit in it; a
  // list they do not fit scrolls.
  grid->_sizeElement.y = _rowHeight + (room > 0 && rows > 1 ? room / static_cast<float>(rows - 1) : 0);
  if (scroll) {
    scroll->Vertical = true;
    scroll->ScrollingEnabled = room < -0.5f;
  }
  grid->Refresh();
}

void AppWindow::Update() {
  // A resized screen (a turned phone, a resized browser) spreads or scrolls the rows anew.
  if (!_buttons.empty() && ListHeight() != _arrangedFor) Arrange();
}

bool AppWindow::IsWebAddress(std::string_view url) {
  auto startsWith = [url](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  return startsWith("https://") || startsWith("http://");
}

void AppWindow::ClickToAppButton(engine::SceneObject& button) {
  const auto found = std::find_if(_buttons.begin(), _buttons.end(), [&](const auto& handle) {
    const UIButtonAppIcon* tile = handle.Get();
    return tile && &tile->Owner() == &button;
  });
  if (found == _buttons.end()) return;
  const auto position = static_cast<std::size_t>(found - _buttons.begin());
  if (position >= _apps.size()) return;
  const std::string& url = _apps[position].appUrl;
  // The list is a packed resource, but a tap must never hand the system anything but a web page.
  if (!IsWebAddress(url)) {
    engine::Log::Error("App address refused (not http or https) := " + url);
    return;
  }
  Helper::GotoURL(url);
}

void AppWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_buttonsAnchor);
  map.Remap(_buttonPrefab);
  map.Remap(_scroll);
  map.Remap(_gridComponent);
  map.Remap(_buttons);
}
