#include "gui/widgets/BackgroundConstruct.h"

#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"

void BackgroundConstruct::Start() {
  _instance = engine::Handle<BackgroundConstruct>(this);
  Owner().MarkPersistent();
}

void BackgroundConstruct::SetBackground(const std::string& nameBackground) {
  BackgroundConstruct* construct = _instance.Get();
  UINewBackground* view = construct ? construct->NewBackground.Get() : nullptr;
  if (!view) {
    engine::Log::Error("No background view to show := " + nameBackground);
    return;
  }
  view->SetIdBackground(nameBackground);
}

void BackgroundConstruct::PrepareBackground(const std::string& nameBackground) {
  BackgroundConstruct* construct = _instance.Get();
  if (UINewBackground* view = construct ? construct->NewBackground.Get() : nullptr)
    view->PrepareBackground(nameBackground);
}
