#pragma once
// The first window: one button per region (Europe, Asia, America, Africa, Oceania, the whole world), each
// with six stars that sum up the wins of the region: one for the 50-question game, two for the 100-question
// game, three for the timed game. A region button opens the mode selection for that region.
#include <vector>

#include "engine/scene/Handle.h"
#include "gui/windows/UIMenuButtonImage.h"
#include "gui/windows/Window.h"

class MainWindow final : public engine::Cloneable<MainWindow, Window> {
 public:
  // Scene-configured: the region buttons in region order (element i for ETypeRegion i); six of them.
  std::vector<engine::Handle<UIMenuButtonImage>> _buttons;

  // Shows the "menu" background, counts the stars of every region and asks for the banner. The arguments
  // are not read.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;

  // Wires the region buttons.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_buttons); }

  static constexpr int StarsPerRegion = 6;

 private:
  void ClickMenuButton(engine::SceneObject& button);
};
