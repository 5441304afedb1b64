#include "engine/io/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/Runtime.h"
#include "engine/sys/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// The page serves the files left out of the program's package beside it, under the same relative paths
// ("flags/004.png"); the browser's fetch writes each into the package's folder, and the service worker keeps
// it for offline play.
std::map<std::string, std::function<void(bool)>>& WebFetches() {
  static std::map<std::string, std::function<void(bool)>> fetches;
  return fetches;
}

void WebFetchEnded(const char* target, bool arrived) {
  auto& fetches = WebFetches();
  auto it = fetches.find(target);
  if (it == fetches.end()) return;
  std::function<void(bool)> done = std::move(it->second);
  fetches.erase(it);
  done(arrived);
}

// The page's build id ("" outside the page). Files are asked for under it ("flags/004.png?v=<id>") so
// that the service worker keeps them with the build that asked, not with whichever worker is in charge.
const std::string& WebBuildId() {
  static const std::string id = [] {
    const char* text = emscripten_run_script_string(
        "(typeof BUILD_ID === 'string' && /^[0-9a-f]{1,64}$/.test(BUILD_ID)) ? BUILD_ID : ''");
    return std::string(text ? text : "");
  }();
  return id;
}

void WebFetch(const std::string& file, const std::filesystem::path& target, std::function<void(bool)> done) {
  WebFetches()[target.string()] = std::move(done);
  const std::string url = WebBuildId().empty() ? file : file + "?v=" + WebBuildId();
  emscripten_async_wget(
      url.c_str(), target.string().c_str(), [](const char* t) { WebFetchEnded(t, true); },
      [](const char* t) { WebFetchEnded(t, false); });
}
#endif

struct ResourceState {
  std::filesystem::path root = FLAGQUIZ_SOURCE_RESOURCES;
  std::map<std::string, std::optional<std::string>, std::less<>> overrides;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
#ifdef __EMSCRIPTEN__
  Resources::Fetcher fetcher = WebFetch;
#else
  Resources::Fetcher fetcher;
#endif
  std::map<std::string, Resources::FileState, std::less<>> fetches;  // files asked for that were not here
  int fetcherGeneration = 0;  // a fetch that ends after SetFetcher belongs to a forgotten run
  std::optional<std::vector<Resources::LateFile>> lateFiles;  // read when first asked for
  std::map<std::string, std::size_t, std::less<>> lateIndex;  // path -> its place in lateFiles
};

ResourceState& State() {
  static ResourceState state = [] {
    // Pictures whose files come later wait for them instead of failing.
    TexturePage::SetFileComing([](const std::string& path) {
      const std::string root = State().root.string() + "/";
      if (path.rfind(root, 0) != 0) return false;
      const std::string relative = path.substr(root.size());
      (void)Resources::LateFiles();
      if (!State().lateIndex.count(relative)) return false;
      return Resources::Request(relative) == Resources::FileState::Coming;
    });
    return ResourceState{};
  }();
  return state;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Resource paths come from the game's own data, but a "../" must still never reach outside the folder.
bool IsSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  std::filesystem::path p{std::string(path)};
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

// The width and height a PNG file declares in its header, without decoding it.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(Signature), std::end(Signature), header) ||
      std::string_view(reinterpret_cast<char*>(header + 12), 4) != "IHDR") {
    return std::nullopt;
  }
  auto big = [&](int at) {
    return static_cast<long long>(header[at]) << 24 | static_cast<long long>(header[at + 1]) << 16 |
           static_cast<long long>(header[at + 2]) << 8 | static_cast<long long>(header[at + 3]);
  };
  const long long w = big(16), h = big(20);
  if (w <= 0 || h <= 0 || w > 1 << 15 || h > 1 << 15) return std::nullopt;
  return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

Vector4Border ReadBorder(const std::filesystem::path& metaPath) {
  auto text = ReadFile(metaPath);
  if (!text) return {};
  try {
    auto meta = nlohmann::json::parse(*text);
    const auto& b = meta.at("border");
    return {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
  } catch (const std::exception& e) {
    Log::Error("Sprite borders in " + metaPath.string() + " are malformed: " + e.what());
    return {};
  }
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
  State().root = std::move(root);
  State().lateFiles.reset();
  State().lateIndex.clear();
  ClearCache();
}

const std::vector<Resources::LateFile>& Resources::LateFiles() {
  ResourceState& s = State();
  if (!s.lateFiles) {
    s.lateFiles.emplace();
    std::ifstream in(s.root / "late-files.txt");
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      LateFile file;
      if (!(fields >> file.path >> file.width >> file.height) || !IsSafeRelative(file.path) ||
          file.width < 0 || file.height < 0 || file.width > 1 << 15 || file.height > 1 << 15) {
        if (!line.empty()) Log::Error("late-files.txt: a line that names no file: " + line);
        continue;
      }
      s.lateIndex[file.path] = s.lateFiles->size();
      s.lateFiles->push_back(std::move(file));
    }
  }
  return *s.lateFiles;
}

