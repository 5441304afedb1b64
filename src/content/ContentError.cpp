/*
 * Joins an error's parts into one message and keeps them.
 */
#include "content/ContentError.h"

namespace {
std::string Compose(const std::string& file, const std::string& position, const std::string& reason) {
  return position.empty() ? file + ": " + reason : file + ": " + position + ": " + reason;
}
}  // namespace

// The base is built first, while the arguments are intact; only then are they moved into the
// members.
ContentError::ContentError(std::string file, std::string position, std::string reason)
    : std::runtime_error(Compose(file, position, reason)),
      _file(std::move(file)),
      _position(std::move(position)),
      _reason(std::move(reason)) {}
