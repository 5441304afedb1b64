#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "TestOutput.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Task.h"
#include "engine/sys/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEvents.h"

using namespace engine;

namespace {

struct ViewportCase {
  Vector2 window;
  PixelRect expected;
};

TEST(PlatformViewport, LetterboxesOutsideTheAllowedAspectRatios) {
  const ViewportCase cases[] = {
      {{540, 960}, {0, 0, 540, 960}},       // 9:16, inside the range
      {{900, 1200}, {0, 0, 900, 1200}},     // exactly 3:4
      {{1000, 1000}, {125, 0, 750, 1000}},  // too wide: bars left and right
      {{1920, 1080}, {555, 0, 810, 1080}},
      {{400, 1200}, {0, 133, 400, 933}},  // too tall: bars above and below
      {{900, 2100}, {0, 0, 900, 2100}},   // exactly 9:21
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    const PixelRect v = Platform::ViewportFor(c.window);
    EXPECT_FLOAT_EQ(v.x, c.expected.x);
    EXPECT_FLOAT_EQ(v.y, c.expected.y);
    EXPECT_FLOAT_EQ(v.width, c.expected.width);
    EXPECT_FLOAT_EQ(v.height, c.expected.height);
  }
}

class Presses : public Cloneable<Presses>, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { ++downs; }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
  void Update() override { sawEscape = sawEscape || Input::GetKeyDown(Key::Escape); }
  int downs = 0;
  int ups = 0;
  bool sawEscape = false;
};

class PlatformTest : public UiTest {
 protected:
  void TearDown() override {
    Platform::SetClock({});
    Platform::Shutdown();
    Input::Reset();
    UiTest::TearDown();
  }
  static void StartHeadless(int w, int h) {
    PlatformOptions options;
    options.headless = true;
    options.width = w;
    options.height = h;
    options.audio = false;
    std::string error;
    ASSERT_TRUE(Platform::Init(options, error)) << error;
  }
};

TEST_F(PlatformTest, HeadlessFramesDeliverInputAndDraw) {
  StartHeadless(540, 960);
  EXPECT_TRUE(Platform::IsHeadless());
  EXPECT_EQ(Platform::ScreenSize(), (Vector2{540, 960}));
  SceneObject* canvas = MakeCanvas();
  SceneObject* button = MakeBox("Button", canvas, {540, 960}, {300, 200});
  button->GetComponent<Image>()->Color = Color::Hex(0x3366CC);
  auto* presses = button->AddComponent<Presses>();

  // The button's centre, in reference-canvas units from the top-left, is window pixel (270, 480).
  const Vector2 at = Platform::CanvasPointToScreen({540, 960});
  EXPECT_NEAR(at.x, 270, 1e-3f);
  EXPECT_NEAR(at.y, 480, 1e-3f);
  EventSystem::InjectPointerDown(at);
  EventSystem::InjectPointerUp(at);
  Input::PressKey(Key::Escape);
  Platform::PumpEvents();
  Platform::Frame(1.0f / 60);
  EXPECT_EQ(presses->downs, 1);
  EXPECT_EQ(presses->ups, 1);
  EXPECT_TRUE(presses->sawEscape);

  const Color inside = Platform::PixelAt({270, 480});
  EXPECT_NEAR(inside.r, 0x33 / 255.0f, 0.02f);
  EXPECT_NEAR(inside.g, 0x66 / 255.0f, 0.02f);
  EXPECT_NEAR(inside.b, 0xCC / 255.0f, 0.02f);
  const Color outside = Platform::PixelAt({10, 10});
  EXPECT_LT(outside.r + outside.g + outside.b, 0.1f);

  const auto file = TestOutputDir("render") / "platform_headless.png";
  std::filesystem::remove(file);
  EXPECT_TRUE(Platform::Screenshot(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 100u);
}

TEST_F(PlatformTest, AWideSurfaceIsLetterboxedAndPointsMapIntoTheViewport) {
  StartHeadless(1000, 1000);
  EXPECT_EQ(Screen::Viewport(), (PixelRect{125, 0, 750, 1000}));
  MakeCanvas();
  // The canvas keeps 1080 units of width over 750 pixels.
  const Vector2 topLeft = Platform::CanvasPointToScreen({0, 0});
  EXPECT_NEAR(topLeft.x, 125, 1e-3f);
  EXPECT_NEAR(topLeft.y, 0, 1e-3f);
  const Vector2 back = Platform::ScreenToCanvasPoint({125 + 375, 500});
  EXPECT_NEAR(back.x, 540, 1e-2f);
  EXPECT_NEAR(back.y, 720, 1e-2f);
}

TEST_F(PlatformTest, ScreenshotWithoutAPlatformFailsWithALogLine) {
  EXPECT_FALSE(Platform::Screenshot("/nonexistent/never.png"));
  EXPECT_GT(Log::Count(LogLevel::Error), 0);
}

}  // namespace

