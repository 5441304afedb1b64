// The app list of the apps window: any text gives a list or none (with an error line), and the list the
// window shows from it is made without a fault, published or not.
#include "FuzzSupport.h"
#include "gui/windows/GameAppDataModel.h"
#include "player/AppSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto list = GameAppDataModel::Parse(fuzz::Text(data, size));
  if (list) {
    for (const auto& app : list->apps) (void)app.GetText();
  }
  fuzz::EndOfInput();
  return 0;
}
