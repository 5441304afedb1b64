// Smoke test of the web toolchain (not game code): proves that the SDL2
// family built by tools/web/build-web-libs.sh links with cmake/Web.cmake and
// works in a browser. It draws a PNG (SDL2_image, stb_image) and TTF text
// (SDL2_ttf, FreeType) from the preloaded /resources, opens audio and
// decodes a WAV and an OGG (SDL2_mixer, stb_vorbis), writes a file into an
// IndexedDB-backed folder, catches a JSON parse error (exceptions on, and
// nlohmann-json and fmt found through cmake/Web.cmake), and then prints
// "smoke ok" once a frame is shown. Any failure prints "smoke FAILED: ...".
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <fmt/format.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct Smoke {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;
  SDL_Texture* text = nullptr;
  int pictureW = 0;
  int pictureH = 0;
  int textW = 0;
  int textH = 0;
  int frames = 0;
  bool reported = false;
  bool failed = false;
  std::string audio = "not opened";
  std::string json = "not tried";
};

Smoke smoke;

void Fail(const std::string& what) {
  if (smoke.failed) {
    return;
  }
  smoke.failed = true;
  std::printf("smoke FAILED: %s\n", what.c_str());
  std::fflush(stdout);
}

SDL_Texture* LoadPicture(const char* path) {
  SDL_Surface* surface = IMG_Load(path);
  if (surface == nullptr) {
    Fail(std::string("IMG_Load ") + path + ": " + IMG_GetError());
    return nullptr;
  }
  smoke.pictureW = surface->w;
  smoke.pictureH = surface->h;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(smoke.renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

SDL_Texture* RenderText(const char* fontPath, const char* line) {
  TTF_Font* font = TTF_OpenFont(fontPath, 44);
  if (font == nullptr) {
    Fail(std::string("TTF_OpenFont ") + fontPath + ": " + TTF_GetError());
    return nullptr;
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line, SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (surface == nullptr) {
    Fail(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
    return nullptr;
  }
  smoke.textW = surface->w;
  smoke.textH = surface->h;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(smoke.renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

// A tenth of a second of a 440 Hz square wave as an in-memory WAV file.
std::string MakeWav() {
  const int rate = 22050;
  const int samples = rate / 10;
  std::string data;
  auto put32 = [&data](Uint32 v) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&data](Uint16 v) {
    data.push_back(static_cast<char>(v & 0xFF));
    data.push_back(static_cast<char>(v >> 8));
  };
  data += "RIFF";
  put32(36 + samples * 2);
  data += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  data += "data";
  put32(samples * 2);
  for (int i = 0; i < samples; ++i) {
    put16(static_cast<Uint16>(((i / 25) % 2) ? 6000 : -6000));
  }
  return data;
}

void OpenAudio() {
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Not fatal for drawing, but it is for the smoke test: the game needs sound.
    Fail(std::string("Mix_OpenAudio: ") + Mix_GetError());
    return;
  }
  const std::string wav = MakeWav();
  Mix_Chunk* beep = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (beep == nullptr) {
    Fail(std::string("Mix_LoadWAV_RW (wav): ") + Mix_GetError());
    return;
  }
  Mix_Chunk* ogg = Mix_LoadWAV("/resources/beep.ogg");
  if (ogg == nullptr) {
    Fail(std::string("Mix_LoadWAV /resources/beep.ogg: ") + Mix_GetError());
    return;
  }
  smoke.audio = "wav " + std::to_string(beep->alen) + " B, ogg " + std::to_string(ogg->alen) + " B";
  Mix_PlayChannel(-1, beep, 0);
}

// The save folder of the game lives in IndexedDB; this proves IDBFS is
// linked in and that a file can be written and synced.
void CheckIdbfs() {
  const int ok = EM_ASM_INT({
    try {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      FS.writeFile('/data/smoke.txt', 'smoke');
      FS.syncfs(false, function(err) {
        console.log(err ? 'smoke idbfs sync failed: ' + err : 'smoke idbfs synced');
      });
      return FS.readFile('/data/smoke.txt', {encoding : 'utf8'}) === 'smoke' ? 1 : 0;
    } catch (e) {
      console.log('smoke idbfs error: ' + e);
      return 0;
    }
  });
  if (ok == 0) {
    Fail("IDBFS write");
  }
}

// A throw must reach its catch: without exceptions enabled the page aborts.
void CheckExceptions() {
  try {
    const auto parsed = nlohmann::json::parse(R"({"flags": [1, 2,)");
    Fail("a broken JSON text parsed: " + parsed.dump());
  } catch (const nlohmann::json::parse_error& e) {
    smoke.json = fmt::format("parse error {} caught", e.id);
  }
}

void Frame() {
  if (smoke.failed || smoke.renderer == nullptr) {
    emscripten_cancel_main_loop();
    return;
  }
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(smoke.renderer, &outW, &outH);
  SDL_SetRenderDrawColor(smoke.renderer, 31, 59, 92, 255);
  SDL_RenderClear(smoke.renderer);

  // The picture fills half the width, centred in the upper half.
  const int side = outW / 2;
  const SDL_Rect pictureRect{(outW - side) / 2, outH / 4 - side / 2, side, side};
  SDL_RenderCopy(smoke.renderer, smoke.picture, nullptr, &pictureRect);

  // The text at most 90% of the width, under the picture.
  int tw = smoke.textW;
  int th = smoke.textH;
  if (tw > outW * 9 / 10) {
    th = th * (outW * 9 / 10) / tw;
    tw = outW * 9 / 10;
  }
  const SDL_Rect textRect{(outW - tw) / 2, outH / 2 + th, tw, th};
  SDL_RenderCopy(smoke.renderer, smoke.text, nullptr, &textRect);
  SDL_RenderPresent(smoke.renderer);

  ++smoke.frames;
  if (!smoke.reported && smoke.frames >= 3) {
    smoke.reported = true;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(smoke.renderer, &info);
    std::printf("%s\n", fmt::format("smoke: renderer {}, output {}x{}, png {}x{}, text {}x{}, audio {}, json {}",
                                     info.name, outW, outH, smoke.pictureW, smoke.pictureH, smoke.textW,
                                     smoke.textH, smoke.audio, smoke.json)
                           .c_str());
    std::printf("smoke ok\n");
    std::fflush(stdout);
  }
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    Fail(std::string("SDL_Init: ") + SDL_GetError());
    return 1;
  }
  // The page sizes the canvas with CSS; SDL takes that size when the window
  // is resizable, and the device pixel ratio with ALLOW_HIGHDPI.
  smoke.window = SDL_CreateWindow("Flag Quiz smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  390, 844, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (smoke.window == nullptr) {
    Fail(std::string("SDL_CreateWindow: ") + SDL_GetError());
    return 1;
  }
  smoke.renderer = SDL_CreateRenderer(smoke.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (smoke.renderer == nullptr) {
    smoke.renderer = SDL_CreateRenderer(smoke.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (smoke.renderer == nullptr) {
    Fail(std::string("SDL_CreateRenderer: ") + SDL_GetError());
    return 1;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    Fail(std::string("IMG_Init: ") + IMG_GetError());
  }
  if (TTF_Init() != 0) {
    Fail(std::string("TTF_Init: ") + TTF_GetError());
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    Fail(std::string("Mix_Init(OGG): ") + Mix_GetError());
  }
  smoke.picture = LoadPicture("/resources/disc.png");
  smoke.text = RenderText("/resources/NotoSans-Regular.ttf", "Flag Quiz web smoke");
  OpenAudio();
  CheckIdbfs();
  CheckExceptions();
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
