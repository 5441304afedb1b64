/*
 * Fills the win screen from the switch's text arguments and the stored progress. Start wires the
 * buttons once, while ShowResult computes the best score, the badge and the region's stars; a null
 * scene handle skips just its own part.
 */
#include "gui/windows/GameWinWindow.h"

#include <algorithm>
#include <optional>

#include "content/Lang.h"
#include "core/Helper.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "gui/windows/MainWindow.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"
#include "player/PlayerDataModel.h"

void GameWinWindow::Start() {
  if (UIButton* like = _likeButton.Get()) {
    like->OnClick = [this](engine::SceneObject&) {
      // Read at the tap, so an address set after Start still counts.
      if (_settings.UrlToLikeGame.empty()) {
        engine::Log::Warning("No store address to open");
        return;
      }
      Helper::GotoURL(_settings.UrlToLikeGame);
    };
  }
  WireRepeatAndHome();
}

void GameWinWindow::ShowResult() {
  const int score = window_args::ToInt(Argument(0)).value_or(0);
  const int previousBest = window_args::ToInt(Argument(5)).value_or(0);
  // Strictly greater: equalling the best, 7 against 7, shows no badge.
  _isNewBest = score > previousBest;
  if (engine::Text* best = _bestText.Get())
    best->SetText(Lang::Get("best_score_format", std::max(score, previousBest)));
  if (engine::SceneObject* badge = _newBest.Get()) badge->SetActive(_isNewBest);
  if (UIStars* stars = _stars.Get()) {
    // The region's stars as the main window counts them (game type i is worth i + 1), with this run's win in
    // them whether or not it has been stored yet.
    const std::optional<int> type = window_args::ToInt(_typeGame);
    const std::optional<int> region = window_args::ToInt(_modeGame);
    int count = 0;
    if (PlayerDataModel* record = GameData::GetPlayerData(); record && region) {
      const GameProgressModel& progress = record->progress.GetGameProgress(static_cast<ETypeRegion>(*region));
      for (std::size_t i = 0; i < progress.TypeGame.size(); ++i) {
        // One test for both cases keeps a win already stored from counting twice: types 0 and 1
        // won, this run of type 1, give 1 + 2 = 3.
        if (progress.TypeGame[i].IsWin || (type && static_cast<int>(i) == *type))
          count += static_cast<int>(i) + 1;
      }
    }
    stars->SetMaxStars(MainWindow::StarsPerRegion);
    stars->SetActiveStars(count);
  }
}

void GameWinWindow::RemapReferences(const engine::CloneMap& map) {
  // The base remaps its own handles; one left out below would still refer to the object cloned
  // from.
  GameResultWindow::RemapReferences(map);
  map.Remap(_likeButton);
  map.Remap(_stars);
  map.Remap(_bestText);
  map.Remap(_newBest);
}
