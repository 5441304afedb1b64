#include "content/Lang.h"

#include <stdexcept>

#include "content/ContentError.h"
#include "core/Helper.h"
#include "engine/io/Resources.h"
#include "engine/sys/Log.h"
#include "engine/ui/FontCache.h"

std::unique_ptr<Lang> Lang::_created;

namespace {

constexpr const char* kLangFile = "db/lang";

// Error texts quote what was read; one log line must stay one line.
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column 2: ";
// the position is given separately, so only the reason after it is kept.
std::string ReasonOf(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (std::size_t column = what.find(", column "); column != std::string::npos) {
    if (std::size_t colon = what.find(": ", column); colon != std::string::npos)
      return OneLine(what.substr(colon + 2));
  }
  if (std::size_t bracket = what.find("] "); bracket != std::string::npos)
    return OneLine(what.substr(bracket + 2));
  return OneLine(what);
}

// The comment stripper keeps every line and cuts lines only after the parsed part, so a line and column in
// the stripped text are the same line and column in the file.
std::string PositionOf(std::string_view original, std::string_view stripped, std::size_t byte) {
  const std::size_t at = std::min(byte == 0 ? 0 : byte - 1, stripped.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (stripped[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  const std::size_t column = at - lineStart + 1;
  std::size_t originalLineStart = 0;
  for (std::size_t l = 1; l < line && originalLineStart < original.size(); ++l) {
    std::size_t next = original.find('\n', originalLineStart);
    if (next == std::string_view::npos) break;
    originalLineStart = next + 1;
  }
  return "byte " + std::to_string(originalLineStart + column - 1) + " (line " + std::to_string(line) +
         ", column " + std::to_string(column) + ")";
}

LangDataModel Parse(const std::string& original) {
  const std::string stripped = Helper::CheckJson(original);
  engine::Json json;
  try {
    json = engine::Json::parse(stripped);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(kLangFile, PositionOf(original, stripped, e.byte), ReasonOf(e));
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for a double ("1e400"): the parser names the number but not where it is.
    const std::string what = e.what();
    const std::size_t open = what.find('\'');
    const std::size_t close = open == std::string::npos ? open : what.find('\'', open + 1);
    std::size_t byte = 0;
    if (close != std::string::npos) {
      const std::size_t at = stripped.find(what.substr(open + 1, close - open - 1));
      if (at != std::string::npos) byte = at + 1;
    }
    throw ContentError(kLangFile, PositionOf(original, stripped, byte), ReasonOf(e));
  }
  if (!json.is_object()) throw ContentError(kLangFile, "", "the document is not an object with \"items\"");
  LangDataModel data;
  auto items = json.find("items");
  if (items == json.end()) return data;
  if (!items->is_array()) throw ContentError(kLangFile, "items", "not an array");
  data.items.reserve(items->size());
  for (std::size_t i = 0; i < items->size(); ++i) {
    try {
      data.items.push_back((*items)[i].get<LanguageDataModel>());
    } catch (const nlohmann::json::exception& e) {
      throw ContentError(kLangFile, "items[" + std::to_string(i) + "]", ReasonOf(e));
    }
  }
  return data;
}

}  // namespace

Lang::Lang() {
  _instance = this;
}

Lang::~Lang() {
  if (_instance == this) _instance = nullptr;
}

Lang& Lang::Create() {
  auto table = std::make_unique<Lang>();
  Lang& made = *table;
  _created = std::move(table);
  return made;
}

void Lang::DestroyCreated() {
  _created.reset();
}

void Lang::Load() {
  // Without its texts every screen would show bare keys: the boot stops and says why.
  const auto text = engine::Resources::LoadText(kLangFile);
  if (!text) throw ContentError(kLangFile, "", "missing or unreadable");
  LangDataModel data = Parse(*text);
  try {
    Load(data);
  } catch (const std::invalid_argument& e) {
    throw ContentError(kLangFile, "", e.what());
  }
  const Language device = engine::Application::GetSystemLanguage();
  SetCurLang(device);
  engine::Log::Info(std::string("System Lang := ") + engine::LanguageName(device));
}

void Lang::Load(const LangDataModel& data) {
  _curLang = nullptr;
  _allLang.clear();
  for (const LanguageDataModel& row : data.items) {
    AddNewElement(Language::Russian, row.key, row.ru);
    AddNewElement(Language::English, row.key, row.en);
    AddNewElement(Language::Danish, row.key, row.da);
    AddNewElement(Language::German, row.key, row.de);
    AddNewElement(Language::Spanish, row.key, row.es);
    AddNewElement(Language::French, row.key, row.fr);
    AddNewElement(Language::Italian, row.key, row.it);
    AddNewElement(Language::Japanese, row.key, row.ja);
    AddNewElement(Language::Korean, row.key, row.ko);
    AddNewElement(Language::Norwegian, row.key, row.nn);
    AddNewElement(Language::Polish, row.key, row.pl);
    AddNewElement(Language::Portuguese, row.key, row.pt);
    AddNewElement(Language::Chinese, row.key, row.zh);
  }
  // The tables were rebuilt: point the lookups at the new table of the current language.
  SetCurLang(_curLanguage);
}

void Lang::AddNewElement(Language lang, const std::string& key, const std::string& text) {
  Table& table = _allLang[lang];
  if (text.empty()) return;
  if (std::string problem = FormatProblem(text); !problem.empty()) {
    engine::Log::Error(std::string(kLangFile) + ": key \"" + OneLine(key) + "\" in " + LanguageCode(lang) +
                       ": " + problem + "; left out");
    return;
  }
  if (!table.emplace(key, text).second) {
    throw std::invalid_argument("key \"" + OneLine(key) + "\" twice in " + LanguageCode(lang));
  }
}

const Lang::Table* Lang::FindTable(Language lang) const {
  auto it = _allLang.find(lang);
  return it == _allLang.end() ? nullptr : &it->second;
}

std::string Lang::GetKeyForLang(Language lang, std::string_view key) const {
  if (const Table* table = FindTable(lang)) {
    if (auto it = table->find(key); it != table->end()) return it->second;
  }
  return std::string(key);
}

std::string Lang::GetText(std::string_view key) const {
  if (!_curLang) return std::string(key);
  if (auto it = _curLang->find(key); it != _curLang->end()) return it->second;
  return GetKeyForLang(Language::English, key);
}

void Lang::SetCurLang(Language language) {
  _curLanguage = language;
  // Han characters are set in the face of the language that shows them (and its font is fetched now where it
  // comes later than the program).
  engine::FontCache::PreferHanFaceFor(language);
  if (const Table* table = FindTable(language)) {
    _curLang = table;
  } else if (const Table* english = FindTable(Language::English)) {
    _curLang = english;
  }
}

std::string Lang::FormatProblem(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') {
        ++i;
        continue;
      }
      return "a lone \"}\" at " + std::to_string(i) + " (write \"}}\" for a brace)";
    }
    if (c != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    // Only a small argument number: a width or a fill ("{:>99999999}") could cost any amount of memory.
    std::size_t end = i + 1;
    while (end < text.size() && end - i <= 2 && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == i + 1 || end >= text.size() || text[end] != '}') {
      return "\"" + OneLine(text.substr(i, std::min<std::size_t>(12, text.size() - i))) + "\" at " +
             std::to_string(i) + " is not a placeholder {0} to {99}";
    }
    i = end;
  }
  return {};
}

std::string Lang::Format(std::string_view key, const std::string& format,
                         const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
  try {
    return fmt::vformat(format, args);
  } catch (const std::exception& e) {
    engine::Log::Error("Lang: the text of \"" + OneLine(key) + "\" cannot be filled: " + e.what());
    return std::string(key);
  }
}

std::string Lang::Get(std::string_view key) {
  return _instance ? _instance->GetText(key) : std::string(key);
}
