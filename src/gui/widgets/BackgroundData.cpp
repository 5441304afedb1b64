#include "gui/widgets/BackgroundData.h"

#include "content/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/sys/Log.h"

namespace {

// nlohmann's messages begin with "[json.exception.type_error.302] "; the reason is what follows.
std::string ReasonOf(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (std::size_t bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
  for (char& c : what) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return what;
}

std::string LineAndColumn(std::string_view text, std::size_t byte) {
  const std::size_t at = std::min(byte == 0 ? 0 : byte - 1, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// Where the text quoted in a message ("number overflow parsing '1e400'") first stands, counted from 1 as the
// parser counts; 0 when it cannot be found.
std::size_t QuotedTokenByte(std::string_view text, std::string_view message) {
  const std::size_t open = message.find('\'');
  const std::size_t close = open == std::string_view::npos ? open : message.find('\'', open + 1);
  if (close == std::string_view::npos) return 0;
  const std::size_t at = text.find(message.substr(open + 1, close - open - 1));
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

void BackgroundData::Init() {
  Load();
}

void BackgroundData::Load() {
  const std::optional<std::string> text = engine::Resources::LoadText(FileName);
  if (!text) throw ContentError(FileName, "", "the file is missing");
  LoadFromText(*text);
}

void BackgroundData::LoadFromText(std::string_view text) {
  engine::Json json;
  try {
    json = engine::Json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(FileName, LineAndColumn(text, e.byte), ReasonOf(e));
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for a double ("1e400"): the parser names the number but not where it is.
    throw ContentError(FileName, LineAndColumn(text, QuotedTokenByte(text, e.what())), ReasonOf(e));
  }
  if (!json.is_object())
    throw ContentError(FileName, "", "the document is not an object with \"backgrounds\"");
  const auto list = json.find("backgrounds");
  if (list == json.end()) return;
  if (!list->is_array()) throw ContentError(FileName, "backgrounds", "not an array");

  // Read everything first, so that a bad file leaves the dictionary as it was.
  std::map<std::string, BackgroundDataModel, std::less<>> read = _backgroundDataModels;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const engine::Json& entry = (*list)[i];
    const std::string where = "backgrounds[" + std::to_string(i) + "]";
    if (!entry.is_object()) throw ContentError(FileName, where, "a record must be a JSON object");
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_string())
      throw ContentError(FileName, where, "the record has no text \"id\"");
    BackgroundDataModel record;
    try {
      record = entry.get<BackgroundDataModel>();
    } catch (const nlohmann::json::exception& e) {
      throw ContentError(FileName, where + " (id \"" + id->get<std::string>() + "\")", ReasonOf(e));
    }
    // Canvas units of a 1080 x 1920 screen: anything far beyond it is a broken file, and would reach the
    // renderer as a rectangle of gigabytes.
    constexpr int Limit = 5000;
    const auto outside = [](int value, int low) { return value < low || value > Limit; };
    if (outside(record.offsetDay, -Limit) || outside(record.offsetNight, -Limit)) {
      throw ContentError(FileName, where + " (id \"" + record.id + "\")",
                         "offsets must lie from -" + std::to_string(Limit) + " to " + std::to_string(Limit));
    }
    if (outside(record.bottom, -1)) {
      throw ContentError(FileName, where + " (id \"" + record.id + "\")",
                         "\"bottom\" must be -1 (none) or from 0 to " + std::to_string(Limit));
    }
    if (!read.emplace(record.id, record).second) {
      throw ContentError(FileName, where, "duplicate id \"" + record.id + "\"");
    }
  }
  _backgroundDataModels = std::move(read);
}

const BackgroundDataModel* BackgroundData::GetBackground(std::string_view id) const {
  if (auto it = _backgroundDataModels.find(id); it != _backgroundDataModels.end()) return &it->second;
  engine::Log::Error("Background not Found! id := " + std::string(id));
  return nullptr;
}
