/*
 * Maps a language to its short text code with one switch.
 */
#include "content/Language.h"

std::string LanguageCode(Language language) {
  switch (language) {
    case Language::English:
      return "en";
    case Language::German:
      return "de";
    case Language::French:
      return "fr";
    case Language::Polish:
      return "pl";
    case Language::Russian:
      return "ru";
    case Language::Portuguese:
      return "pt";
    case Language::Spanish:
      return "es";
    case Language::Korean:
      return "ko";
    case Language::Japanese:
      return "ja";
    case Language::Chinese:
      return "zh";
    case Language::Italian:
      return "it";
    case Language::Norwegian:
      return "nn";
    case Language::Danish:
      return "da";
    default:
      // Languages without a case, such as Finnish (13), give their number as text, "13", so the
      // result is never empty.
      return std::to_string(static_cast<int>(language));
  }
}
