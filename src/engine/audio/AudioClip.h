#pragma once
// A short sound loaded from a resource file. AudioSource::LoadClip makes and caches them; the decoded samples
// are made when the clip is first played with the device open (loading only checks that the file decodes),
// so that a clip loaded while the game runs silently still counts its plays and starts sounding if the
// device opens later.
#include <filesystem>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip final {
 public:
  AudioClip(std::string path, std::filesystem::path file) : _path(std::move(path)), _file(std::move(file)) {}
  // A clip whose file comes later than the program (`late`, relative to the resource folder): silent until
  // the file is here, asked for when first played.
  AudioClip(std::string path, std::filesystem::path file, std::string late)
      : _path(std::move(path)), _file(std::move(file)), _late(std::move(late)) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The resource path it was loaded by ("sounds/click").
  [[nodiscard]] const std::string& Path() const { return _path; }
  [[nodiscard]] const std::filesystem::path& File() const { return _file; }
  // The decoded samples, decoding on first use; null when silent or when the file cannot be decoded.
  [[nodiscard]] Mix_Chunk* Chunk();
  // Whether the samples are decoded now.
  [[nodiscard]] bool Decoded() const { return _chunk != nullptr; }
  // Frees the samples (before the device closes).
  void Release();

 private:
  std::string _path;
  std::filesystem::path _file;
  std::string _late;
  Mix_Chunk* _chunk = nullptr;
  bool _failed = false;  // decoding failed once: do not retry and log every play
};

}  // namespace engine

namespace engine::detail {
// Frees the samples of every cached clip; the backend calls it before closing the device.
void ReleaseAllClips();
}  // namespace engine::detail
