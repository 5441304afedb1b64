#include "gui/widgets/UISwitchDayOrNight.h"

#include "core/DaySwitcher.h"
#include "engine/scene/SceneObject.h"
#include "gui/widgets/ISwitcherDayOrNight.h"

void UISwitchDayOrNight::OnEnable() {
  OnChangeToDayOrNight();
}

void UISwitchDayOrNight::Update() {
  // The whole per-frame cost: one comparison while the theme stays as it is.
  const DaySwitcher* switcher = DaySwitcher::Instance();
  if (switcher && switcher->IsDay != _dayOrNight) OnChangeToDayOrNight();
}

void UISwitchDayOrNight::OnChangeToDayOrNight() {
  const DaySwitcher* switcher = DaySwitcher::Instance();
  if (!switcher) return;
  _dayOrNight = switcher->IsDay;
  const auto& components = Owner().Components();
  // Index loop: a restyle may add components to the object.
  for (std::size_t i = 0; i < components.size(); ++i) {
    engine::Component* c = components[i].get();
    if (c->IsDestroyed()) continue;
    if (auto* themed = dynamic_cast<ISwitcherDayOrNight*>(c)) themed->SwitchDayOrNight(_dayOrNight);
  }
}
