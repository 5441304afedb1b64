#pragma once
// Upper case of UTF-8 text for the languages the game shows: Latin with its accented letters, Greek and
// Cyrillic. Scripts without case (Han, Kana, Hangul) and letters without a single upper form (German ß) stay
// as they are, and bytes that are not valid UTF-8 are copied through unchanged.
#include <string>
#include <string_view>

[[nodiscard]] std::string ToUpperText(std::string_view utf8);
