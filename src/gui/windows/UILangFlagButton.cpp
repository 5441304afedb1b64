/*
 * Keeps a flag's picture and language and shows the choice by colour and an optional mark. The
 * choice is stored even when both pieces are missing, so IsChosen still answers.
 */
#include "gui/windows/UILangFlagButton.h"

#include "engine/scene/SceneObject.h"

void UILangFlagButton::Setup(std::shared_ptr<engine::Sprite> flagImage, Language lang) {
  if (engine::Image* image = _flagImage.Get()) image->Sprite = std::move(flagImage);
  _language = lang;
}

void UILangFlagButton::ActiveButton(bool active) {
  _chosen = active;
  if (engine::Image* image = _flagImage.Get())
    image->Color = active ? engine::Color::White() : engine::Color(0.5f, 0.5f, 0.5f, 1);
  if (engine::SceneObject* mark = _chosenMark.Get()) mark->SetActive(active);
}

void UILangFlagButton::RemapReferences(const engine::CloneMap& map) {
  UIButton::RemapReferences(map);
  map.Remap(_flagImage);
  map.Remap(_chosenMark);
}
