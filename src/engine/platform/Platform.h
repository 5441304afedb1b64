#pragma once
// The platform layer: SDL set-up, a window or an offscreen surface, the event pump, one whole frame
// (time, input, hooks, drawing, end of frame) and screenshots. The program calls Init once, then Frame once
// per frame from its loop (a plain loop on the desktop, the browser's animation frame on the web).
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/gfx/Renderer.h"
#include "engine/sys/Screen.h"

namespace engine {

class SceneObject;

struct PlatformOptions {
  bool headless = false;  // draw into an offscreen surface, no display needed
  int width = 540;        // window or surface size in pixels
  int height = 960;
  bool fullScreen = false;
  bool audio = true;  // with no audio device the game runs silently
  std::string title = "Flag Quiz";
  // SDL's video driver for a window ("offscreen" runs the window path with no display); empty: the system's.
  std::string videoDriver;
  // SDL's audio driver ("dummy" for a silent device that still plays); empty: the system's, or "dummy" when
  // headless.
  std::string audioDriver;
};

class Platform final {
 public:
  // Returns false and fills `error` when the platform cannot start (for example no display).
  static bool Init(const PlatformOptions& options, std::string& error);
  static void Shutdown();
  // Opens the audio device (when the options ask for it) without holding up the frame; the program calls it
  // once its first screen is drawn. Later calls do nothing.
  static void StartAudio();
  [[nodiscard]] static bool IsInitialised();
  [[nodiscard]] static bool IsHeadless();

  // Reads pending SDL events (pointer, keys, resize, quit, background) into the runtime's input queues.
  static void PumpEvents();
  // One frame: Runtime::BeginFrame, input delivery, Runtime::Update, drawing, Runtime::EndFrame, present.
  // Drawing and presenting happen only when the picture changed (or Invalidate asked for it).
  static void Frame(float deltaTime);
  // Whether the last frame drew and presented a picture, and how many frames have done so.
  [[nodiscard]] static bool LastFrameDrawn();
  [[nodiscard]] static long FramesDrawn();
  // What the last drawn frame cost the renderer (copies, pixels by kind); empty before the platform starts.
  [[nodiscard]] static RenderStats LastFrameStats();
  // Asks for a picture to be decoded and uploaded ahead of its first draw, a few milliseconds at most in each
  // frame; frames keep coming until the pictures asked for are ready, then the screen goes still again.
  static void Prepare(const std::shared_ptr<TexturePage>& page);
  // Starts decoding a picture at once on a thread of its own where the build can (the desktop's software
  // renderer), so that the decode runs while the frame is built; prepares it otherwise (Prepare).
  static void DecodeAhead(const std::shared_ptr<TexturePage>& page);
  // Pictures whose decode was started ahead and that no frame has taken in yet.
  [[nodiscard]] static int DecodingAhead();
  // Asks for what `root` shows to be made ready in the same way, as it would be drawn were it shown now
  // (its pictures uploaded, its composites baked; see CanvasRenderer::Prepare), for a screen about to open.
  // `root` is shown for the length of the call (its hooks run as when a screen opens: awake, enabled and
  // started), `layOut` lets its owner lay it out as its first frame will, and it goes back as it was before
  // anything is drawn.
  static void PrepareShown(SceneObject& root, const std::function<void()>& layOut = {});
  // PrepareShown spread over the frames to come (CanvasRenderer::PrepareOverFrames): `root` is shown and
  // laid out now, and its pieces are written down a few at a time in the frames' time to spare, as they
  // stand then, before their pictures are made. For a window whose pieces keep what they show until it opens.
  static void PrepareShownOverFrames(SceneObject& root, const std::function<void()>& layOut = {});
  // Pictures, draws and pieces asked to be made ready (Prepare, PrepareShown, PrepareShownOverFrames) and not
  // ready yet.
  [[nodiscard]] static int PreparedWaiting();
  // The clock, in milliseconds, that a frame measures its own time by to share out the time left for what
  // waits to be made ready: SDL's counter; tests set their own (an empty one puts SDL's back).
  static void SetClock(std::function<double()> nowMs);
  // Whether the textures and composites held leave a screen's pixels of the renderer's budget (and of the
  // frame's allowance, AllowAhead) free: room for another screen to be made ready without pushing out what
  // was made for the one before (true with no renderer).
  [[nodiscard]] static bool RoomToPrepare();
  // For the frame under way: what was made ahead and not shown yet may hold `bytes` beyond the renderer's
  // budget, which what is drawn keeps to. A screen that leads to several windows asks for it in every frame
  // it is shown; each frame begins without it, so it lapses with the screen, and what was made for the ways
  // not taken goes as the next screen is drawn.
  static void AllowAhead(long long bytes);
  // Waits until the pictures decoding or being cut on threads of their own are done, or `maxMs` has passed.
  // A headless run does it as each frame begins (see Frame).
  static void AwaitWorkAhead(double maxMs);
  // How long the loop may wait for an event before the next frame: 0 while the picture moves, input or
  // posted work waits or a task looks at every frame, and always in a headless run (whose frames are counted
  // by scripts and tests); otherwise up to a tenth of a second when the last frame read the clock (see
  // Time), so that time-driven work still runs, and up to a second when it did not.
  [[nodiscard]] static double IdleSeconds();
  // Blocks until an event arrives (it is handled at once) or `seconds` pass.
  static void WaitForEvents(double seconds);
  // On the web, where the browser calls every frame: how long (ms) frames can be left out entirely from now,
  // since nothing moves, no event waits and the last frame ran less than IdleSeconds() ago; 0 when this one
  // must run.
  [[nodiscard]] static double SkippableMs();
  // The next frame is drawn in full even when nothing on screen changed (the window was uncovered, a
  // benchmark measures the drawing).
  static void Invalidate();
  // Writes the last drawn frame as PNG; false with a log line on failure.
  static bool Screenshot(const std::string& path);

  // The colour of a pixel of the last drawn frame (window pixels); transparent black outside the frame.
  [[nodiscard]] static Color PixelAt(Vector2 screenPixel);

  [[nodiscard]] static Vector2 ScreenSize();
  // Makes the screen's safe area leave `canvasInsets` (reference canvas units) of the game's picture along
  // each edge, as a phone's notch and home indicator would: for tests and scripts on the desktop. In the
  // browser the page's own insets are read with every change of the screen's size.
  static void SetSafeArea(Insets canvasInsets);
  // The part of a window of `window` pixels the game is drawn in: the whole window when its aspect ratio is
  // between 9:21 (tall) and 3:4 (wide), otherwise the largest centred rectangle at the nearer limit.
  [[nodiscard]] static PixelRect ViewportFor(Vector2 window);
  // Canvas units of the reference canvas (origin top-left, y down, as scripts and dumps use) to screen pixels
  // and back.
  [[nodiscard]] static Vector2 CanvasPointToScreen(Vector2 canvasPoint);
  [[nodiscard]] static Vector2 ScreenToCanvasPoint(Vector2 screenPoint);
};

}  // namespace engine
