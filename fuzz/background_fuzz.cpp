// The background layouts: any text loads or throws a content error.
#include <exception>

#include "FuzzSupport.h"
#include "gui/widgets/BackgroundData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  BackgroundData backgrounds;
  try {
    backgrounds.LoadFromText(fuzz::Text(data, size));
  } catch (const std::exception&) {
  }
  fuzz::EndOfInput();
  return 0;
}
