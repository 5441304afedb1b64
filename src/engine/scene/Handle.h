#pragma once
// A non-owning reference to a scene object or component that can tell whether its target was destroyed.
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target)
      : _target(target), _token(target && AsObject(target) ? AsObject(target)->Token() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : _target(other.Raw()), _token(other.RawToken()) {}

  // The target, or null when there is none or it has been destroyed.
  [[nodiscard]] T* Get() const { return (_token && _token->alive) ? _target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the handle once pointed at something that no longer exists.
  [[nodiscard]] bool IsDestroyed() const { return _token && !_token->alive; }
  [[nodiscard]] bool IsSet() const { return _token != nullptr; }
  void Reset() {
    _target = nullptr;
    _token.reset();
  }

  // For remapping and comparisons: the pointer even when dead. Never dereference it.
  [[nodiscard]] T* Raw() const { return _target; }
  [[nodiscard]] const std::shared_ptr<LifeToken>& RawToken() const { return _token; }

  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  static const Object* AsObject(const T* t) {
    // Interfaces do not derive from Object; their implementations do.
    if constexpr (std::is_base_of_v<Object, T>) {
      return t;
    } else {
      return dynamic_cast<const Object*>(t);
    }
  }
  T* _target = nullptr;
  std::shared_ptr<LifeToken> _token;
};

}  // namespace engine
