#include "gui/widgets/UIButtonText.h"

#include "content/Lang.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "engine/ui/Text.h"

void UIButtonText::Start() {
  engine::Log::Info("UiButtonText Start");
  UIButton::Start();
  // Before the text table exists the key itself is shown.
  if (engine::Text* label = Owner().GetComponentInChildren<engine::Text>())
    label->SetText(Lang::Get(_langKey));
}
