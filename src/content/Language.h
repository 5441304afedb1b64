#pragma once
// Language ids of the game. They are the platform's numbers of system languages, so the device's language,
// the saved language and the keys of the name and text tables are one kind of value. The ones the game's
// content has texts for: Chinese 6, Danish 8, English 10, Finnish 13, French 14, German 15, Indonesian 20,
// Italian 21, Japanese 22, Korean 23, Norwegian 26, Polish 27, Portuguese 28, Russian 30, Spanish 34. Any
// other value (Swedish 35, say) is a valid language that simply falls back to English.
#include <string>

#include "engine/sys/Application.h"

using Language = engine::SystemLanguage;

// The field name of a language in the interface text file ("en", "de", ...); its number as text for a
// language the file has no column for.
[[nodiscard]] std::string LanguageCode(Language language);
