#include "engine/platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/ads/MobileAds.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/audio/AudioBackend.h"
#include "engine/gfx/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Application.h"
#include "engine/sys/Browser.h"
#include "engine/sys/Log.h"
#include "engine/sys/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Input.h"
#include "engine/ui/Offscreen.h"

namespace engine {
namespace {

// Aspect ratio limits of the game's viewport: taller or wider windows get bars.
constexpr float TallestAspect = 9.0f / 21.0f;
constexpr float WidestAspect = 3.0f / 4.0f;
constexpr int MousePointer = 0;

struct PlatformState {
  bool initialised = false;
  bool headless = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<CanvasRenderer> canvases;
  std::unique_ptr<OffscreenTarget> offscreen;
  bool fullScreen = false;
  bool fullScreenAllowed = false;
  bool inBackground = false;
  bool mouseDown = false;
  bool redraw = true;  // the next frame is drawn whatever changed
  bool audio = false;  // the device is to open once the first screen is up
  std::string audioDriver;

  bool lastDrawn = false;
  bool preparedLeft = false;  // the last frame left what waits to be made ready to the next
  long framesDrawn = 0;
  Uint64 lastFrameTicks = 0;
  std::map<SDL_FingerID, int> fingers;
  int nextFinger = 1;
};

// Work posted from another thread ends WaitForEvents; kept apart from the state, which is reset by value.
struct Waking {
  std::mutex mutex;
  std::condition_variable wake;
  bool woken = false;
};

Waking& Wake() {
  static Waking waking;
  return waking;
}

PlatformState& State() {
  static PlatformState state;
  return state;
}

Vector2 OutputSize() {
  PlatformState& s = State();
  if (s.offscreen)
    return {static_cast<float>(s.offscreen->Width()), static_cast<float>(s.offscreen->Height())};
  int w = 0, h = 0;
  if (s.sdlRenderer) SDL_GetRendererOutputSize(s.sdlRenderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void UpdateScreen() {
  const Vector2 size = OutputSize();
  Screen::Set(size, Platform::ViewportFor(size));
  if (Browser::IsBrowser()) {
    const Insets f = Browser::SafeAreaFractions();
    Screen::SetSafeInsets({f.left * size.x, f.top * size.y, f.right * size.x, f.bottom * size.y});
  }
  Canvas::RefreshAll();
}

// Window coordinates (points) to output pixels, which differ on high-density displays.
Vector2 WindowToPixels(float x, float y) {
  PlatformState& s = State();
  if (!s.window) return {x, y};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(s.window, &ww, &wh);
  const Vector2 out = OutputSize();
  const float kx = ww > 0 ? out.x / static_cast<float>(ww) : 1;
  const float ky = wh > 0 ? out.y / static_cast<float>(wh) : 1;
  return {x * kx, y * ky};
}

Key KeyFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F11:
      return Key::F11;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_KP_0:
      return Key::Digit0;
    default:
      break;
  }
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_KP_1));
  return Key::Unknown;
}

void SetBackground(bool inBackground) {
  PlatformState& s = State();
  if (s.inBackground == inBackground) return;
  s.inBackground = inBackground;
  Application::NotifyBackground(inBackground);
}

#ifdef __EMSCRIPTEN__
// A hidden page gets no more animation frames, so events queued for the next frame may never be read: the
// player switched apps or closed the tab. Leaving is therefore told to the game at once, as the browser
// reports it, so that a pending save is written (and stored) while the page still runs. Any event (input,
// the page's size, posted work) ends a pause of the frame loop, so that the next animation frame handles it.
// The marker SDL queues at the start of every poll is no event from outside: the game's own frame polls, and
// were it to wake the loop, every timed frame of a still screen would bring the animation frames back.
int WatchPageLifecycle(void*, SDL_Event* e) {
  if (e->type == SDL_POLLSENTINEL) return 1;
  Browser::ResumeFrames();
  if (e->type == SDL_APP_TERMINATING) {
    SetBackground(true);
  } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN) {
    SetBackground(true);
  } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN) {
    SetBackground(false);
  }
  return 1;
}
#endif

