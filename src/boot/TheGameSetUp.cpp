// The wiring of the services: the one place that knows every service, so it lives above them all. TheGame
// itself (core/) only finds services by type and can be used from any layer.
#include "ads/Admob.h"
#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "core/TheGame.h"
#include "gui/widgets/BackgroundData.h"
#include "player/GameData.h"

void TheGame::Init() {
  Inited = true;
  Lang::Create();
  DaySwitcher::Create();
  // The table must exist and know the device's language before the player data applies the saved one.
  Lang::Instance()->Load();

  // Services, in this order. Player data reads the save file and sets the saved theme and language, so it
  // comes right after the table and the switch.
  AddComponent<GameData>();
  // The ads do nothing until the loading scene starts them.
  AddComponent<Admob>();
  AddComponent<BackgroundData>();
  // Content last: flag names are read in the language that is set by now.
  AddComponent<GameDataModel>();
}
