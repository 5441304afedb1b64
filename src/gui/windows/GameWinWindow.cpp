#include "gui/windows/GameWinWindow.h"

#include "core/Helper.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"

void GameWinWindow::Start() {
  if (UIButton* like = _likeButton.Get()) {
    like->OnClick = [this](engine::SceneObject&) {
      if (_settings.UrlToLikeGame.empty()) {
        engine::Log::Warning("No store address to open");
        return;
      }
      Helper::GotoURL(_settings.UrlToLikeGame);
    };
  }
  WireRepeatAndHome();
}

void GameWinWindow::RemapReferences(const engine::CloneMap& map) {
  GameResultWindow::RemapReferences(map);
  map.Remap(_likeButton);
}
