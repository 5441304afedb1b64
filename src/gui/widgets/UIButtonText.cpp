/*
 * Start and Update both label through ApplyText, which records the language it used so that Update
 * can spot a stale label.
 */
#include "gui/widgets/UIButtonText.h"

#include "content/Lang.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "engine/ui/Text.h"

void UIButtonText::Start() {
  engine::Log::Info("UiButtonText Start");
  UIButton::Start();
  ApplyText();
}

void UIButtonText::Update() {
  if (Lang* lang = Lang::Instance(); lang && static_cast<int>(lang->CurLang()) != _shownLanguage) ApplyText();
}

void UIButtonText::ApplyText() {
  Lang* lang = Lang::Instance();
  // -1 records that no Lang existed, so Update labels again once one appears with any other value.
  _shownLanguage = lang ? static_cast<int>(lang->CurLang()) : -1;
  // Before the text table exists the key itself is shown.
  if (engine::Text* label = Owner().GetComponentInChildren<engine::Text>())
    label->SetText(Lang::Get(_langKey));
}
