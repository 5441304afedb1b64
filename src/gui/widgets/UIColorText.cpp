/*
 * Writes one of two configured colours into a text component looked up once in Start and held by
 * handle.
 */
#include "gui/widgets/UIColorText.h"

#include "engine/scene/SceneObject.h"

void UIColorText::Start() {
  _text = Owner().GetComponent<engine::Text>();
  Apply(IsDayTheme());
}

void UIColorText::SwitchDayOrNight(bool isDay) {
  Apply(isDay);
}

void UIColorText::Apply(bool isDay) {
  engine::Text* text = _text.Get();
  if (!text) return;
  text->Color = isDay ? _dayColor : _nightColor;
}
