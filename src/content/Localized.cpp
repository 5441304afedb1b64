/*
 * Puts the text for a key on its scene object. Waking, enabling, a changed language and a new key
 * all lead to the same Apply(), which looks the text up afresh.
 */
#include "content/Localized.h"

#include "content/ITextTarget.h"
#include "content/Lang.h"
#include "content/TextCase.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

void Localized::Awake() {
  Apply();
}

void Localized::OnEnable() {
  Apply();
}

void Localized::Update() {
  // One integer compare a frame; the lookup happens only when the language has changed.
  if (Lang* lang = Lang::Instance(); lang && static_cast<int>(lang->CurLang()) != _curLang) Apply();
}

void Localized::SetKey(std::string key) {
  Key = std::move(key);
  Apply();
}

void Localized::Apply() {
  Lang* lang = Lang::Instance();
  if (!lang) return;
  // Noted before the lookup, so that Update() does not call Apply() again each frame, even when
  // the object has nothing to show the text on.
  _curLang = static_cast<int>(lang->CurLang());
  std::string text = Lang::Get(Key);
  if (IsUpper && !text.empty()) text = ToUpperText(text);
  if (auto* label = Owner().GetComponent<engine::Text>()) {
    label->SetText(std::move(text));
  } else if (auto* target = Owner().GetComponent<ITextTarget>()) {
    target->SetText(std::move(text));
  }
}
