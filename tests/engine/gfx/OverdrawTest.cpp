#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/RectMask.h"

using namespace engine;

// The software renderer skips what a frame draws over (fills under an opaque picture, the opaque and the
// transparent parts of a picture that would be blended): what it shows must be what drawing everything in
// full, in order, shows.

namespace {

// A 540 x 960 surface under a 1080 x 1920 canvas: one pixel is two canvas units.
class OverdrawTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Screen::SetSize(540, 960);
    canvas = MakeCanvas();
  }
  // A new scene for the next case of a table.
  void Fresh() {
    UiTest::TearDown();
    SetUp();
  }
  SceneObject* canvas = nullptr;

 public:
  // A box of `w` x `h` pixels whose top-left corner is at pixel (x, y), under `parent`.
  static Image* BoxAt(SceneObject* parent, const char* name, int x, int y, int w, int h, Color color) {
    const Vector2 centre{static_cast<float>(2 * x + w), static_cast<float>(1920 - 2 * y - h)};
    SceneObject* o = MakeBox(name, parent, centre, {static_cast<float>(2 * w), static_cast<float>(2 * h)});
    auto* image = o->GetComponent<Image>();
    image->Color = color;
    return image;
  }
};

// Pixels as TexturePage::FromPixels takes them: red in the high byte, alpha in the low one.
std::uint32_t Rgba(int r, int g, int b, int a) {
  return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 |
         static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(a);
}

// A picture of `w` x `h` whose pixel (x, y) has the colour `at` gives.
std::shared_ptr<Sprite> Picture(const std::string& name, int w, int h,
                                const std::function<std::uint32_t(int, int)>& at) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y * w + x)] = at(x, y);
  }
  return std::make_shared<Sprite>(name, TexturePage::FromPixels(name, w, h, px), RectInt{0, 0, w, h},
                                  Vector4Border{});
}

// The alpha of a rounded panel of `w` x `h` with corners of radius `r`, soft over a pixel at its edge and
// with a faint drop shadow `shadow` pixels deep along its bottom.
int PanelAlpha(int x, int y, int w, int h, int r, int shadow) {
  const int body = h - shadow;
  const float cx = std::clamp(static_cast<float>(x) + 0.5f, static_cast<float>(r), static_cast<float>(w - r));
  const float cy =
      std::clamp(static_cast<float>(y) + 0.5f, static_cast<float>(r), static_cast<float>(body - r));
  const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
  const float inside = std::clamp(static_cast<float>(r) - d + 0.5f, 0.0f, 1.0f);
  if (inside > 0) return static_cast<int>(std::lround(inside * 255));
  if (y >= body && y < h && x > r / 2 && x < w - r / 2) return 40 + 10 * ((x + y) % 3);
  return 0;
}

struct PieceCase {
  const char* name;
  int w, h;
  std::function<std::uint32_t(int, int)> at;
  // At most this share of the picture is blended (1: anything goes).
  double blendedShare;
};

const PieceCase PieceCases[] = {
    {"rounded panel with a shadow", 240, 110,
     [](int x, int y) { return Rgba(250, 250 - x / 2, 240, PanelAlpha(x, y, 240, 110, 24, 8)); }, 0.25},
    // A frame: opaque edges, a hole in the middle, soft lines where the two meet.
    {"frame", 160, 120,
     [](int x, int y) {
       const bool hole = x >= 20 && x < 140 && y >= 16 && y < 104;
       const bool seam = (x == 19 || x == 140) || (y == 15 || y == 104);
       return Rgba(40, 90, 200, hole ? 0 : (seam ? 128 : 255));
     },
     0.25},
    // A bar with writing across its middle: half-covered pixels where the letters are, in the very centre.
    {"bar with writing in the middle", 300, 80,
     [](int x, int y) {
       const bool writing = x >= 110 && x < 190 && y >= 25 && y < 55 && (x * 7 + y * 3) % 5 != 0;
       return Rgba(200, 30, 60, writing ? 60 + (x * 13 + y) % 190 : 255);
     },
     0.35},
    // Opaque and see-through stripes: nothing at the centre to start from along the middle row.
    {"stripes across", 120, 90,
     [](int x, int y) {
       return Rgba(10, 200, 90, (y / 10) % 2 == 0 ? 255 : (y / 10) % 4 == 1 ? 0 : 100);
     },
     1.0},
    {"all half covered", 100, 70, [](int x, int y) { return Rgba(90, 40, 250, 60 + (x + y) % 150); }, 1.0},
    {"smaller than worth cutting", 30, 20,
     [](int x, int y) { return Rgba(255, 255, 0, x < 3 || y < 3 ? 90 : 255); }, 1.0},
};

