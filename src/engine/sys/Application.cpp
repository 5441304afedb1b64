/*
 * Keeps the application's process-wide settings, quit flag and listeners in one shared AppState
 * that the static methods read and write. The data folder and the system language are worked out
 * on first request and then cached, unless a setter supplied them earlier. Quitting and background
 * changes reach listeners through the Notify methods, which the owner of the main loop has to
 * call; Quit itself only raises a flag.
 */
#include "engine/sys/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

#include "engine/sys/Browser.h"
#include "engine/sys/Log.h"

namespace engine {
namespace {

// An empty dataPath means the folder has not been worked out yet, and languageSet says the same
// for language. Both listener lists draw their ids from nextListener, so an id belongs to one
// listener across the two.
struct AppState {
  std::string identifier = FLAGQUIZ_PACKAGE_ID;
  std::filesystem::path dataPath;
  bool languageSet = false;
  SystemLanguage language = SystemLanguage::English;
  Application::UrlOpener opener;
  bool fullScreen = false;
  bool runInBackground = false;
  bool quit = false;
  int nextListener = 1;
  std::vector<std::pair<int, Application::Listener>> quitListeners;
  std::vector<std::pair<int, std::function<void(bool)>>> backgroundListeners;
};

// A function-local static is built on the first call, so code that runs during static
// initialisation can use it too.
AppState& State() {
  static AppState state;
  return state;
}

struct LanguageCode {
  const char* code;
  SystemLanguage language;
  const char* name;
};

// Codes must be lower case, because LanguageFromLocale lowers its input before comparing. Several
// codes may share a language, such as "he" and "iw"; their names must agree, since LanguageName
// returns the first row that matches.
constexpr LanguageCode Codes[] = {
    {"af", SystemLanguage::Afrikaans, "Afrikaans"},
    {"ar", SystemLanguage::Arabic, "Arabic"},
    {"eu", SystemLanguage::Basque, "Basque"},
    {"be", SystemLanguage::Belarusian, "Belarusian"},
    {"bg", SystemLanguage::Bulgarian, "Bulgarian"},
    {"ca", SystemLanguage::Catalan, "Catalan"},
    {"zh", SystemLanguage::Chinese, "Chinese"},
    {"cs", SystemLanguage::Czech, "Czech"},
    {"da", SystemLanguage::Danish, "Danish"},
    {"nl", SystemLanguage::Dutch, "Dutch"},
    {"en", SystemLanguage::English, "English"},
    {"et", SystemLanguage::Estonian, "Estonian"},
    {"fo", SystemLanguage::Faroese, "Faroese"},
    {"fi", SystemLanguage::Finnish, "Finnish"},
    {"fr", SystemLanguage::French, "French"},
    {"de", SystemLanguage::German, "German"},
    {"el", SystemLanguage::Greek, "Greek"},
    {"he", SystemLanguage::Hebrew, "Hebrew"},
    {"iw", SystemLanguage::Hebrew, "Hebrew"},
    {"hu", SystemLanguage::Hungarian, "Hungarian"},
    {"is", SystemLanguage::Icelandic, "Icelandic"},
    {"id", SystemLanguage::Indonesian, "Indonesian"},
    {"in", SystemLanguage::Indonesian, "Indonesian"},
    {"it", SystemLanguage::Italian, "Italian"},
    {"ja", SystemLanguage::Japanese, "Japanese"},
    {"ko", SystemLanguage::Korean, "Korean"},
    {"lv", SystemLanguage::Latvian, "Latvian"},
    {"lt", SystemLanguage::Lithuanian, "Lithuanian"},
    {"nb", SystemLanguage::Norwegian, "Norwegian"},
    {"nn", SystemLanguage::Norwegian, "Norwegian"},
    {"no", SystemLanguage::Norwegian, "Norwegian"},
    {"pl", SystemLanguage::Polish, "Polish"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"},
    {"ro", SystemLanguage::Romanian, "Romanian"},
    {"ru", SystemLanguage::Russian, "Russian"},
    {"sh", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"hr", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"sr", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"sk", SystemLanguage::Slovak, "Slovak"},
    {"sl", SystemLanguage::Slovenian, "Slovenian"},
    {"es", SystemLanguage::Spanish, "Spanish"},
    {"sv", SystemLanguage::Swedish, "Swedish"},
    {"th", SystemLanguage::Thai, "Thai"},
    {"tr", SystemLanguage::Turkish, "Turkish"},
    {"uk", SystemLanguage::Ukrainian, "Ukrainian"},
    {"vi", SystemLanguage::Vietnamese, "Vietnamese"},
};

// Goes through the user's languages in order of preference and stops at the first one in the
// table. If the first is not listed and the second is "de", the result is German; with no match or
// no list it is English. SDL ends the array with a null language and frees it as one block.
SystemLanguage DetectLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  SystemLanguage found = SystemLanguage::Unknown;
  if (locales) {
    for (SDL_Locale* l = locales; l->language; ++l) {
      found = LanguageFromLocale(l->language);
      if (found != SystemLanguage::Unknown) break;
    }
    SDL_free(locales);
  }
  return found == SystemLanguage::Unknown ? SystemLanguage::English : found;
}

}  // namespace

// Only the part before the first separator counts: "pt_BR" is cut to "pt" and gives Portuguese.
// Script and region are dropped, so "zh-Hans" gives plain Chinese. Empty or unlisted input gives
// Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale) {
  std::string code;
  for (char ch : locale) {
    if (ch == '-' || ch == '_' || ch == '.' || ch == '@') break;
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold.
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  }
  for (const auto& c : Codes) {
    if (code == c.code) return c.language;
  }
  return SystemLanguage::Unknown;
}

