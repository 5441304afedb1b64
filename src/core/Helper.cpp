/*
 * Offers stateless arithmetic and text helpers, plus a fixed colour and a pass-through to the
 * application's URL opener.
 */
#include "core/Helper.h"

#include <cstdlib>

#include "engine/sys/Application.h"

int Helper::ToMod(int p, int q) {
  q = std::abs(q);
  const int r = p % q;
  // With 7 and 5, r is 2 and the result is 7 + 5 - 2 = 10.
  return r == 0 ? p : p + q - r;
}

std::string Helper::ConvertSecToDottedTime(int time, bool drawDotted) {
  if (time < 60) return std::to_string(time);
  const int seconds = time % 60;
  // Minutes are not split into hours: 3600 gives "60:00".
  return std::to_string(time / 60) + (drawDotted ? ":" : " ") + (seconds < 10 ? "0" : "") +
         std::to_string(seconds);
}

std::string Helper::CheckJson(std::string_view lngResText) {
  std::string out;
  // One extra byte, because the last line gains a line feed even if the input ended without one.
  out.reserve(lngResText.size() + 1);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = lngResText.find('\n', start);
    std::string_view line =
        lngResText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (const std::size_t comment = line.find("//"); comment != std::string_view::npos)
      line = line.substr(0, comment);
    out.append(line);
    out.push_back('\n');
    // Tested after the append, so empty input still yields one line feed.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

engine::Color Helper::GetColorShadow(bool) {
  return {1, 1, 1, 0.3f};
}

void Helper::GotoURL(std::string_view url) {
  engine::Application::OpenURL(url);
}
