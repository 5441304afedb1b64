// The save file: whatever its bytes, the reader gives a record or refuses the text as a whole, and a record
// it gives is one the game writes back and reads again unchanged.
#include <cstdlib>
#include <exception>

#include "FuzzSupport.h"
#include "player/PlayerDataModel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlayerDataModel::ReadResult result;
  try {
    result = PlayerDataModel::Read(fuzz::Text(data, size));
  } catch (const std::exception&) {
    return 0;  // not JSON, or not an object: refused as a whole
  }
  const std::string written = result.record.ToJson();
  const PlayerDataModel again = PlayerDataModel::FromJson(written);  // throws, and so fails, on a problem
  if (!(again == result.record)) std::abort();
  if (again.progress.GameRegionProgresses.size() != 6) std::abort();
  for (const auto& region : again.progress.GameRegionProgresses) {
    if (region.TypeGame.size() != 3) std::abort();
  }
  fuzz::EndOfInput();
  return 0;
}
