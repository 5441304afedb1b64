#pragma once
// The application root: one persistent scene object "theGame" whose components are the services, found by
// type. It is made on first use and again, empty, if it was destroyed. `Init` sets the services up once, in
// the order that their dependencies need.
#include <type_traits>

#include "core/TheGameComponent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class TheGame final : public engine::Component {
 public:
  // True once Init has begun in this run of the program; never set back.
  static inline bool Inited = false;

  // The root, created (as the persistent object "theGame") when there is none.
  static TheGame& Instance();

  // The first component of type T on the root, or null.
  template <class T>
  [[nodiscard]] static T* GetComponent() {
    return Instance().Owner().template GetComponent<T>();
  }

  // Attaches a new T and sets it up; a second call attaches a second one.
  template <class T>
  static T* AddComponent() {
    static_assert(std::is_base_of_v<TheGameComponent, T>, "services derive from TheGameComponent");
    T* service = Instance().Owner().template AddComponent<T>();
    service->Init();
    return service;
  }

  // Replaces an attached T with a new one that is set up; the old one goes at the end of the frame. Null,
  // and nothing attached, when there is no T.
  template <class T>
  static T* ReloadComponent() {
    static_assert(std::is_base_of_v<TheGameComponent, T>, "services derive from TheGameComponent");
    T* old = GetComponent<T>();
    if (!old) return nullptr;
    Instance().Owner().DestroyComponent(old);
    return AddComponent<T>();
  }

  // Removes an attached T at once.
  template <class T>
  static void RemoveComponent() {
    if (T* old = GetComponent<T>()) Instance().Owner().DestroyComponentImmediate(old);
  }

  // Sets the root up: the text table, the day or night switch, then the services. An error from a
  // service's set-up is passed on and leaves the services after it unattached. Defined with the boot
  // (boot/TheGameSetUp.cpp), above the services it attaches, so that this lookup stays below them all.
  void Init();
  void Exit() {}

 private:
  static inline engine::Handle<TheGame> _instance;
};
