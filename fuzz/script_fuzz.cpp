// The --script format: any text parses into steps or names the bad line, and never crashes the parser.
#include <exception>

#include "FuzzSupport.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const app::ParsedScript parsed = app::ParseScript(fuzz::Text(data, size));
  for (const auto& step : parsed.Steps) {
    // Values the runner relies on.
    if (step.Kind == app::EStepKind::Wait && !(step.Seconds >= 0)) __builtin_trap();
    if (step.Kind == app::EStepKind::Frames && step.FrameCount < 0) __builtin_trap();
  }
  fuzz::EndOfInput();
  return 0;
}