void ApplyFullScreen() {
  PlatformState& s = State();
  // On the desktop the game's own request (made by the boot, meant for phones) only counts when the player
  // asked for full screen, with --fullscreen or F11; a window that jumps to full screen by itself is a
  // surprise.
  const bool want = Application::FullScreen() && s.fullScreenAllowed;
  if (!s.window || want == s.fullScreen) return;
  if (SDL_SetWindowFullscreen(s.window, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
  }
  s.fullScreen = want;
  UpdateScreen();
}

int FingerPointer(SDL_FingerID id, bool release) {
  PlatformState& s = State();
  auto it = s.fingers.find(id);
  int pointer;
  if (it == s.fingers.end()) {
    pointer = s.nextFinger++;
    if (!release) s.fingers[id] = pointer;
  } else {
    pointer = it->second;
    if (release) s.fingers.erase(it);
  }
  return pointer;
}

void HandleEvent(const SDL_Event& e) {
  PlatformState& s = State();
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      Application::NotifyQuitting();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetBackground(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetBackground(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetBackground(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetBackground(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateScreen();
          s.redraw = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // The window system may have lost what the window showed.
          s.redraw = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (s.renderer) s.renderer->ClearTextures();
      s.redraw = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as made-up mouse events; the finger events already carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      s.mouseDown = true;
      EventSystem::InjectPointerDown(
          WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), MousePointer);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !s.mouseDown) break;
      EventSystem::InjectPointerMove(
          WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), MousePointer);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !s.mouseDown) break;
      s.mouseDown = false;
      EventSystem::InjectPointerUp(
          WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), MousePointer);
      break;
    case SDL_MOUSEWHEEL: {
      const float notches = static_cast<float>(e.wheel.y);
      Input::AddWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      const Vector2 out = OutputSize();
      const Vector2 p{e.tfinger.x * out.x, e.tfinger.y * out.y};
      if (e.type == SDL_FINGERDOWN) {
        EventSystem::InjectPointerDown(p, FingerPointer(e.tfinger.fingerId, false));
      } else if (e.type == SDL_FINGERMOTION) {
        if (s.fingers.contains(e.tfinger.fingerId))
          EventSystem::InjectPointerMove(p, s.fingers[e.tfinger.fingerId]);
      } else if (s.fingers.contains(e.tfinger.fingerId)) {
        EventSystem::InjectPointerUp(p, FingerPointer(e.tfinger.fingerId, true));
      }
      break;
    }
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      const Key key = KeyFromSdl(e.key.keysym.sym);
      if (key == Key::Unknown) break;
      if (key == Key::F11) {
        const bool on = !(Application::FullScreen() && s.fullScreenAllowed);
        s.fullScreenAllowed = true;
        Application::SetFullScreen(on);
      }
      Input::PressKey(key);
      break;
    }
    default:
      break;
  }
}

}  // namespace

PixelRect Platform::ViewportFor(Vector2 window) {
  if (window.x <= 0 || window.y <= 0) return {0, 0, window.x, window.y};
  const float aspect = window.x / window.y;
  if (aspect > WidestAspect) {
    const float w = std::round(window.y * WidestAspect);
    return {std::floor((window.x - w) * 0.5f), 0, w, window.y};
  }
  if (aspect < TallestAspect) {
    const float h = std::round(window.x / TallestAspect);
    return {0, std::floor((window.y - h) * 0.5f), window.x, h};
  }
  return {0, 0, window.x, window.y};
}