// What the surface shows, pixel by pixel.
std::vector<Pixel> Drawn(OffscreenTarget& target) {
  target.Draw();
  return target.ReadPixels();
}

TEST_F(OverdrawTest, APictureDrawnInPiecesIsThePictureBlendedWhole) {
  for (const PieceCase& c : PieceCases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Stripes of colours under the picture (and a half-covering one), so that a piece copied where it
    // should have been blended, or left out, shows.
    BoxAt(canvas, "Under1", 0, 0, 540, 300, Color::Hex(0x3060A0));
    BoxAt(canvas, "Under2", 0, 300, 540, 100, Color::Hex(0xE0C020));
    BoxAt(canvas, "Under3", 200, 0, 60, 960, Color::Hex(0x20A040, 0.5f));
    Image* picture = BoxAt(canvas, "Picture", 150, 250, c.w, c.h, Color::White());
    picture->Sprite = Picture(c.name, c.w, c.h, c.at);
    OffscreenTarget pieces(540, 960), whole(540, 960);
    ASSERT_TRUE(pieces.Ok());
    ASSERT_TRUE(whole.Ok());
    // Without composites SDL blends the whole picture in one copy.
    whole.GetRenderer().BakeInComposites = false;
    const std::vector<Pixel> expected = Drawn(whole);
    const std::vector<Pixel> got = Drawn(pieces);
    ASSERT_EQ(got.size(), expected.size());
    int differing = 0;
    for (std::size_t i = 0; i < got.size(); ++i) differing += got[i] == expected[i] ? 0 : 1;
    EXPECT_EQ(differing, 0);
    // The stripe under it is blended too: only what is left over the picture counts here.
    const long long stripe = 60LL * 960;
    const long long blended = pieces.GetRenderer().Stats().blendedPixels - stripe;
    EXPECT_LE(static_cast<double>(blended), c.blendedShare * c.w * c.h);
  }
}

// A probe: a pixel and the colour it must show.
struct Probe {
  int x, y;
  int r, g, b;
};

// SDL's blend of `top` at `alpha` over `under`, to within a step.
int Over(int top, int under, float alpha) {
  return static_cast<int>(
      std::lround(static_cast<float>(top) * alpha + static_cast<float>(under) * (1 - alpha)));
}

struct FillCase {
  const char* name;
  // Builds the scene on the canvas (and sets up the screen).
  std::function<void(SceneObject*)> build;
  std::vector<Probe> probes;
};

const int Bar = static_cast<int>(std::lround(0.06f * 255)), BarB = static_cast<int>(std::lround(0.08f * 255));

