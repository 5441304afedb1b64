// The sound settings: any text gives a list of effects or throws.
#include <exception>

#include "FuzzSupport.h"
#include "gui/widgets/SoundSetting.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const SoundSetting setting = SoundSetting::FromJson(fuzz::Text(data, size));
    for (int id = 0; id <= 6; ++id) (void)setting.GetSound(static_cast<ESound>(id));
  } catch (const std::exception&) {
  }
  fuzz::EndOfInput();
  return 0;
}
