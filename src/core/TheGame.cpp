/*
 * Looks the root up through a shared handle and builds a persistent one when that yields null.
 */
#include "core/TheGame.h"

TheGame& TheGame::Instance() {
  if (TheGame* root = _instance.Get()) return *root;
  engine::SceneObject* object = engine::SceneObject::Create("theGame");
  TheGame* root = object->AddComponent<TheGame>();
  _instance = engine::Handle<TheGame>(root);
  object->MarkPersistent();
  return *root;
}
