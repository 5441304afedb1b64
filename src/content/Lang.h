#pragma once
// The localisation table: the interface texts of every language read from "db/lang", the current language,
// and lookups by key that fall back to English and then to the key itself. One table serves the process;
// the newest one constructed is `Instance()`. The boot makes it with `Create()`, which also owns it.
#include <fmt/args.h>
#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "content/LangDataModel.h"
#include "content/Language.h"

class Lang final {
 public:
  // Sets the language to English and makes this table the current one.
  Lang();
  ~Lang();
  Lang(const Lang&) = delete;
  Lang& operator=(const Lang&) = delete;

  // The current table, or null before the boot made one.
  [[nodiscard]] static Lang* Instance() { return _instance; }
  // A new table owned by the process (replacing and freeing the one made before), now `Instance()`.
  static Lang& Create();
  // Frees the table made by Create(); Instance() is null afterwards unless another table exists.
  static void DestroyCreated();

  // Reads "db/lang" (comments removed) and switches to the device's language. A missing or malformed file
  // throws ContentError naming the line and column, or the key. A text that is not a format the game can
  // fill ("{0}", "{1}", "{{", "}}" and nothing else in braces) is left out with an error line, so its key
  // falls back to English and then to the key itself.
  void Load();
  // Adds a text; creates the language's table even for an empty text. Throws std::invalid_argument when
  // the table already holds the key.
  void AddNewElement(Language lang, const std::string& key, const std::string& text);
  // The text of `key` in the current language, else in English, else `key` itself.
  [[nodiscard]] std::string GetText(std::string_view key) const;

  // The language as last set, also one without a table.
  [[nodiscard]] Language CurLang() const { return _curLanguage; }
  // Sets the language; lookups use its table, or the English one when it has none.
  void SetCurLang(Language language);

  [[nodiscard]] static std::string Get(std::string_view key);
  // The text of `key` as a format: "{0}" and "{1}" take the arguments in their text form. Without a table
  // the key itself is the format. A text that cannot be filled (a placeholder with no argument) gives the
  // key and an error line: a text must never end the program.
  template <class... Args>
  [[nodiscard]] static std::string Get(std::string_view key, const Args&... args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    (store.push_back(args), ...);
    return Format(key, Get(key), store);
  }

  // Empty when `text` is a format the game can fill, else what is wrong with it.
  [[nodiscard]] static std::string FormatProblem(std::string_view text);

 private:
  using Table = std::map<std::string, std::string, std::less<>>;

  void Load(const LangDataModel& data);
  [[nodiscard]] static std::string Format(std::string_view key, const std::string& format,
                                          const fmt::dynamic_format_arg_store<fmt::format_context>& args);
  [[nodiscard]] std::string GetKeyForLang(Language lang, std::string_view key) const;
  [[nodiscard]] const Table* FindTable(Language lang) const;

  static inline Lang* _instance = nullptr;
  static std::unique_ptr<Lang> _created;

  // The table lookups use: the current language's, or English when it has none; null until chosen.
  const Table* _curLang = nullptr;
  Language _curLanguage = Language::English;
  std::map<Language, Table> _allLang;
};
