#pragma once
// The boot, run by the start scene "_Start" when its object is created: the first pass sets the
// application root up and records where the loading scene is to lead; every pass opens "Loading". A boot
// whose set-up fails stops on the start scene with one error line, shown on screen as well.
#include <string>

#include "core/BootChoices.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class Startup final : public engine::Cloneable<Startup>, public BootChoices {
 public:
  // Scene-configured.
  bool _testAds = true;
  std::string _nameMainLevel = "Main";
  // Made persistent at every pass through the start scene.
  engine::Handle<engine::SceneObject> SystemSceneObject;

  // The scene the loading scene opens when it is done.
  static inline std::string LoadLevelAfterAuth = "Main";

  // The reason the boot stopped ("<file>: <row or position>: <reason>"), empty while it has not failed.
  // The logged line is "Boot failed: " followed by this.
  [[nodiscard]] static const std::string& BootFailure() { return _bootFailure; }
  static void ClearBootFailure() { _bootFailure.clear(); }

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(SystemSceneObject); }

 private:
  void Fail(const std::string& reason);

  static inline std::string _bootFailure;
};
