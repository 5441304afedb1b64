#pragma once
// Lets the app be launched in any scene and still boot first: in a launch that begins here it sends the app
// to "_Start" and has the boot come back (or go to the main scene); once booted, it only removes its own
// scene object.
#include <string>

#include "engine/scene/Component.h"

class TinyStart final : public engine::Cloneable<TinyStart> {
 public:
  // Scene-configured: whether the boot, once done, comes back to this scene.
  bool _isNeedLoadThisLevel = true;

  // A launch began in a scene with a TinyStart and the boot has not used that yet.
  static inline bool IsTinyStart = false;
  // The scene that launch began in.
  static inline std::string LevelName;
  static inline bool IsNeedLoadThisLevel = true;

  void Awake() override;
};
