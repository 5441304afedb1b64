#pragma once
// Shared by the fuzz targets: the packaged resources as the game sees them, no log on the terminal (the
// fuzzer's own output stays readable), and the input as text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/Resources.h"
#include "engine/sys/Log.h"

namespace fuzz {

inline void SetUp() {
  engine::Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
  engine::Log::ClearSinks();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The log keeps every line in memory for tests; a long run must not grow it without end.
inline void EndOfInput() {
  engine::Log::Clear();
}

}  // namespace fuzz