const std::filesystem::path& Resources::Root() {
  return State().root;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::initializer_list<const char*> extensions) {
  if (!IsSafeRelative(path)) return std::nullopt;
  for (const char* ext : extensions) {
    std::filesystem::path candidate = State().root / (std::string(path) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  ResourceState& s = State();
  if (auto it = s.overrides.find(path); it != s.overrides.end()) return it->second;
  auto file = Locate(path, {"", ".txt", ".json", ".csv"});
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  ResourceState& s = State();
  if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
  auto sprite = LoadSpriteUncached(path);
  if (sprite) s.sprites.emplace(std::string(path), sprite);
  return sprite;
}

std::shared_ptr<Sprite> Resources::LoadSpriteUncached(std::string_view path) {
  auto file = Locate(path, {".png", ""});
  if (!file) {
    // A picture left out of the package: its size is listed, its pixels come when it is first drawn.
    const std::string name = std::string(path) + ".png";
    (void)LateFiles();
    auto late = State().lateIndex.find(name);
    if (late == State().lateIndex.end()) return nullptr;
    const LateFile& listed = (*State().lateFiles)[late->second];
    if (listed.width <= 0 || listed.height <= 0) return nullptr;
    std::filesystem::path target = State().root / name;
    std::filesystem::path meta = target;
    meta.replace_extension(".meta.json");
    return std::make_shared<Sprite>(std::string(path), std::make_shared<TexturePage>(target.string()),
                                    RectInt{0, 0, listed.width, listed.height}, ReadBorder(meta));
  }
  auto page = std::make_shared<TexturePage>(file->string());
  // The natural size is needed at once, the pixels only when the picture is first drawn: a PNG's header
  // says its size. Other files, or a header that does not read, are decoded now.
  std::optional<std::pair<int, int>> size = PngSize(*file);
  if (!size) {
    SDL_Surface* surface = page->Surface();
    if (!surface) return nullptr;
    size = std::make_pair(surface->w, surface->h);
  }
  std::filesystem::path meta = *file;
  meta.replace_extension(".meta.json");
  return std::make_shared<Sprite>(std::string(path), page, RectInt{0, 0, size->first, size->second},
                                  ReadBorder(meta));
}

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(std::string_view path) {
  ResourceState& s = State();
  if (auto it = s.atlases.find(path); it != s.atlases.end()) return it->second;
  auto file = Locate(path, {".json"});
  if (!file) return nullptr;
  auto text = ReadFile(*file);
  if (!text) return nullptr;
  std::shared_ptr<SpriteAtlas> atlas;
  try {
    atlas = SpriteAtlas::FromIndex(*text, file->parent_path().string());
  } catch (const std::exception& e) {
    Log::Error("Atlas " + file->string() + ": " + e.what());
    return nullptr;
  }
  s.atlases.emplace(std::string(path), atlas);
  return atlas;
}

Resources::FileState Resources::Request(std::string_view file) {
  ResourceState& s = State();
  if (!IsSafeRelative(file)) return FileState::Missing;
  std::error_code ec;
  const std::filesystem::path target = s.root / std::string(file);
  if (std::filesystem::is_regular_file(target, ec)) return FileState::Here;
  if (auto it = s.fetches.find(file); it != s.fetches.end()) return it->second;
  if (!s.fetcher) return FileState::Missing;
  const std::string key(file);
  s.fetches[key] = FileState::Coming;
  std::filesystem::create_directories(target.parent_path(), ec);
  const int generation = s.fetcherGeneration;
  // The fetcher may call back at once (a file that is cached): the state is set before it runs.
  s.fetcher(key, target, [key, generation](bool arrived) {
    ResourceState& state = State();
    if (state.fetcherGeneration != generation) return;
    state.fetches[key] = arrived ? FileState::Here : FileState::Missing;
    if (arrived) {
      TexturePage::NoteFileArrived();
    } else {
      Log::Warning("Resource " + key + " could not be fetched");
    }
    // What waited for the file looks again in the next frame: wake a loop that waits on a still screen.
    Runtime::PostToMainThread([] {});
  });
  return s.fetches[key];
}

void Resources::SetFetcher(Fetcher fetcher) {
  ResourceState& s = State();
  s.fetcher = std::move(fetcher);
  s.fetches.clear();
  ++s.fetcherGeneration;
}

void Resources::OverrideText(std::string path, std::optional<std::string> text) {
  State().overrides[std::move(path)] = std::move(text);
}

void Resources::ClearOverrides() {
  State().overrides.clear();
}

void Resources::ClearCache() {
  State().sprites.clear();
  State().atlases.clear();
}

}  // namespace engine
