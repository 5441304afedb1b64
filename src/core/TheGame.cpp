#include "core/TheGame.h"

#include "ads/Admob.h"
#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "gui/widgets/BackgroundData.h"
#include "player/GameData.h"

TheGame& TheGame::Instance() {
  if (TheGame* root = _instance.Get()) return *root;
  engine::SceneObject* object = engine::SceneObject::Create("theGame");
  TheGame* root = object->AddComponent<TheGame>();
  _instance = engine::Handle<TheGame>(root);
  object->MarkPersistent();
  return *root;
}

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
