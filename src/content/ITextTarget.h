#pragma once
// Something other than a text label whose text a `Localized` sets, such as an input field. A text label
// on the same object takes precedence.
#include <string>

class ITextTarget {
 public:
  virtual ~ITextTarget() = default;
  virtual void SetText(std::string text) = 0;
};
