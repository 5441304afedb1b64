/*
 * Turns the comma-separated flags text into owned flag objects and a parallel list of plain
 * pointers for callers. Init loads the text, hands it to Parse and then checks the region counts,
 * which mean something only once the rows are in. Parse appends row by row and throws at the first
 * bad one; it clears nothing, so a second call adds to the flags already held.
 */
#include "content/FlagsDataModel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "content/ContentError.h"
#include "content/CsvFields.h"
#include "core/FileUtils.h"

namespace {

// The id, an unused field, the region key and fifteen names: 3 + 15. Extra fields are ignored.
constexpr std::size_t kFieldCount = 18;

// Fields 3 to 17 hold the names, in this order of languages.
constexpr std::array<Language, 15> kNameColumns = {
    Language::English, Language::Finnish,    Language::Russian, Language::German,     Language::French,
    Language::Italian, Language::Spanish,    Language::Polish,  Language::Portuguese, Language::Norwegian,
    Language::Danish,  Language::Indonesian, Language::Korean,  Language::Japanese,   Language::Chinese};

// The indices of kNameColumns sorted by language id.
constexpr std::array<std::size_t, kNameColumns.size()> kNameColumnsByLanguage = [] {
  std::array<std::size_t, kNameColumns.size()> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // An insertion sort run at compile time. It orders column indices rather than languages, so
  // Parse can still find each name's field at 3 + index.
  for (std::size_t i = 1; i < order.size(); ++i) {
    for (std::size_t j = i; j > 0 && kNameColumns[order[j]] < kNameColumns[order[j - 1]]; --j) {
      std::swap(order[j], order[j - 1]);
    }
  }
  return order;
}();

std::string Row(std::size_t index) {
  return "row " + std::to_string(index + 1);
}

// Decimal only: ids such as 004 and 010 must never be read as octal.
bool ParseId(std::string_view field, int& id) {
  std::string_view digits = field;
  // std::from_chars takes no plus sign, so one is dropped here: "+7" gives 7, while "+" alone
  // fails.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return false;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, id, 10);
  // Both tests matter: "12a" converts to 12 without an error but stops before the end.
  return ec == std::errc() && ptr == end;
}

}  // namespace

void FlagsDataModel::Init() {
  std::optional<std::string> text = FileUtils::LoadTextFromResources(FileName);
  if (!text) throw ContentError(FileName, "", "not found");
  Parse(*text);
  CheckEveryRegionCanAsk();
}

void FlagsDataModel::CheckEveryRegionCanAsk() const {
  const std::string needed = std::to_string(MinFlagsPerRegion) + " needed in every region";
  // Row 2 is where the first flag should be: a file that holds a header alone (or one line of anything)
  // is named there.
  if (_data.empty()) throw ContentError(FileName, "row 2", "no flag after the header, " + needed);
  for (const RegionFacts& facts : Regions) {
    if (!facts.dataKey) continue;  // the whole world: every flag
    std::vector<int> ids;
    for (const IGameDataParticleModel* item : _data) {
      if (item->ETypeData() == facts.region) ids.push_back(item->GetID());
    }
    // std::unique drops only adjacent repeats, hence the sort: ids 7, 4, 7 become 4, 7, 7 and
    // count as 2.
    std::sort(ids.begin(), ids.end());
    const auto distinct = std::unique(ids.begin(), ids.end()) - ids.begin();
    if (distinct < MinFlagsPerRegion) {
      throw ContentError(FileName, std::string("region ") + facts.dataKey,
                         std::to_string(distinct) + (distinct == 1 ? " flag, " : " flags, ") + needed);
    }
  }
}

void FlagsDataModel::Parse(std::string_view input) {
  std::string withoutReturns;
  std::string_view text = input;
  if (input.find('\r') != std::string_view::npos) {
    // The fields are views into this copy, so it must outlive the loop.
    withoutReturns.assign(input);
    std::erase(withoutReturns, '\r');
    text = withoutReturns;
  }

  std::vector<std::string_view> fields;
  fields.reserve(kFieldCount + 2);
  std::string_view rest = text;
  std::size_t rowIndex = 0;
  bool more = true;
  while (more) {
    const std::size_t lineFeed = rest.find('\n');
    std::string_view row = rest.substr(0, lineFeed);
    more = lineFeed != std::string_view::npos;
    if (more) rest.remove_prefix(lineFeed + 1);
    const std::size_t index = rowIndex++;
    if (index == 0) continue;  // the header, whatever it holds

    SplitFields(row, fields);

    auto flag = std::make_unique<FlagDataModel>();
    // SplitFields yields at least one field, so field 0 exists even for an empty row, which is
    // refused here.
    if (!ParseId(fields[0], flag->Id)) {
      throw ContentError(FileName, Row(index), "field 0 \"" + std::string(fields[0]) + "\" is not a number");
    }
    const auto tooFew = [&] {
      return ContentError(
          FileName, Row(index),
          std::to_string(fields.size()) + " fields, " + std::to_string(kFieldCount) + " needed");
    };
    // Field 2 must exist before it is read; the full count is tested later, so a short row with a
    // bad key is reported for its key.
    if (fields.size() < 3) throw tooFew();
    const std::string_view key = fields[2];
    const std::optional<ETypeRegion> region = RegionFromDataKey(key);
    if (!region) {
      throw ContentError(FileName, Row(index), "field 2 \"" + std::string(key) + "\" is not a region key");
    }
    if (fields.size() < kFieldCount) throw tooFew();
    flag->region = std::string(key);
    flag->SetETypeData(*region);
    // In key order, each name goes in at the end of the map without a search.
    for (std::size_t column : kNameColumnsByLanguage) {
      flag->Names.emplace_hint(flag->Names.end(), kNameColumns[column], fields[3 + column]);
    }

    // The plain pointer is taken first, because the move leaves flag null.
    _data.push_back(flag.get());
    _items.push_back(std::move(flag));
  }
}
