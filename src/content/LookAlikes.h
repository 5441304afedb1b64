#pragma once
// The groups of flags that players mix up (Chad and Romania, the Nordic crosses, the blue ensigns, ...), read
// from "db/look_alikes": a comma-separated text like the flags file, a header row, then one group a row, its
// source ("reviewed" or "picture") and the ids of its flags. A flag's look-alikes are the other flags of
// every group it is in. Owned by the content registry; empty when the file is missing or unreadable, and the
// game goes on without look-alikes then.
#include <set>
#include <string_view>
#include <vector>

class LookAlikes final {
 public:
  static constexpr const char* FileName = "db/look_alikes";

  // Reads the file. Throws ContentError naming the file, the row and the fault (a row without a known source,
  // an id that is not a decimal number, a group of fewer than two flags); the table is then left empty, never
  // half read. An id that is not in `knownIds` (a flags file other than the one the groups were made for) is
  // passed over, with one warning for all of them, and a group left with fewer than two flags is dropped.
  void Init(const std::set<int>& knownIds);
  // Reads a text of the file's format as Init does, replacing what was read before; throws like Init.
  void Parse(std::string_view text, const std::set<int>& knownIds);

  // The other flags of every group `id` is in, each once, in the order of the file (reviewed groups first);
  // empty for a flag without look-alikes or an unknown id.
  [[nodiscard]] std::vector<int> Of(int id) const;
  // Whether `a` and `b` are different flags of one group.
  [[nodiscard]] bool AreLookAlikes(int a, int b) const;
  [[nodiscard]] const std::vector<std::vector<int>>& Groups() const { return _groups; }
  // The ids of the last text read that are not in its flags.
  [[nodiscard]] int UnknownIds() const { return _unknownIds; }

 private:
  std::vector<std::vector<int>> _groups;
  int _unknownIds = 0;
};
