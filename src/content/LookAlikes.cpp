/*
 * Reads the groups of similar flags and answers questions about them by scanning the groups in
 * file order. Init() loads the text and hands it to Parse(), which checks each row, drops ids that
 * are not known and stores the result only after the last row has passed.
 */
#include "content/LookAlikes.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "content/ContentError.h"
#include "content/CsvFields.h"
#include "core/FileUtils.h"
#include "engine/sys/Log.h"

namespace {

std::string Row(std::size_t index) {
  return "row " + std::to_string(index + 1);
}

// Decimal only, as in the flags file: "010" is ten.
std::optional<int> ParseId(std::string_view field) {
  int id = 0;
  const char* end = field.data() + field.size();
  auto [ptr, ec] = std::from_chars(field.data(), end, id, 10);
  // from_chars stops at the first character that is no digit, so "12x" is caught by the end
  // pointer and a number too big for int by the error code.
  if (field.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return id;
}

}  // namespace

void LookAlikes::Init(const std::set<int>& knownIds) {
  // Cleared before loading, so a missing file leaves no groups from an earlier call.
  _groups.clear();
  std::optional<std::string> text = FileUtils::LoadTextFromResources(FileName);
  if (!text) throw ContentError(FileName, "", "not found");
  Parse(*text, knownIds);
  if (_unknownIds > 0) {
    engine::Log::Warning(std::string(FileName) + ": " + std::to_string(_unknownIds) +
                         " ids are not in the flags file and are passed over");
  }
}

void LookAlikes::Parse(std::string_view input, const std::set<int>& knownIds) {
  _groups.clear();
  _unknownIds = 0;
  // Counted and collected in locals: a throw in a later row leaves the table empty, not half
  // filled.
  int unknown = 0;
  std::vector<std::vector<int>> groups;
  std::size_t rowIndex = 0;
  std::string_view rest = input;
  bool more = !rest.empty();
  while (more) {
    const std::size_t lineFeed = rest.find('\n');
    std::string_view row = rest.substr(0, lineFeed);
    more = lineFeed != std::string_view::npos;
    if (more) rest.remove_prefix(lineFeed + 1);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    const std::size_t index = rowIndex++;
    if (index == 0) continue;         // the header
    // Text ending in a line feed leaves one empty piece after it, which is no row. An empty row
    // further up is not skipped here.
    if (row.empty() && !more) break;  // a line feed after the last row

    std::vector<std::string_view> fields;
    SplitFields(row, fields);
    if (fields[0] != "reviewed" && fields[0] != "picture") {
      throw ContentError(FileName, Row(index), "field 0 \"" + std::string(fields[0]) + "\" is not a source");
    }
    std::vector<int> ids;
    for (std::size_t i = 1; i < fields.size(); ++i) {
      const std::optional<int> id = ParseId(fields[i]);
      if (!id) {
        throw ContentError(
            FileName, Row(index),
            "field " + std::to_string(i) + " \"" + std::string(fields[i]) + "\" is not a number");
      }
      if (std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    }
    // Counts different ids before the known ones are picked out: "reviewed,5,5" throws, while
    // "reviewed,5,9" with 9 unknown passes here and is dropped below as a group of one.
    if (ids.size() < 2) {
      throw ContentError(FileName, Row(index),
                         std::to_string(ids.size()) + " different flags, a group needs 2 or more");
    }
    std::vector<int> group;
    for (int id : ids) {
      if (knownIds.contains(id)) {
        group.push_back(id);
      } else {
        ++unknown;
      }
    }
    if (group.size() >= 2) groups.push_back(std::move(group));
  }
  _groups = std::move(groups);
  _unknownIds = unknown;
}

std::vector<int> LookAlikes::Of(int id) const {
  std::vector<int> out;
  for (const std::vector<int>& group : _groups) {
    if (std::find(group.begin(), group.end(), id) == group.end()) continue;
    for (int other : group) {
      // A flag may share several groups with another: with groups 1,2,3 and 2,4,1, Of(1) gives
      // 2,3,4.
      if (other != id && std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    }
  }
  return out;
}

bool LookAlikes::AreLookAlikes(int a, int b) const {
  if (a == b) return false;
  return std::any_of(_groups.begin(), _groups.end(), [a, b](const std::vector<int>& group) {
    return std::find(group.begin(), group.end(), a) != group.end() &&
           std::find(group.begin(), group.end(), b) != group.end();
  });
}
