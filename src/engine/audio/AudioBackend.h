#pragma once
// Opening and closing the audio device (SDL_mixer). The platform opens it at start-up; when no device is
// available the game runs silently and the log says so once.
#include <string>

namespace engine {

class AudioBackend final {
 public:
  // Opens the mixer at 44100 Hz with 16 channels. Returns false, after one warning line, when there is no
  // usable device; the game then runs silently. `driver` names SDL's audio driver ("dummy" in tests) and
  // applies when SDL's audio is not yet running; empty means the system's choice.
  static bool Open(const std::string& driver = {});
  // Frees every decoded clip (clips stay valid and decode again after the next Open) and closes the device.
  static void Close();
  [[nodiscard]] static bool IsOpen();
  // Channels playing right now (0 when silent); tests read it to see overlapping one-shots.
  [[nodiscard]] static int PlayingChannels();
};

}  // namespace engine
