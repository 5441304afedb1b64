#pragma once
// The entry point through which windows choose the background behind them. Before its first frame the newest
// one becomes `Instance()` and moves its scene object into the persistent scene, with the view it names.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "gui/widgets/UINewBackground.h"

class BackgroundConstruct final : public engine::Cloneable<BackgroundConstruct> {
 public:
  // Scene-configured: the background view.
  engine::Handle<UINewBackground> NewBackground;

  // The entry point in use, or null before one has reached its first frame (or after it was destroyed).
  [[nodiscard]] static BackgroundConstruct* Instance() { return _instance.Get(); }
  // Shows background `nameBackground` on the view of the entry point in use. Before there is one (or
  // without a view) nothing changes and an error line says so.
  static void SetBackground(const std::string& nameBackground);
  // Has the pictures of background `nameBackground` decoded in the frames to come, so that the window that
  // shows it next draws its first frame without decoding them. Quiet when there is nothing to prepare.
  static void PrepareBackground(const std::string& nameBackground);

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(NewBackground); }

 private:
  static inline engine::Handle<BackgroundConstruct> _instance;
};
