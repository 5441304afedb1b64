#pragma once
// The browser around the web build: the storage that keeps the data folder, new tabs, messages on the page
// and the console. Outside a browser every function does nothing (or answers at once), so callers need no
// #ifdef; only the platform layer and the program's main call it.
#include <filesystem>
#include <string>

#include "engine/sys/Screen.h"

namespace engine {

class Browser final {
 public:
  // True in the web build.
  [[nodiscard]] static bool IsBrowser();

  // Mounts `folder` on the browser's IndexedDB and starts copying the files stored there into it. The game
  // must not read the folder before DataFolderLoaded() is true. When the storage cannot be opened (turned
  // off, private mode) the page says that progress will not be kept, and the game runs with an empty folder.
  static void MountDataFolder(const std::filesystem::path& folder);
  // True once the stored files are in the folder; always true outside a browser.
  [[nodiscard]] static bool DataFolderLoaded();
  // Copies the folder to IndexedDB in the background. Calls made while a copy runs are folded into one more
  // copy after it. A failed copy (a full IndexedDB, storage refused) shows a message on the page; the game
  // goes on and the next save tries again.
  static void SyncDataFolder();

  // Shows `text` over the running game with an OK button (the page's flagquizShowError).
  static void ShowError(const std::string& text);
  // Opens `url` in a new tab that cannot reach back into the game's page.
  static void OpenTab(const std::string& url);
  // The page's safe area (CSS env(safe-area-inset-*)) over the game's canvas, each side as a fraction of the
  // canvas's size on the page (0 to 1): what of a notch or a home indicator the canvas lies under. All zero
  // outside a browser.
  [[nodiscard]] static Insets SafeAreaFractions();

  // Stops the page's animation frames from calling the frame function, until ResumeFrames (the platform
  // calls it on every event: input, the page's size or visibility, posted work); after `ms` milliseconds
  // still paused, `due` is called (from a timer, outside any animation frame), which may pause again or
  // resume. Pausing while paused only sets the new time and `due`. Does nothing outside a browser.
  static void PauseFrames(double ms, void (*due)());
  // Lets the animation frames call the frame function again, from the next one; nothing when not paused.
  static void ResumeFrames();
  // True while the frames are paused.
  [[nodiscard]] static bool FramesPaused();

  // One line on the browser's console, outside the game's log.
  static void ConsoleLine(const std::string& line);
};

}  // namespace engine
