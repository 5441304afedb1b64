#pragma once
// The error raised when a packed content file cannot be read: it names the file, where in it the problem is
// (a row, a line and column, a key) and why, so the one line that ends the boot says all three.
#include <stdexcept>
#include <string>

class ContentError final : public std::runtime_error {
 public:
  // "file: position: reason", or "file: reason" when the position is empty.
  ContentError(std::string file, std::string position, std::string reason);

  [[nodiscard]] const std::string& File() const { return _file; }
  [[nodiscard]] const std::string& Position() const { return _position; }
  [[nodiscard]] const std::string& Reason() const { return _reason; }

 private:
  std::string _file;
  std::string _position;
  std::string _reason;
};
