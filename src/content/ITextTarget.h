#pragma once
// Anything besides a text label that shows a text a `Localized` can set, such as an input field.
#include <string>

class ITextTarget {
 public:
  virtual ~ITextTarget() = default;
  virtual void SetText(std::string text) = 0;
};
