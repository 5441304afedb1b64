#pragma once
// The fields of one row of the game's comma-separated content files, as views into the row. The files hold
// no quoted fields: a comma always ends a field.
#include <string_view>
#include <vector>

// Replaces `fields` with the fields of `row` (one empty field for an empty row); the caller may keep the
// vector from row to row, so that a long file allocates once.
inline void SplitFields(std::string_view row, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = row.find(',', start);
    fields.push_back(
        row.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}