bool Platform::Init(const PlatformOptions& options, std::string& error) {
  PlatformState& s = State();
  if (s.initialised) return true;
#if defined(__GLIBC__)
  // Decoded pictures are large and short-lived (a whole atlas file is decoded, cut and let go in one frame).
  // glibc raises its threshold for mapping large blocks after each one is freed, and then serves the next
  // from its heap, which never shrinks: held to a fixed threshold, every large block goes back when freed.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
  s.headless = options.headless;
  s.fullScreenAllowed = options.fullScreen;
  if (options.fullScreen) Application::SetFullScreen(true);
  if (options.headless) {
    // No video subsystem at all: a software renderer on a surface in memory needs no display.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
      error = std::string("SDL could not start: ") + SDL_GetError();
      return false;
    }
    s.offscreen = std::make_unique<OffscreenTarget>(options.width, options.height);
    if (!s.offscreen->Ok()) {
      error = std::string("No offscreen surface: ") + SDL_GetError();
      s.offscreen.reset();
      SDL_Quit();
      return false;
    }
  } else {
    if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    if (options.videoDriver == "offscreen" || options.videoDriver == "dummy") {
      // Without a display, GL goes through EGL: slow to start, and its surface does not follow resizes.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // The mouse must not pose as a finger: only real touches make finger events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("SDL could not open a display: ") + SDL_GetError();
      return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (Application::FullScreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (!s.window) {
      error = std::string("No window: ") + SDL_GetError();
      SDL_Quit();
      return false;
    }
    s.fullScreen = Application::FullScreen();
    s.sdlRenderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!s.sdlRenderer) s.sdlRenderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.sdlRenderer) {
      error = std::string("No renderer: ") + SDL_GetError();
      SDL_DestroyWindow(s.window);
      s.window = nullptr;
      SDL_Quit();
      return false;
    }
    s.renderer = std::make_unique<Renderer>(s.sdlRenderer);
    s.canvases = std::make_unique<CanvasRenderer>(*s.renderer);
    SDL_SetWindowMinimumSize(s.window, 180, 320);
    // Which renderer runs matters in a browser: the software one stands in when WebGL is missing.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(s.sdlRenderer, &info) == 0) {
      const Vector2 size = OutputSize();
      Log::Info(std::string("Renderer: ") + info.name + ", output " +
                std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
    }
  }
  s.initialised = true;
  UpdateScreen();
  // Work posted from another thread (the ad network's events) ends a wait for events at once.
  static const Uint32 wakeEvent = SDL_RegisterEvents(1);
  Runtime::SetWakeHandler([] {
    SDL_Event e{};
    e.type = wakeEvent;
    SDL_PushEvent(&e);
    Waking& w = Wake();
    {
      std::lock_guard lock(w.mutex);
      w.woken = true;
    }
    w.wake.notify_all();
  });
  // The device opens once the first screen is drawn (StartAudio): nothing before it plays a sound.
  s.audio = options.audio;
  s.audioDriver = options.audioDriver.empty() && options.headless ? "dummy" : options.audioDriver;
  // Drain what SDL queued while starting (window shown, focus, size).
  SDL_PumpEvents();
#ifdef __EMSCRIPTEN__
  if (s.window) SDL_AddEventWatch(WatchPageLifecycle, nullptr);
#endif
  return true;
}

void Platform::StartAudio() {
  PlatformState& s = State();
  if (!s.initialised || !s.audio) return;
  s.audio = false;
  AudioBackend::OpenSoon(s.audioDriver);
}

