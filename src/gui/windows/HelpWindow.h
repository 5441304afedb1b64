#pragma once
// The learning list: every flag of the content set with its name in the current language, in a scrolling
// grid (drag with inertia, the mouse wheel, the arrow, page, Home and End keys), with a sign of where the
// player is in it. Entries are cloned from a template at the first opening and reused at every later one;
// only the rows on screen (and one beyond each edge) are drawn.
#include <vector>

#include "content/ETypeDataModel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "gui/widgets/UIListGridComponent.h"
#include "gui/windows/UIGameInfoPrefab.h"
#include "gui/windows/Window.h"

class HelpWindow final : public engine::Cloneable<HelpWindow, Window> {
 public:
  // Scene-configured: the model of an entry, the parent of the entries (the scrolling content), the grid
  // on it, and the scroll view around it.
  engine::Handle<engine::SceneObject> _gameInfoPrefab;
  engine::Handle<engine::SceneObject> _anchor;
  engine::Handle<UIListGridComponent> _gridComponent;
  engine::Handle<engine::ScrollRect> _scroll;

  // Shows the game background and fills the list with the whole flags set; the arguments are ignored.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  // Fills the list with the items of that content kind, in the order of the set, and scrolls to its top.
  void Create(ETypeDataModel mode);
  // Makes sure at least `count` entries exist, all hidden, and lays the grid out.
  void CreatePrefabs(int count);

  [[nodiscard]] const std::vector<engine::Handle<UIGameInfoPrefab>>& Prefabs() const { return _prefabs; }

  // Keys, then which entries are near enough to the view to be drawn.
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void HandleKeys();
  void CullEntries();

  std::vector<engine::Handle<UIGameInfoPrefab>> _prefabs;
};
