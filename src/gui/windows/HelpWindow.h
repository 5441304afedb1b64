#pragma once
// The learning list: every flag of the content set with its name in the current language, in a scrolling
// grid (drag with inertia, the mouse wheel, the arrow, page, Home and End keys), with a sign of where the
// player is in it. Entries are cloned from a template at the first opening and reused at every later one;
// only the rows on screen (and one beyond each edge) are drawn. A tap on an entry shows its flag large over
// the list with the flags that players mix it up with, each with its name; a tap beside the card or the back
// action closes it, a tap on one of the look-alikes shows that flag's look-alikes.
#include <vector>

#include "content/ETypeDataModel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "gui/widgets/UIButton.h"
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
  // Scene-configured, optional: the look-alikes card over the list (hidden until an entry is tapped), its
  // cover that closes it, the card's own rectangle (its height follows the number of look-alikes), the
  // flag tapped with its name, and the places of the look-alikes (a button each, with a picture and a name,
  // in the order they fill, LookAlikeColumns to a row).
  engine::Handle<engine::SceneObject> _lookAlikePanel;
  engine::Handle<UIButton> _lookAlikeCover;
  engine::Handle<engine::SceneObject> _lookAlikeCard;
  engine::Handle<engine::Image> _lookAlikeFlag;
  engine::Handle<engine::Text> _lookAlikeName;
  std::vector<engine::Handle<UIButton>> _lookAlikeButtons;
  std::vector<engine::Handle<engine::Image>> _lookAlikeFlags;
  std::vector<engine::Handle<engine::Text>> _lookAlikeNames;
  int LookAlikeColumns = 3;
  float LookAlikeCardBase = 560;  // the card's height without look-alikes
  float LookAlikeRowHeight = 280;

  // Shows the game background and fills the list with the whole flags set; the arguments are ignored.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  // Before the first opening: the flags of the rows the list shows at its top and the entries' pieces
  // decoded, and the list made, laid out at its top and drawn ahead, hidden (its first frame then draws
  // from composites); nothing of it shows until Setup.
  void PreparePictures() override;
  // Fills the list with the items of that content kind, in the order of the set, and scrolls to its top.
  void Create(ETypeDataModel mode);
  // Makes sure at least `count` entries exist, all hidden, and lays the grid out.
  void CreatePrefabs(int count);

  [[nodiscard]] const std::vector<engine::Handle<UIGameInfoPrefab>>& Prefabs() const { return _prefabs; }

  // Shows the card of the flag with this id and its look-alikes (as many as there are places); nothing for
  // an id that is not in the list.
  void ShowLookAlikes(int id);
  void HideLookAlikes();
  // Has the card of that flag drawn ahead, hidden, as ShowLookAlikes would show it; nothing while a card
  // is shown. The list does it for the entry at the top of its view once it has rested CardAfterSeconds:
  // the card's frame, cover and places are the same for every flag.
  void PrepareLookAlikes(int id);
  static constexpr float CardAfterSeconds = 0.5f;
  // The flag of the card on screen (-1 when none) and the look-alikes it shows, in their order.
  [[nodiscard]] int LookAlikesOf() const { return _lookAlikesOf; }
  [[nodiscard]] const std::vector<int>& LookAlikesShown() const { return _lookAlikesShown; }
  // The back action closes the card first.
  bool TakeBack() override;

  // Keys, then which entries are near enough to the view to be drawn.
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void HandleKeys();
  void CullEntries();
  // Fills the card for that flag (its picture, name and look-alikes, its height); false for an id not listed.
  bool FillLookAlikes(int id);
  void PrepareCardAtRest();

  std::vector<engine::Handle<UIGameInfoPrefab>> _prefabs;
  int _lookAlikesOf = -1;
  std::vector<int> _lookAlikesShown;
  // Where the list's top rested, and how long; -1 once the card has been drawn ahead for that place.
  float _restingTop = 0;
  float _secondsAtRest = 0;
};
