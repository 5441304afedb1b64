#pragma once
// Base of every window of the main scene: its identity, where its back action leads, the manager that last
// set it up, and showing and hiding its scene object. Windows derive through
// engine::Cloneable<TheirWindow, Window> and override Setup (storing the manager first, by calling this one).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "gui/windows/IWindow.h"
#include "gui/windows/IWindowManager.h"

class Window : public engine::Cloneable<Window>, public IWindow {
 public:
  // Scene-configured: the window's identity; each window of a scene has its own.
  EWindowType _windowType = EWindowType::None;
  // The manager that last set the window up; null before the first Setup. Not owned.
  IWindowManager* WindowManager = nullptr;

  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  [[nodiscard]] EWindowType GetWindowType() const final { return _windowType; }
  void SetPrevWindow(EWindowType window) final { _prevWindowType = window; }
  // Hands the id to the scene background (BackgroundConstruct), which reports an unknown id itself.
  void SetBackground(const std::string& background) override;
  [[nodiscard]] EWindowType GetPrevWindow() const override { return _prevWindowType; }
  void Show(bool active) override;
  // The pictures of the window's pieces as they stand (PreparePicturesUnder).
  void PreparePictures() override;
  // Whether the window's scene object is active.
  [[nodiscard]] bool IsShow() const;

 protected:
  // Asks for the pictures under `root` (not `root`'s own, which may be hidden) that a showing of it draws to
  // be prepared: those of every enabled image of a piece active by itself, as it stands, but for the pieces
  // in `skip` and all under them. Pictures follow the theme by their colour alone, which needs no other
  // texture; a piece shown by theme (a day and a night illustration) is the window's own to skip.
  static void PreparePicturesUnder(const engine::SceneObject& root,
                                   const std::vector<const engine::SceneObject*>& skip = {});
  // The same for a hidden model that pieces are cloned from: its own pictures and those under it.
  static void PreparePicturesOf(const engine::SceneObject& model);
  // Fits the layout pieces under `root` that are shown (the banner's clearance, the safe area, panels
  // fitted to the canvas) as the Update of their first frame fits them, parents first: for a window laid
  // out and drawn ahead, hidden (engine::Platform::PrepareShown), so that what is drawn ahead has the size
  // and place its first frame draws.
  static void FitPiecesAhead(engine::SceneObject& root);
  // Has the top bar of the interface canvas drawn ahead as it will show over this window
  // (UIMainMenu::PrepareShownFor).
  void PrepareBar() const;
  // Has the window on screen, its bar and its background drawn ahead by the other theme (the bar's day or
  // night switch): the theme is turned for the length of the call, pushed to their themed pieces, and
  // turned back, the background laid out again exactly as it was. The night pictures of the background
  // are decoded on threads of their own meanwhile.
  void PrepareOtherTheme();
  // Called every frame by a window drawn ahead by the other theme: after a switch, once the new theme has
  // been on screen `seconds`, it is drawn ahead by the theme the switch would bring back.
  void KeepOtherThemeReady(float seconds);

  EWindowType _prevWindowType = EWindowType::None;

 private:
  int _otherThemeFrom = -1;      // the theme last drawn ahead from (1 day, 0 night), -1 none yet
  float _otherThemeSeconds = 0;  // on screen by the theme in force since a switch
};