const std::vector<FillCase>& FillCases() {
  static const std::vector<FillCase> cases = {
      {"nothing drawn: the bars and the background show",
       [](SceneObject*) {
         Screen::Set({540, 960}, {100, 0, 340, 960});
       },
       {{50, 480, Bar, Bar, BarB}, {270, 480, 0, 0, 0}, {500, 10, Bar, Bar, BarB}}},
      {"a fill, an opaque box over its middle, a see-through box over both and a turned one",
       [](SceneObject* canvas) {
         OverdrawTest::BoxAt(canvas, "Fill", 0, 0, 540, 960, Color::Hex(0xFFFFFF));
         OverdrawTest::BoxAt(canvas, "Middle", 100, 300, 300, 300, Color::Hex(0xFF0000));
         OverdrawTest::BoxAt(canvas, "Glass", 300, 500, 200, 200, Color::Hex(0x0000FF, 0.5f));
         Image* turned = OverdrawTest::BoxAt(canvas, "Turned", 50, 700, 100, 100, Color::Hex(0x00FF00, 0.5f));
         turned->Owner().Transform().LocalRotation = 30;
       },
       {{10, 10, 255, 255, 255},
        {200, 400, 255, 0, 0},
        {350, 550, Over(0, 255, 0.5f), Over(0, 0, 0.5f), Over(255, 0, 0.5f)},
        {450, 650, Over(0, 255, 0.5f), Over(0, 255, 0.5f), 255},
        {100, 750, Over(0, 255, 0.5f), 255, Over(0, 255, 0.5f)},
        {530, 950, 255, 255, 255}}},
      {"a turned see-through box right after an opaque one",
       [](SceneObject* canvas) {
         OverdrawTest::BoxAt(canvas, "Fill", 0, 0, 540, 960, Color::Hex(0xFFFFFF));
         Image* turned = OverdrawTest::BoxAt(canvas, "Turned", 50, 700, 100, 100, Color::Hex(0x00FF00, 0.5f));
         turned->Owner().Transform().LocalRotation = 30;
       },
       {{100, 750, Over(0, 255, 0.5f), 255, Over(0, 255, 0.5f)}, {10, 10, 255, 255, 255}}},
      {"a fill cut into many pieces by small opaque boxes, then a see-through layer over all",
       [](SceneObject* canvas) {
         OverdrawTest::BoxAt(canvas, "Fill", 0, 0, 540, 960, Color::Hex(0x808080));
         for (int i = 0; i < 40; ++i) {
           OverdrawTest::BoxAt(canvas, "Dot", 10 + (i % 8) * 60, 20 + (i / 8) * 60, 20, 20,
                               Color::Hex(0x000000));
         }
         OverdrawTest::BoxAt(canvas, "Layer", 0, 0, 540, 960, Color::Hex(0xFFFFFF, 0.5f));
       },
       {{15, 25, Over(255, 0, 0.5f), Over(255, 0, 0.5f), Over(255, 0, 0.5f)},
        {45, 25, Over(255, 128, 0.5f), Over(255, 128, 0.5f), Over(255, 128, 0.5f)},
        {435, 265, Over(255, 0, 0.5f), Over(255, 0, 0.5f), Over(255, 0, 0.5f)},
        {270, 900, Over(255, 128, 0.5f), Over(255, 128, 0.5f), Over(255, 128, 0.5f)}}},
      {"a fill under a mask and an opaque box reaching out of it",
       [](SceneObject* canvas) {
         OverdrawTest::BoxAt(canvas, "Fill", 0, 0, 540, 960, Color::Hex(0x00FFFF));
         Image* window = OverdrawTest::BoxAt(canvas, "Window", 100, 100, 200, 200, Color::Hex(0x000000, 0));
         window->Owner().AddComponent<RectMask>();
         OverdrawTest::BoxAt(&window->Owner(), "Inside", 50, 150, 400, 100, Color::Hex(0xFF00FF));
       },
       {{120, 120, 0, 255, 255}, {200, 200, 255, 0, 255}, {60, 200, 0, 255, 255}, {400, 200, 0, 255, 255}}},
      {"a viewport off whole pixels: the bars and the background are drawn as before",
       [](SceneObject* canvas) {
         Screen::Set({540, 960}, {100.5f, 0, 339, 960});
         OverdrawTest::BoxAt(canvas, "Glass", 0, 0, 540, 960, Color::Hex(0xFFFFFF, 0.5f));
       },
       {{50, 480, Bar, Bar, BarB},
        {270, 900, Over(255, 0, 0.5f), Over(255, 0, 0.5f), Over(255, 0, 0.5f)},
        {500, 900, Bar, Bar, BarB}}},
  };
  return cases;
}

TEST_F(OverdrawTest, FillsDrawnOverShowWhatDrawingThemInFullShows) {
  for (const FillCase& c : FillCases()) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.build(canvas);
    OffscreenTarget target(540, 960);
    ASSERT_TRUE(target.Ok());
    // Twice: what one frame holds back must not reach into the next.
    for (int frame = 0; frame < 2; ++frame) {
      target.Draw();
      for (const Probe& p : c.probes) {
        SCOPED_TRACE(testing::Message() << "frame " << frame << ", pixel " << p.x << "," << p.y);
        const Pixel got = target.At(p.x, p.y);
        EXPECT_NEAR(got.r, p.r, 2);
        EXPECT_NEAR(got.g, p.g, 2);
        EXPECT_NEAR(got.b, p.b, 2);
      }
    }
  }
}

}  // namespace