void Platform::Shutdown() {
  PlatformState& s = State();
  if (!s.initialised) return;
#ifdef __EMSCRIPTEN__
  SDL_DelEventWatch(WatchPageLifecycle, nullptr);
#endif
  Runtime::SetWakeHandler(nullptr);
  AudioBackend::Close();
  s.canvases.reset();
  s.renderer.reset();
  s.offscreen.reset();
  FontCache::Clear();
  if (TTF_WasInit()) TTF_Quit();
  if (s.sdlRenderer) SDL_DestroyRenderer(s.sdlRenderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s = PlatformState{};
  IMG_Quit();
  SDL_Quit();
  Screen::Reset();
}

bool Platform::IsInitialised() {
  return State().initialised;
}

void Platform::Invalidate() {
  State().redraw = true;
}
bool Platform::IsHeadless() {
  return State().headless;
}

void Platform::PumpEvents() {
  if (!State().initialised) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

namespace {

Renderer* TheRenderer() {
  PlatformState& s = State();
  if (s.offscreen && s.offscreen->Ok()) return &s.offscreen->GetRenderer();
  return s.renderer ? s.renderer.get() : nullptr;
}

double SdlNowMs() {
  return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

std::function<double()>& Clock() {
  static std::function<double()> clock;
  return clock;
}

double NowMs() {
  const std::function<double()>& clock = Clock();
  return clock ? clock() : SdlNowMs();
}

CanvasRenderer* TheCanvases() {
  PlatformState& s = State();
  if (s.offscreen && s.offscreen->Ok()) return &s.offscreen->Canvases();
  return s.canvases.get();
}

// A frame's time for pictures asked to be prepared: what is left of a frame at 60 frames a second once it
// is drawn, and never more than a quarter of one, so that no frame takes longer for them.
constexpr double FrameMs = 16.0;
constexpr double PrepareMs = 4.0;
// The longest a headless frame waits for pictures decoding on threads (a busy machine's atlas file).
constexpr double HeadlessAwaitMs = 2000.0;

}  // namespace

void Platform::Prepare(const std::shared_ptr<TexturePage>& page) {
  if (Renderer* r = TheRenderer()) r->Prepare(page);
}

void Platform::DecodeAhead(const std::shared_ptr<TexturePage>& page) {
  if (Renderer* r = TheRenderer()) r->DecodeAhead(page);
}

int Platform::DecodingAhead() {
  const Renderer* r = TheRenderer();
  return r ? r->DecodingAhead() : 0;
}

namespace {

// Shows `root` for the length of the call, lays it out, and hands it to `prepare` as it would be drawn.
void ShowForPreparing(SceneObject& root, const std::function<void()>& layOut,
                      const std::function<void(CanvasRenderer&)>& prepare) {
  const bool hidden = !root.ActiveSelf();
  if (hidden) root.SetActive(true);
  if (root.ActiveInHierarchy()) {
    Runtime::StartNow(root);
    if (layOut) layOut();
    if (CanvasRenderer* canvases = TheCanvases()) prepare(*canvases);
  }
  if (hidden) root.SetActive(false);
}

}  // namespace

void Platform::PrepareShown(SceneObject& root, const std::function<void()>& layOut) {
  ShowForPreparing(root, layOut, [&root](CanvasRenderer& canvases) { canvases.Prepare(root); });
}

void Platform::PrepareShownOverFrames(SceneObject& root, const std::function<void()>& layOut) {
  ShowForPreparing(root, layOut, [&root](CanvasRenderer& canvases) { canvases.PrepareOverFrames(root); });
}

void Platform::SetClock(std::function<double()> nowMs) {
  Clock() = std::move(nowMs);
}

int Platform::PreparedWaiting() {
  const Renderer* r = TheRenderer();
  const CanvasRenderer* canvases = TheCanvases();
  return (r ? r->PreparedWaiting() : 0) + (canvases ? canvases->ListedWaiting() : 0);
}

bool Platform::RoomToPrepare() {
  const Renderer* r = TheRenderer();
  if (!r) return true;
  const RenderStats& stats = r->Stats();
  // A window made ready holds about a screen of pixels: its back picture and its composites.
  const Vector2 size = Screen::Size();
  const auto screen = 4LL * static_cast<long long>(size.x) * static_cast<long long>(size.y);
  return stats.textureBytes + stats.compositeBytes + screen <= r->TextureBudget + r->AheadAllowance;
}

void Platform::AwaitWorkAhead(double maxMs) {
  if (Renderer* r = TheRenderer()) r->AwaitWorkAhead(maxMs);
}

void Platform::AllowAhead(long long bytes) {
  if (Renderer* r = TheRenderer()) r->AheadAllowance = std::max(0LL, bytes);
}

void Platform::Frame(float deltaTime) {
  PlatformState& s = State();
  const double frameStart = NowMs();
  ApplyFullScreen();
  // A headless run's frames follow each other as fast as they can, not a frame time apart as on screen:
  // pictures started on threads in the frames before are let finish first, as that time would have let
  // them, so that a scripted run makes ready what a player's does, frame for frame.
  if (s.headless) AwaitWorkAhead(HeadlessAwaitMs);
  AllowAhead(0);
  // Queued pointer events are delivered as the frame begins, before any update sees the frame.
  Runtime::BeginFrame(deltaTime);
  Input::BeginFrame();
  const double updateStart = NowMs();
  Runtime::Update();
  const double updateMs = NowMs() - updateStart;
  // A font that arrived since the last frame makes the texts that waited for it render.
  FontCache::Update();
  // A frame that would show the same picture as the one on screen is neither drawn nor presented.
  const bool force = s.redraw;
  s.redraw = false;
  bool drawn = false;
  if (s.offscreen) {
    drawn = s.offscreen->Draw(force ? DrawWhen::Always : DrawWhen::Changed);
  } else if (s.renderer) {
    drawn = s.canvases->DrawFrame(force ? DrawWhen::Always : DrawWhen::Changed);
  }
  Runtime::EndFrame();
  AudioBackend::RestWhenSilent();
  if (PreparedWaiting() > 0) {
    // A frame whose update took more than the time it could give (one that laid a window out ahead) leaves
    // the work to the next, which would otherwise add a few milliseconds or a whole bake to it; never two
    // frames in a row, so that the work goes on under updates that are all slow.
    const double spent = NowMs() - frameStart;
    const bool leave = updateMs > PrepareMs && !s.preparedLeft;
    s.preparedLeft = leave;
    const double left = std::min(PrepareMs, FrameMs - spent);
    if (!leave && left > 0) {
      // The pieces of windows prepared over frames first: they ask for the pictures and bakes after them.
      const double until = NowMs() + left;
      if (CanvasRenderer* canvases = TheCanvases(); canvases && canvases->ListedWaiting() > 0)
        (void)canvases->PrepareListed(left, NowMs);
      Renderer* r = TheRenderer();
      const double rest = until - NowMs();
      if (r && rest > 0 && r->PreparedWaiting() > 0) (void)r->WorkOffPrepared(rest, NowMs);
    }
  } else {
    s.preparedLeft = false;
  }
  if (drawn && s.sdlRenderer) SDL_RenderPresent(s.sdlRenderer);
  s.lastDrawn = drawn;
  if (drawn) ++s.framesDrawn;
  s.lastFrameTicks = SDL_GetTicks64();
}

bool Platform::LastFrameDrawn() {
  return State().lastDrawn;
}

long Platform::FramesDrawn() {
  return State().framesDrawn;
}

RenderStats Platform::LastFrameStats() {
  PlatformState& s = State();
  if (s.offscreen && s.offscreen->Ok()) return s.offscreen->GetRenderer().Stats();
  if (s.renderer) return s.renderer->Stats();
  return {};
}

double Platform::IdleSeconds() {
  PlatformState& s = State();
  if (!s.initialised || s.headless || s.lastDrawn || s.redraw) return 0;
  // Pictures waiting to be prepared are worked off in the frames to come before the screen goes still.
  if (PreparedWaiting() > 0) return 0;
  // A frame that read the clock may be counting frame time: the next comes within the frame loop's longest
  // frame time, so that the count keeps pace with the clock. With nothing counting, the wait lasts until a
  // task is due, the sound output is to rest, or an event or posted work comes; a second at the most, so
  // that whatever looks at a state of its own (a file that came) is never left for long.
  constexpr double CountingIdle = 0.09;
  constexpr double QuietIdle = 1.0;
  const double work = std::min<double>(Runtime::SecondsUntilWork(), AudioBackend::SecondsUntilRest());
  if (work <= 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return 0;
  // The test ad network's timers run on the frame clock, handed over by frames while it waits.
  const ads::TestAdNetwork* network = ads::MobileAds::TestNetwork();
  const bool counting = Time::ReadThisFrame() || (network && network->Waiting());
  return std::min(counting ? CountingIdle : QuietIdle, work);
}

void Platform::WaitForEvents(double seconds) {
  PlatformState& s = State();
  if (!s.initialised || seconds <= 0) return;
  SDL_Event e;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool polls = !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  if (!polls) {
    // The window system's drivers block in the wait until something arrives.
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(seconds * 1000)))) HandleEvent(e);
    return;
  }
  // Drivers without a window system have no blocking wait (SDL would look every millisecond): sleep here,
  // woken at once by posted work, and look for events (only ever pushed by a program) every 10 ms.
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  Waking& w = Wake();
  std::unique_lock lock(w.mutex);
  while (!w.woken) {
    SDL_PumpEvents();
    if (SDL_PollEvent(&e)) {
      lock.unlock();
      HandleEvent(e);
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    const std::chrono::steady_clock::time_point step = now + std::chrono::milliseconds(10);
    w.wake.wait_until(lock, std::min(deadline, step));
  }
  w.woken = false;
}

double Platform::SkippableMs() {
  PlatformState& s = State();
  const double idle = IdleSeconds();
  if (idle <= 0) return 0;
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return 0;
  return std::max(0.0, idle * 1000 - static_cast<double>(SDL_GetTicks64() - s.lastFrameTicks));
}

namespace {

// The current picture in a surface the caller frees: the offscreen surface itself, or a fresh drawing of the
// scene read back from the window's renderer (its back buffer is undefined after a present).
SDL_Surface* CaptureFrame(bool& owned) {
  PlatformState& s = State();
  owned = false;
  if (s.offscreen) {
    s.offscreen->Flush();
    return s.offscreen->Surface();
  }
  if (!s.renderer) return nullptr;
  s.canvases->DrawFrame();
  s.redraw = true;  // drawn to read it back, not shown: the next frame presents whatever it shows
  const Vector2 size = OutputSize();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y),
                                                        32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(s.sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) !=
      0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  owned = true;
  return surface;
}

}  // namespace

bool Platform::Screenshot(const std::string& path) {
  bool owned = false;
  SDL_Surface* surface = CaptureFrame(owned);
  if (!surface) {
    Log::Error("No frame to save as " + path +
               (State().initialised ? std::string(": ") + SDL_GetError() : ""));
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Could not write " + path + ": " + IMG_GetError());
  if (owned) SDL_FreeSurface(surface);
  return ok;
}

Color Platform::PixelAt(Vector2 screenPixel) {
  PlatformState& s = State();
  const int x = static_cast<int>(std::floor(screenPixel.x));
  const int y = static_cast<int>(std::floor(screenPixel.y));
  if (s.offscreen) {
    if (x < 0 || y < 0 || x >= s.offscreen->Width() || y >= s.offscreen->Height()) return Color::Clear();
    const Pixel p = s.offscreen->At(x, y);
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
  }
  if (!s.renderer) return Color::Clear();
  s.canvases->DrawFrame();
  s.redraw = true;  // drawn to read it back, not shown: the next frame presents whatever it shows
  const SDL_Rect r{x, y, 1, 1};
  Uint8 rgba[4] = {0, 0, 0, 0};
  if (SDL_RenderReadPixels(s.sdlRenderer, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return Color::Clear();
  return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

Vector2 Platform::ScreenSize() {
  return Screen::WindowSize();
}

void Platform::SetSafeArea(Insets c) {
  const Canvas* reference = Canvas::Reference();
  const float f = reference ? reference->ScaleFactor() : CanvasScaler{}.ScaleFactor(Screen::Size());
  const PixelRect v = Screen::Viewport();
  const Vector2 w = Screen::WindowSize();
  // Measured from the window's edges, as a device reports them: the letterbox bars plus the picture's share.
  Screen::SetSafeInsets({v.x + c.left * f, v.y + c.top * f, w.x - v.x - v.width + c.right * f,
                         w.y - v.y - v.height + c.bottom * f});
  State().redraw = true;
}

Vector2 Platform::CanvasPointToScreen(Vector2 canvasPoint) {
  return Canvas::ReferencePointToScreen(canvasPoint);
}

Vector2 Platform::ScreenToCanvasPoint(Vector2 screenPoint) {
  return Canvas::ScreenToReferencePoint(screenPoint);
}

}  // namespace engine
