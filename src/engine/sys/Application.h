#pragma once
// What the game asks of the platform it runs on: the package identifier, the writable data folder, the
// device language, opening a URL, full screen, running in the background, and quitting.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The platform's numbering of system languages.
enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42
};

// "en", "pt-BR", "nb_NO" and the like to the platform's number; Unknown when not known.
[[nodiscard]] SystemLanguage LanguageFromLocale(std::string_view locale);
[[nodiscard]] const char* LanguageName(SystemLanguage language);

class Application final {
 public:
  [[nodiscard]] static const std::string& Identifier();
  static void SetIdentifier(std::string id);

  // The writable folder of the player's data; created when first asked for.
  [[nodiscard]] static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  // Tells the platform that a file in the data folder has just been written in full. The web build then
  // copies the folder to the browser's storage, so the change survives a reload; the desktop has nothing to
  // do.
  static void DataWritten();

  // The first of the system's preferred languages that the platform knows, English when none is known.
  [[nodiscard]] static SystemLanguage GetSystemLanguage();
  static void SetSystemLanguage(SystemLanguage language);

  // Opens an address in the browser (a new tab in the web build), never through a shell. Tests can replace
  // the opener.
  static void OpenURL(std::string_view url);
  using UrlOpener = std::function<void(const std::string&)>;
  static void SetUrlOpener(UrlOpener opener);

  static void SetFullScreen(bool fullScreen);
  [[nodiscard]] static bool FullScreen();
  static void SetRunInBackground(bool run);
  [[nodiscard]] static bool RunInBackground();

  // Asks the program to end after the current frame.
  static void Quit();
  [[nodiscard]] static bool QuitRequested();

  // Listeners for leaving the app: `quitting` before the program ends, `background` when it loses or regains
  // the foreground. The platform calls the Notify functions.
  using Listener = std::function<void()>;
  static int AddQuitListener(Listener listener);
  static int AddBackgroundListener(std::function<void(bool inBackground)> listener);
  static void RemoveListener(int id);
  static void NotifyQuitting();
  static void NotifyBackground(bool inBackground);

  static void Reset();
};

}  // namespace engine
