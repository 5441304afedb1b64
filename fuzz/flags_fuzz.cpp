// The flags file: any text loads its rows or throws a content error naming the row.
#include <exception>

#include "FuzzSupport.h"
#include "content/FlagsDataModel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FlagsDataModel model;
  try {
    model.Parse(fuzz::Text(data, size));
    model.CheckEveryRegionCanAsk();
  } catch (const std::exception&) {
  }
  for (const auto* item : model.GetData()) (void)item;
  fuzz::EndOfInput();
  return 0;
}
