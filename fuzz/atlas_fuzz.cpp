// The flag atlas index: any text gives an atlas whose sprites lie on their pages, or throws naming the
// problem.
#include <exception>

#include "FuzzSupport.h"
#include "engine/gfx/SpriteAtlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto atlas = engine::SpriteAtlas::FromIndex(fuzz::Text(data, size), "atlas");
    for (const auto& name : atlas->Names()) (void)atlas->GetSprite(name);
  } catch (const std::exception&) {
  }
  fuzz::EndOfInput();
  return 0;
}
