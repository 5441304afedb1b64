#pragma once
// Opening and closing the audio device (SDL_mixer). The platform opens it at start-up; when no device is
// available the game runs silently and the log says so once.
namespace engine {

class AudioBackend final {
 public:
  // Returns false (after one warning line) when there is no usable device.
  static bool Open();
  static void Close();
  [[nodiscard]] static bool IsOpen();
};

}  // namespace engine
