#pragma once
// The flags content set, read once from "db/flags_data": a comma-separated text, one flag per row after a
// header row, fields id, (unused), region key, then the names in fifteen languages. There is no quoting,
// so a field never holds a comma. Carriage returns are dropped before the text is split.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/FlagDataModel.h"
#include "content/IGameDataModel.h"

class FlagsDataModel final : public IGameDataModel {
 public:
  static constexpr const char* FileName = "db/flags_data";
  // The most answers a question shows (the name question's six flags), all different and all from the
  // question's region: a region with fewer could not ask a single question.
  static constexpr int MinFlagsPerRegion = 6;

  // Reads the file. A missing file, or a row that is not a flag, throws ContentError naming the row (row 1
  // is the header, as an editor numbers the lines); the rows before it stay loaded. So does a file that
  // leaves a region without MinFlagsPerRegion different flags (a garbage line, a header alone).
  void Init() override;
  // Parses a text of the file's format, as Init does with the file.
  void Parse(std::string_view text);
  // Throws ContentError unless every region has MinFlagsPerRegion flags of different ids.
  void CheckEveryRegionCanAsk() const;

  [[nodiscard]] const GameDataList& GetData() const override { return _data; }
  [[nodiscard]] std::string GetNameSprite() const override { return {}; }

 private:
  std::vector<std::unique_ptr<FlagDataModel>> _items;
  GameDataList _data;
};
