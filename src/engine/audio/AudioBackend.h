#pragma once
// Opening and closing the audio device (SDL_mixer). The platform opens it once the first screen is drawn
// (OpenSoon), off the frame; when no device is available the game runs silently and the log says so once.
#include <string>

namespace engine {

class AudioBackend final {
 public:
  // Opens the mixer at 44100 Hz with 16 channels. Returns false, after one warning line, when there is no
  // usable device; the game then runs silently. `driver` names SDL's audio driver ("dummy" in tests) and
  // applies when SDL's audio is not yet running; empty means the system's choice. Waits for an opening
  // begun by OpenSoon.
  static bool Open(const std::string& driver = {});
  // Begins opening the device without holding up the caller's frame (on a thread of its own where there
  // are threads): plays before it is open are silent. Does nothing when open or opening.
  static void OpenSoon(const std::string& driver = {});
  // Frees every decoded clip (clips stay valid and decode again after the next Open) and closes the device
  // (after an opening under way has ended).
  static void Close();
  [[nodiscard]] static bool IsOpen();
  // Channels playing right now (0 when silent); tests read it to see overlapping one-shots.
  [[nodiscard]] static int PlayingChannels();

  // In the browser a running audio output costs the page its mixing callbacks and the browser its audio
  // service even when nothing plays, as on a still screen: once per frame, this suspends the output after
  // RestAfterMs with nothing playing (the clock starts again whenever the output starts running, by a sound
  // or by the page at a touch). Nothing outside a browser.
  static void RestWhenSilent();
  // Seconds until a frame must run for the output to rest (0 when one is due now); infinity when it is not
  // running, already asked to rest, or outside a browser.
  [[nodiscard]] static double SecondsUntilRest();
  // Before a sound: the output runs again (in the browser, it resumes within a few milliseconds).
  static void Wake();
  static constexpr unsigned RestAfterMs = 2000;
};

}  // namespace engine
