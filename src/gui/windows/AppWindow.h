#pragma once
// The apps window: a grid of tiles for the places the game points the player to (the game's own page, free
// places to learn more about flags, and the open data its names and pictures come from), read once from
// "db/appInfo". At least twelve tiles are shown (as many rows as the list's height holds), the ones without
// an app as themed empty tiles; the grid scrolls when there are more. A tap opens the tile's address with the
// platform's URL opener (never a shell); an address that is not http or https is refused.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "gui/widgets/UIListGridComponent.h"
#include "gui/windows/JsonAppInfoModel.h"
#include "gui/windows/UIButtonAppIcon.h"
#include "gui/windows/Window.h"
#include "player/AppSettings.h"

class AppWindow final : public engine::Cloneable<AppWindow, Window> {
 public:
  // The fewest tiles shown (more when a taller list holds more rows), and the tiles in a row.
  static constexpr int MinTiles = 12;
  static constexpr int Columns = 3;

  // Scene-configured.
  std::shared_ptr<engine::Sprite> _defaultImage;
  engine::Color _defaultColor = engine::Color::White();
  engine::Handle<engine::SceneObject> _buttonsAnchor;
  engine::Handle<engine::SceneObject> _buttonPrefab;
  AppSettings _settings;
  engine::Handle<engine::ScrollRect> _scroll;
  engine::Handle<UIListGridComponent> _gridComponent;

  // Stores the manager and shows the apps background; the arguments are ignored.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  // The window as it shows, drawn ahead while the main window is on screen; nothing while it is shown.
  void PrepareShowing(const std::vector<std::string>& args) override;
  // The window's pieces and the apps' pictures, which its first frame would otherwise decode.
  void PreparePictures() override;
  // Clones a tile under the anchor with this picture, colour and caption.
  UIButtonAppIcon* CreateButton(std::shared_ptr<engine::Sprite> image, engine::Color color,
                                const std::string& text);
  // The handler of every tile.
  void ClickToAppButton(engine::SceneObject& button);
  // Whether the address may be opened: http or https, and something after the scheme.
  [[nodiscard]] static bool IsWebAddress(std::string_view url);

  [[nodiscard]] const std::vector<JsonAppInfoModel>& Apps() const { return _apps; }
  [[nodiscard]] const std::vector<engine::Handle<UIButtonAppIcon>>& Buttons() const { return _buttons; }

  // The one-time set-up: reads the list and builds the tiles.
  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  [[nodiscard]] float ListHeight() const;
  // Spreads the rows over the list's height, or lets the list scroll when they do not fit.
  void Arrange();

  std::vector<JsonAppInfoModel> _apps;
  std::vector<engine::Handle<UIButtonAppIcon>> _buttons;
  float _rowHeight = 0;     // a row's height as configured, before spreading
  float _arrangedFor = -1;  // the list's height the rows were arranged for
};