namespace {

// Keeps a task that looks at every frame running for as long as it is enabled.
class Watcher : public engine::Cloneable<Watcher> {
 public:
  void Start() override {
    StartTask(engine::Task().WaitUntil([this] { return stop; }));
  }
  bool stop = false;
};

// Waits for a while of frame time, then does nothing.
class Sleeper : public engine::Cloneable<Sleeper> {
 public:
  void Start() override { StartTask(engine::Task().Wait(0.04f)); }
};

// Looks at the frame clock every frame through `read`, as a count of frame time or of frames does.
class ClockReader : public engine::Cloneable<ClockReader> {
 public:
  void Update() override {
    if (read) read();
  }
  std::function<void()> read;
};

}  // namespace

// A frame that took more than the time it could give to what waits to be made ready (one that laid a window
// out ahead, say) leaves that work to the next frame, and never two frames in a row, so that the work goes on
// under frames that are all slow. The pieces of a window prepared over frames wait with the pictures.
TEST_F(PlatformTest, AFrameThatTookItsTimeLeavesWhatWaitsToBeMadeReadyToTheNext) {
  StartHeadless(540, 960);
  // The frame's clock moves half a millisecond each time it is read, and as much as the update spends.
  double now = 0;
  Platform::SetClock([&now] { return now += 0.5; });
  SceneObject* canvas = MakeCanvas();
  auto* update = MakeBox("Update", canvas, {540, 960}, {10, 10}, false)->AddComponent<ClockReader>();
  double updateMs = 0;
  update->read = [&now, &updateMs] { now += updateMs; };
  Platform::Frame(1.0f / 60);
  std::vector<std::shared_ptr<TexturePage>> pages;
  for (int i = 0; i < 60; ++i) {
    pages.push_back(TexturePage::FromPixels("ahead" + std::to_string(i), 4, 4,
                                            std::vector<std::uint32_t>(16, 0xFF336699u)));
    Platform::Prepare(pages.back());
  }
  struct Step {
    double updateMs;
    bool worked;
  };
  const Step steps[] = {{0, true}, {10, false}, {10, true}, {10, false}, {3, true}, {0, true}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i << ", an update of " << steps[i].updateMs << " ms");
    updateMs = steps[i].updateMs;
    const int before = Platform::PreparedWaiting();
    ASSERT_GT(before, 0);
    Platform::Frame(1.0f / 60);
    EXPECT_EQ(Platform::PreparedWaiting() < before, steps[i].worked);
  }

  updateMs = 0;
  SceneObject* screen = MakeBox("Screen", canvas, {540, 960}, {1080, 1920}, false);
  MakeBox("First", screen, {300, 600}, {200, 200});
  MakeBox("Second", screen, {700, 600}, {200, 200});
  screen->SetActive(false);
  const int pictures = Platform::PreparedWaiting();
  Platform::PrepareShownOverFrames(*screen);
  EXPECT_FALSE(screen->ActiveSelf()) << "back as it was";
  EXPECT_EQ(Platform::PreparedWaiting(), pictures + 2) << "its two pieces wait to be written down";
  for (int i = 0; i < 60 && Platform::PreparedWaiting() > 0; ++i) Platform::Frame(1.0f / 60);
  EXPECT_EQ(Platform::PreparedWaiting(), 0);
}

