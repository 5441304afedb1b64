#pragma once
// Base of everything in a scene that can be destroyed: it carries a life token that handles watch.
#include <memory>

namespace engine {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : _token(std::make_shared<LifeToken>()) {}
  // A copy is a new thing with a life of its own.
  Object(const Object&) : _token(std::make_shared<LifeToken>()) {}
  // Assignment keeps the token, so assigning an object to itself is harmless too.
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { _token->alive = false; }

  [[nodiscard]] bool IsDestroyed() const { return !_token->alive; }
  [[nodiscard]] const std::shared_ptr<LifeToken>& Token() const { return _token; }

 protected:
  void MarkDestroyed() { _token->alive = false; }

 private:
  friend class SceneObject;
  friend class Runtime;

  std::shared_ptr<LifeToken> _token;
};

}  // namespace engine