const char* LanguageName(SystemLanguage language) {
  // These values have no row in the table, so they are named here before the search.
  switch (language) {
    case SystemLanguage::ChineseSimplified:
      return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
      return "ChineseTraditional";
    case SystemLanguage::Unknown:
      return "Unknown";
    default:
      break;
  }
  for (const auto& c : Codes) {
    if (c.language == language) return c.name;
  }
  return "Unknown";
}

const std::string& Application::Identifier() {
  return State().identifier;
}
void Application::SetIdentifier(std::string id) {
  State().identifier = std::move(id);
}

// The path is settled once, so a later SetIdentifier does not move it. The string from SDL is
// copied before it is freed.
std::filesystem::path Application::PersistentDataPath() {
  AppState& s = State();
  if (s.dataPath.empty()) {
    if (char* pref = SDL_GetPrefPath("FlagQuiz", s.identifier.c_str())) {
      s.dataPath = pref;
      SDL_free(pref);
    } else {
      s.dataPath = std::filesystem::temp_directory_path() / s.identifier;
      Log::Warning("No per-user data folder; using " + s.dataPath.string());
    }
  }
  std::error_code ec;
  // Done on every call, so a folder deleted in the meantime is made again. The error_code form
  // keeps a failure from throwing, and the path is returned either way.
  std::filesystem::create_directories(s.dataPath, ec);
  return s.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
  State().dataPath = std::move(path);
}

void Application::DataWritten() {
  Browser::SyncDataFolder();
}

SystemLanguage Application::GetSystemLanguage() {
  AppState& s = State();
  if (!s.languageSet) {
    s.language = DetectLanguage();
    s.languageSet = true;
  }
  return s.language;
}

void Application::SetSystemLanguage(SystemLanguage language) {
  State().language = language;
  // Without the flag, the next GetSystemLanguage would run detection and overwrite this choice.
  State().languageSet = true;
}

// A custom opener takes precedence, then a browser tab, then SDL. The view is copied into a string
// because SDL needs a null-terminated address.
void Application::OpenURL(std::string_view url) {
  AppState& s = State();
  std::string address(url);
  Log::Info("open url := " + address);
  if (s.opener) {
    s.opener(address);
    return;
  }
  if (Browser::IsBrowser()) {
    Browser::OpenTab(address);
    return;
  }
  // SDL starts the system's opener directly (no shell), so the address cannot run a command.
  if (SDL_OpenURL(address.c_str()) != 0) Log::Warning("Could not open " + address + ": " + SDL_GetError());
}

void Application::SetUrlOpener(UrlOpener opener) {
  State().opener = std::move(opener);
}

void Application::SetFullScreen(bool fullScreen) {
  State().fullScreen = fullScreen;
}
bool Application::FullScreen() {
  return State().fullScreen;
}
void Application::SetRunInBackground(bool run) {
  State().runInBackground = run;
}
bool Application::RunInBackground() {
  return State().runInBackground;
}

void Application::Quit() {
  State().quit = true;
}
bool Application::QuitRequested() {
  return State().quit;
}

int Application::AddQuitListener(Listener listener) {
  AppState& s = State();
  s.quitListeners.emplace_back(s.nextListener, std::move(listener));
  // Returns the id just stored, then moves on. Counting starts at 1, so 0 is not handed out and a
  // caller can use it for no listener.
  return s.nextListener++;
}

int Application::AddBackgroundListener(std::function<void(bool)> listener) {
  AppState& s = State();
  s.backgroundListeners.emplace_back(s.nextListener, std::move(listener));
  return s.nextListener++;
}

// An id that is in neither list removes nothing, so removing twice does no harm.
void Application::RemoveListener(int id) {
  AppState& s = State();
  std::erase_if(s.quitListeners, [id](const auto& l) { return l.first == id; });
  std::erase_if(s.backgroundListeners, [id](const auto& l) { return l.first == id; });
}

// Works on a copy, so changes to the list take effect from the next notification: a listener
// removed during this pass is still called in it, and one added is not.
void Application::NotifyQuitting() {
  auto listeners = State().quitListeners;  // a listener may remove itself
  for (auto& [id, listener] : listeners) listener();
}

void Application::NotifyBackground(bool inBackground) {
  auto listeners = State().backgroundListeners;
  for (auto& [id, listener] : listeners) listener(inBackground);
}

// Identifier, data path, language and nextListener are kept. As ids go on counting, one from
// before the reset cannot remove a listener added after it.
void Application::Reset() {
  AppState& s = State();
  s.opener = nullptr;
  s.fullScreen = false;
  s.runInBackground = false;
  s.quit = false;
  s.quitListeners.clear();
  s.backgroundListeners.clear();
}

}  // namespace engine