// In a window (SDL's offscreen video driver, no display needed) a still screen draws nothing and lets the
// loop wait for events; moving pictures, a task that looks at every frame, and the end of a timed wait keep
// it from waiting longer than they allow; work posted from another thread ends the wait at once.
TEST_F(PlatformTest, AStillWindowWaitsForEventsAndWakesForWork) {
  PlatformOptions options;
  options.videoDriver = "offscreen";
  options.audio = false;
  std::string error;
  if (!Platform::Init(options, error)) GTEST_SKIP() << "no offscreen video driver: " << error;
  SceneObject* canvas = MakeCanvas();
  Image* box = MakeBox("Box", canvas, {540, 960}, {300, 200})->GetComponent<Image>();
  auto frame = [] {
    Platform::PumpEvents();
    Platform::Frame(1.0f / 60);
  };
  frame();
  EXPECT_TRUE(Platform::LastFrameDrawn());
  EXPECT_EQ(Platform::IdleSeconds(), 0) << "the picture just changed";
  frame();
  frame();
  EXPECT_FALSE(Platform::LastFrameDrawn()) << "a still screen";
  const double idle = Platform::IdleSeconds();
  EXPECT_GT(idle, 0.1) << "nothing counts frame time: no frame is needed before an event";
  EXPECT_LE(idle, 1.0) << "however still, a frame comes every second";

  // Whatever reads the clock may be counting toward work of its own: timed work still runs while the screen
  // is still, at frames no further apart than the frame loop's longest frame time.
  const std::vector<std::pair<const char*, std::function<void()>>> readers = {
      {"frame time", [] { (void)Time::DeltaTime(); }},
      {"the time since the start", [] { (void)Time::Now(); }},
      {"the frame count", [] { (void)Time::FrameCount(); }},
  };
  for (const auto& [name, read] : readers) {
    auto* reader = box->Owner().AddComponent<ClockReader>();
    reader->read = read;
    frame();
    EXPECT_GT(Platform::IdleSeconds(), 0) << name;
    EXPECT_LE(Platform::IdleSeconds(), 0.1) << name;
    reader->SetEnabled(false);
    frame();
    EXPECT_GT(Platform::IdleSeconds(), 0.1) << name << ": nothing reads it any more";
  }

  box->Color = Color::Hex(0xCC3366);
  frame();
  EXPECT_TRUE(Platform::LastFrameDrawn()) << "a change draws";
  EXPECT_EQ(Platform::IdleSeconds(), 0);
  frame();
  EXPECT_GT(Platform::IdleSeconds(), 0);

  auto* watcher = box->Owner().AddComponent<Watcher>();
  frame();
  EXPECT_EQ(Platform::IdleSeconds(), 0) << "a task that looks at every frame";
  watcher->stop = true;
  frame();
  frame();
  EXPECT_GT(Platform::IdleSeconds(), 0) << "once it has ended";

  box->Owner().AddComponent<Sleeper>();
  frame();
  frame();
  EXPECT_GT(Platform::IdleSeconds(), 0);
  EXPECT_LE(Platform::IdleSeconds(), 0.04 + 1e-6) << "no longer than the task's wait";

  // Work posted from another thread (as the ad network's events are) wakes a long wait at once.
  bool ran = false;
  std::thread poster([&ran] { Runtime::PostToMainThread([&ran] { ran = true; }); });
  const auto before = std::chrono::steady_clock::now();
  Platform::WaitForEvents(30);
  poster.join();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10)) << "woken, not timed out";
  frame();
  EXPECT_TRUE(ran);

  Platform::Invalidate();
  frame();
  EXPECT_TRUE(Platform::LastFrameDrawn()) << "asked to draw";
}
