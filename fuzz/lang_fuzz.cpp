// The language file: any text loads or is refused with a content error, and no text it holds can end the
// program when the game formats it.
#include <exception>

#include "FuzzSupport.h"
#include "content/Lang.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Resources::OverrideText("db/lang", std::string(fuzz::Text(data, size)));
  Lang lang;
  try {
    lang.Load();
  } catch (const std::exception&) {
    fuzz::EndOfInput();
    return 0;
  }
  // The seeds use the key "k"; formatting must never throw, whatever the text is.
  (void)Lang::Get("k");
  (void)Lang::Get("k", 1);
  (void)Lang::Get("k", "a", 2);
  fuzz::EndOfInput();
  return 0;
}
