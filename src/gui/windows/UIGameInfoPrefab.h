#pragma once
// One entry of the learning list: a flag picture and its name. The list clones entries from a template once
// and keeps them; it shows each with Setup, and hides the ones scrolled far out of view so that only the
// entries on screen are drawn. A tap on an entry is reported to the list, which shows the flag's look-alikes.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "gui/widgets/IUIListGridElement.h"

class UIGameInfoPrefab final : public engine::Cloneable<UIGameInfoPrefab>,
                               public IUIListGridElement,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
 public:
  // Scene-configured.
  engine::Handle<engine::Image> _image;
  engine::Handle<engine::Text> _text;
  // Set by the list: called with the entry on a tap (a press released near where it began; a drag of the
  // list is no tap).
  std::function<void(UIGameInfoPrefab&)> OnTap;
  // The item shown, set by the list with Setup; -1 before.
  int ItemId = -1;

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

  // Shows the flag picture `url` (none when the catalogue lacks it) and the name `text`, then the entry.
  void Setup(const std::string& url, const std::string& text);
  // Whether the entry belongs to the list at all.
  void Show(bool show);
  [[nodiscard]] bool IsListed() const { return _listed; }
  // Whether the entry is near enough to the visible part of the list to be drawn.
  void SetInView(bool inView);

  void Refresh() override {}
  void SetPosition(engine::Vector3 pos) override;
  [[nodiscard]] engine::Vector3 GetPosition() const override { return _position; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Apply();

  engine::Vector3 _position{};
  bool _listed = false;
  bool _inView = true;
};
