#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "../ui/UiTestSupport.h"
#include "TestOutput.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A 540 x 960 surface under a 1080 x 1920 canvas: one pixel is two canvas units, and canvas point (x, y) is
// pixel (x / 2, (1920 - y) / 2).
std::shared_ptr<Sprite> NineColours();

class RenderTest : public UiTest {
 protected:
  // A screen of its own, hidden, with one tinted picture of 300 x 300 at `centre` (a composite to bake).
  SceneObject* HiddenScreen(const char* name, Vector2 centre) {
    SceneObject* root = MakeBox(name, canvas, {540, 960}, {1080, 1920}, false);
    Image* image =
        Box((std::string(name) + "Picture").c_str(), centre, {300, 300}, Color{1, 0.6f, 0.4f, 0.9f}, root);
    image->Sprite = NineColours();
    root->SetActive(false);
    return root;
  }
  void SetUp() override {
    UiTest::SetUp();
    Screen::SetSize(540, 960);
    canvas = MakeCanvas();
  }
  // Pictures are kept for looking at, under the build folder: test-output/render/*.png.
  static std::filesystem::path OutputDir() { return TestOutputDir("render"); }
  Image* Box(const char* name, Vector2 centre, Vector2 size, Color color, SceneObject* parent = nullptr) {
    SceneObject* o = MakeBox(name, parent ? parent : canvas, centre, size);
    auto* image = o->GetComponent<Image>();
    image->Color = color;
    return image;
  }
  static void ExpectRgbAt(Pixel p, int r, int g, int b, int line, int tolerance = 3) {
    SCOPED_TRACE(testing::Message() << "pixel checked on line " << line);
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
  }
#define ExpectRgb(p, r, g, b) ExpectRgbAt(p, r, g, b, __LINE__)
  // Dark pixels in a pixel rectangle (text is drawn black on white here).
  static int DarkPixels(OffscreenTarget& target, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Pixel p = target.At(x, y);
        if (p.r < 100 && p.g < 100 && p.b < 100) ++n;
      }
    }
    return n;
  }
  // Three frames drawn with composites baked or not, the last one read back.
  static std::vector<Pixel> DrawnBakedOrNot(OffscreenTarget& target, bool baked) {
    target.GetRenderer().BakeInComposites = baked;
    for (int i = 0; i < 3; ++i) target.Draw(DrawWhen::Always);
    return target.ReadPixels();
  }
  // The largest difference of any colour channel between two pictures of the same size.
  static int WorstDifference(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
    EXPECT_EQ(a.size(), b.size());
    int worst = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      worst =
          std::max({worst, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    }
    return worst;
  }
  SceneObject* canvas = nullptr;
};

// A 30 x 30 picture cut in nine: red corners, green edges, a blue centre.
std::shared_ptr<Sprite> NineColours() {
  std::vector<std::uint32_t> px(30 * 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool edgeX = x < 10 || x >= 20;
      const bool edgeY = y < 10 || y >= 20;
      px[static_cast<std::size_t>(y * 30 + x)] =
          edgeX && edgeY ? 0xFF0000FF : (edgeX || edgeY ? 0x00FF00FF : 0x0000FFFF);
    }
  }
  auto page = TexturePage::FromPixels("nine", 30, 30, px);
  return std::make_shared<Sprite>("nine", page, RectInt{0, 0, 30, 30}, Vector4Border{10, 10, 10, 10});
}

TEST_F(RenderTest, DrawsImagesSlicesFillsShadowsAndMasks) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.GetRenderer().BackgroundColor = Color::White();

  Box("Red", {100, 1820}, {200, 200}, Color::Hex(0xFF0000));             // pixels (0..100, 0..100)
  Box("Green", {400, 1820}, {200, 200}, Color::Hex(0x00FF00));           // pixels (150..250, 0..100)
  Box("HalfBlue", {450, 1820}, {200, 200}, Color::Hex(0x0000FF, 0.5f));  // over green and white

  Image* sliced = Box("Sliced", {540, 1400}, {400, 200}, Color::White());  // pixels (170..370, 210..310)
  sliced->Sprite = NineColours();
  sliced->Type = ImageType::Sliced;

  Image* fill = Box("Fill", {200, 1000}, {200, 200}, Color::Black());  // pixels (50..150, 410..510)
  fill->Type = ImageType::Filled;
  fill->FillMethod = FillMethod::Horizontal;
  fill->FillAmount = 0.5f;

  Image* radial = Box("Radial", {600, 1000}, {200, 200}, Color::Black());  // pixels (250..350, 410..510)
  radial->Type = ImageType::Filled;
  radial->FillMethod = FillMethod::Radial360;
  radial->FillOrigin = static_cast<int>(Origin360::Top);
  radial->FillAmount = 0.25f;  // clockwise from the top: the upper-right quarter

  Image* shadowed =
      Box("Shadowed", {900, 1000}, {100, 100}, Color::Hex(0xFFFF00));  // pixels (425..475, 435..485)
  auto* shadow = shadowed->Owner().AddComponent<Shadow>();
  shadow->EffectDistance = {20, -20};
  shadow->EffectColor = Color::Black();

  SceneObject* mask = MakeBox("Mask", canvas, {540, 600}, {200, 200}, false);  // pixels (220..320, 610..710)
  mask->AddComponent<RectMask>();
  Box("Masked", {540, 500}, {400, 400}, Color::Hex(0xFF00FF), mask);  // would reach (170..370, 610..810)

  Image* rotated = Box("Rotated", {200, 400}, {300, 40}, Color::Hex(0x0000FF));  // pixels around (100, 760)
  rotated->Transform().LocalRotation = 90;

  target.Draw();
  EXPECT_TRUE(target.SavePng((OutputDir() / "render_shapes.png").string()));

  ExpectRgb(target.At(50, 50), 255, 0, 0);
  ExpectRgb(target.At(160, 50), 0, 255, 0);
  ExpectRgb(target.At(200, 50), 0, 128, 127);    // half blue over green
  ExpectRgb(target.At(260, 50), 127, 127, 255);  // half blue over white
  // Sliced: corners 5 pixels (10 canvas units), edges and centre stretched.
  ExpectRgb(target.At(172, 212), 255, 0, 0);
  ExpectRgb(target.At(367, 307), 255, 0, 0);
  ExpectRgb(target.At(172, 260), 0, 255, 0);
  ExpectRgb(target.At(270, 212), 0, 255, 0);
  ExpectRgb(target.At(270, 260), 0, 0, 255);
  // Horizontal fill: the left half only.
  ExpectRgb(target.At(75, 460), 0, 0, 0);
  ExpectRgb(target.At(125, 460), 255, 255, 255);
  // Radial quarter from the top, clockwise: upper right.
  ExpectRgb(target.At(325, 425), 0, 0, 0);
  ExpectRgb(target.At(275, 425), 255, 255, 255);
  ExpectRgb(target.At(325, 495), 255, 255, 255);
  // Shadow 10 pixels below-right of the face, the face on top.
  ExpectRgb(target.At(450, 460), 255, 255, 0);
  ExpectRgb(target.At(480, 490), 0, 0, 0);
  ExpectRgb(target.At(440, 490), 0, 0, 0);
  ExpectRgb(target.At(430, 490), 255, 255, 255);  // left of the shadow
  ExpectRgb(target.At(470, 440), 255, 255, 0);
  // The mask keeps the child inside its rectangle.
  ExpectRgb(target.At(270, 660), 255, 0, 255);
  ExpectRgb(target.At(270, 760), 255, 255, 255);
  ExpectRgb(target.At(200, 660), 255, 255, 255);
  // Rotated a quarter turn: tall and thin.
  ExpectRgb(target.At(100, 700), 0, 0, 255);
  ExpectRgb(target.At(150, 760), 255, 255, 255);
}

// A picture `width` pixels wide and 4 high: red on the left half, blue on the right.
std::shared_ptr<Sprite> RedThenBlue(int width) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < width; ++x)
      px[static_cast<std::size_t>(y * width + x)] = x < width / 2 ? 0xFF0000FF : 0x0000FFFF;
  }
  auto page = TexturePage::FromPixels("redblue" + std::to_string(width), width, 4, px);
  return std::make_shared<Sprite>("redblue", page, RectInt{0, 0, width, 4}, Vector4Border{});
}

// The peak resident set of the process, in kilobytes.
long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Pictures that reach millions of pixels off the screen (a layout value run wild) draw what shows, where it
// would show, without SDL being handed their whole size: its software renderer makes a picture of a mirrored
// copy's whole size, and turns coordinates into ints.
TEST_F(RenderTest, PicturesReachingFarOffTheScreenDrawWhatShowsAndCostNoHugePictures) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.GetRenderer().BackgroundColor = Color::White();
  // A fill 2^32 canvas units wide: pixel rows 0 to 100, the whole width.
  Box("Wide", {540, 1820}, {4294967296.0f, 200}, Color::Hex(0xFF0000));
  // 200 picture pixels stretched 40 times (a picture pixel is 20 screen pixels), so it reaches 3,700 pixels
  // to the left: cut by whole picture pixels, red meets blue at pixel 270 still. Rows 210 to 310.
  Box("Stretched", {540, 1400}, {16000, 200}, Color::White())->Sprite = RedThenBlue(200);
  // Two picture pixels over two million screen pixels: too coarse to cut by pixels, drawn as triangles cut
  // to the screen. Rows 410 to 510.
  Box("Vast", {540, 1000}, {4000000, 200}, Color::White())->Sprite = RedThenBlue(2);
  // Mirrored, three million pixels wide: blue on the left now. Rows 610 to 710.
  Image* mirrored = Box("Mirrored", {540, 600}, {6000000, 200}, Color::White());
  mirrored->Sprite = RedThenBlue(200);
  mirrored->Transform().LocalScale = {-1, 1, 1};
  // Mirrored and stretched 40 times. Rows 810 to 910.
  Image* flipped = Box("Flipped", {540, 200}, {16000, 200}, Color::White());
  flipped->Sprite = RedThenBlue(200);
  flipped->Transform().LocalScale = {-1, 1, 1};

  const long before = PeakResidentKb();
  target.Draw();
  target.Draw();  // the second frame is the one that could compose pictures at their drawn size
  const long grew = PeakResidentKb() - before;
  EXPECT_TRUE(target.SavePng((OutputDir() / "render_far.png").string()));
  EXPECT_LT(grew, 100 * 1024) << "kilobytes more at the peak";

  for (int x : {0, 270, 539}) ExpectRgb(target.At(x, 50), 255, 0, 0);
  // Where a picture pixel is 20 screen pixels wide, the smooth scaling blends the two colours over the 40
  // pixels around their meeting; 30 pixels away each is pure. A pixel over a million wide is flat.
  struct Row {
    int y;
    int nearLeft, nearRight;  // the columns checked beside the meeting at 270
    bool mirrored;
  };
  for (const Row& row : {Row{260, 240, 300, false}, Row{460, 262, 278, false}, Row{660, 262, 278, true},
                         Row{860, 240, 300, true}}) {
    SCOPED_TRACE(row.y);
    const int left = row.mirrored ? 0 : 255, right = 255 - left;
    for (int x : {2, row.nearLeft}) ExpectRgb(target.At(x, row.y), left, 0, right);
    for (int x : {row.nearRight, 537}) ExpectRgb(target.At(x, row.y), right, 0, left);
  }
  ExpectRgb(target.At(270, 150), 255, 255, 255);  // between the rows: nothing spilled
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// A picture or a mask at a position that is no number draws nothing and says so once; the rest draws.
TEST_F(RenderTest, APictureOrAMaskAtNoNumberIsLeftOutWithOneLine) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.GetRenderer().BackgroundColor = Color::White();
  Box("Good", {100, 1820}, {200, 200}, Color::Hex(0xFF0000));  // pixels (0..100, 0..100)
  Box("Lost", {540, 960}, {200, 200}, Color::Hex(0x0000FF))->Transform().SetWorldPosition({NAN, 960});
  Box("Endless", {540, 960}, {200, 200}, Color::Hex(0x0000FF))->Transform().SizeDelta = {INFINITY, 200};
  SceneObject* mask = MakeBox("Mask", canvas, {540, 600}, {200, 200}, false);
  mask->AddComponent<RectMask>();
  mask->Transform().SizeDelta = {NAN, 200};
  Box("Masked", {540, 600}, {200, 200}, Color::Hex(0x00FF00), mask);
  target.Draw();
  target.Draw();
  ExpectRgb(target.At(50, 50), 255, 0, 0);
  ExpectRgb(target.At(270, 480), 255, 255, 255);
  ExpectRgb(target.At(270, 660), 255, 255, 255);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_EQ(Log::Count(LogLevel::Error, "A picture placed at a coordinate that is not a number is left out"),
            1);
}

TEST_F(RenderTest, ScaledPicturesLookTheSameWhenKeptAtTheirDrawnSize) {
  // The first frame draws a scaled picture part by part; later frames reuse it composed at its drawn size.
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.GetRenderer().BackgroundColor = Color::White();
  Image* sliced = Box("Sliced", {540, 960}, {700, 300}, Color::Hex(0xFFFFFF, 0.8f));
  sliced->Sprite = NineColours();
  sliced->Type = ImageType::Sliced;
  sliced->Owner().AddComponent<Shadow>()->EffectDistance = {8, -8};
  target.Draw();
  std::vector<Pixel> first;
  for (int y = 400; y < 570; y += 3) {
    for (int x = 80; x < 470; x += 3) first.push_back(target.At(x, y));
  }
  target.Draw();
  target.Draw();
  std::size_t i = 0;
  int differing = 0;
  for (int y = 400; y < 570; y += 3) {
    for (int x = 80; x < 470; x += 3) {
      const Pixel a = first[i++], b = target.At(x, y);
      if (std::abs(a.r - b.r) > 8 || std::abs(a.g - b.g) > 8 || std::abs(a.b - b.b) > 8) ++differing;
    }
  }
  // Only pixels on the seams between parts may round differently.
  EXPECT_LT(differing, static_cast<int>(first.size() / 50));
  // Blue at 80% over the shadow (black at 40%) over white.
  ExpectRgb(target.At(270, 480), 31, 31, 235);
  EXPECT_TRUE(target.SavePng((OutputDir() / "render_composed.png").string()));
}

TEST_F(RenderTest, ALargePictureNoLongerShownGoesSoonerThanASmallOneAndComesBackWhenShownAgain) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  // Drawn at their natural size (a canvas unit is half a pixel), so each is its texture and nothing else.
  auto make = [](const char* name, int side, std::uint32_t rgba) {
    return std::make_shared<Sprite>(
        name,
        TexturePage::FromPixels(name, side, side,
                                std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), rgba)),
        RectInt{0, 0, side, side});
  };
  Image* large = Box("Large", {540, 1200}, {1024, 1024}, Color::White());
  large->Sprite = make("large", 512, 0x00FF00FF);  // 1 MiB of pixels
  Image* small = Box("Small", {540, 300}, {200, 200}, Color::White());
  small->Sprite = make("small", 100, 0xFF0000FF);
  target.Draw();
  EXPECT_EQ(target.GetRenderer().Stats().textureBytes, 512 * 512 * 4 + 100 * 100 * 4);

  large->Owner().SetActive(false);
  small->Owner().SetActive(false);
  for (int i = 0; i < 200; ++i) target.Draw();
  EXPECT_EQ(target.GetRenderer().Stats().textureBytes, 100 * 100 * 4) << "only the small one kept";

  large->Owner().SetActive(true);
  target.Draw();
  ExpectRgb(target.At(270, 960 - 600), 0, 255, 0);
  EXPECT_EQ(target.GetRenderer().Stats().textureBytes, 512 * 512 * 4 + 100 * 100 * 4);
}

TEST_F(RenderTest, OverTheBudgetTheLongestUnseenPicturesGoAndWhatIsShownStays) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  constexpr int Side = 100;  // 40,000 bytes a texture, drawn at its natural size
  target.GetRenderer().TextureBudget = 3 * Side * Side * 4;
  std::vector<Image*> pictures;
  for (int i = 0; i < 5; ++i) {
    const std::string name = "picture" + std::to_string(i);
    Image* image =
        Box(name.c_str(), {140.0f + 200 * static_cast<float>(i), 960}, {2 * Side, 2 * Side}, Color::White());
    image->Sprite = std::make_shared<Sprite>(
        name, TexturePage::FromPixels(name, Side, Side, std::vector<std::uint32_t>(Side * Side, 0x3060C0FF)),
        RectInt{0, 0, Side, Side});
    image->Owner().SetActive(false);
    pictures.push_back(image);
  }
  // Shown one after the other, a few frames each, as a list scrolled through: the budget holds three.
  for (Image* image : pictures) {
    image->Owner().SetActive(true);
    for (int f = 0; f < 4; ++f) target.Draw();
    image->Owner().SetActive(false);
  }
  EXPECT_LE(target.GetRenderer().Stats().textureBytes, 3 * Side * Side * 4);
  const int uploads = target.GetRenderer().Stats().textureUploads;
  EXPECT_EQ(uploads, 5);
  // The last one shown is among those kept, the first is not.
  pictures[4]->Owner().SetActive(true);
  target.Draw();
  EXPECT_EQ(target.GetRenderer().Stats().textureUploads, uploads) << "the last shown was kept";
  pictures[0]->Owner().SetActive(true);
  target.Draw();
  EXPECT_EQ(target.GetRenderer().Stats().textureUploads, uploads + 1) << "the first shown had gone";

  // Everything on screen at once, over the budget: all of it stays, drawn as it should be.
  for (Image* image : pictures) image->Owner().SetActive(true);
  for (int f = 0; f < 4; ++f) target.Draw();
  EXPECT_EQ(target.GetRenderer().Stats().textureBytes, 5LL * Side * Side * 4);
  const int settled = target.GetRenderer().Stats().textureUploads;
  for (int f = 0; f < 4; ++f) target.Draw();
  EXPECT_EQ(target.GetRenderer().Stats().textureUploads, settled) << "nothing shown is let go and read again";
  for (int i = 0; i < 5; ++i) ExpectRgb(target.At(70 + 100 * i, 480), 0x30, 0x60, 0xC0);
}

TEST_F(RenderTest, AScreenThatGoesStillRightAfterAPictureAppearsShowsItFromItsComposite) {
  // The picture appears in the last frame of a change (a list that stops with a new row in view): drawn
  // the direct way in that frame, it is drawn once more from its composite before the screen counts as
  // still, so that the still screen is the one every later frame would show.
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Image* picture = Box("Scaled", {540, 960}, {301, 203}, Color{1, 1, 1, 0.8f});
  picture->Sprite = NineColours();
  Frames(1);
  EXPECT_TRUE(target.Draw(DrawWhen::Changed));
  EXPECT_TRUE(target.Draw(DrawWhen::Changed)) << "once more, from the composite";
  EXPECT_FALSE(target.Draw(DrawWhen::Changed)) << "then still";
  std::vector<Pixel> settled;
  for (int y = 400; y < 560; y += 2) {
    for (int x = 190; x < 350; x += 2) settled.push_back(target.At(x, y));
  }
  target.Draw(DrawWhen::Always);
  std::size_t i = 0;
  for (int y = 400; y < 560; y += 2) {
    for (int x = 190; x < 350; x += 2) ASSERT_EQ(settled[i++], target.At(x, y)) << x << "," << y;
  }
}

// A composite keeps only what of its box shows, as a background's front picture stretched up from a
// transparent sky: the picture drawn is the one SDL draws tinting at each copy, and the bytes held are
// those of the shown rows.
TEST_F(RenderTest, ACompositeHoldsOnlyWhatOfItShows) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.GetRenderer().BackgroundColor = Color::White();
  // 20 x 20: the upper half transparent, the lower a red band, its top row half seen.
  std::vector<std::uint32_t> px(20 * 20, 0x00000000);
  for (int y = 10; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) px[static_cast<std::size_t>(y * 20 + x)] = y == 10 ? 0xFF000080 : 0xFF0000FF;
  }
  Image* band = Box("Band", {540, 960}, {400, 400}, Color{1, 1, 1, 0.8f});
  band->Sprite =
      std::make_shared<Sprite>("band", TexturePage::FromPixels("band", 20, 20, px), RectInt{0, 0, 20, 20});
  const std::vector<Pixel> composed = DrawnBakedOrNot(target, true);
  // Drawn 200 x 200: the band and the row or two its smooth stretching reaches into the sky.
  const long long bytes = target.GetRenderer().Stats().compositeBytes;
  EXPECT_GE(bytes, 200LL * 100 * 4);
  EXPECT_LE(bytes, 200LL * 110 * 4);
  ExpectRgb(target.At(270, 400), 255, 255, 255);  // the sky: nothing drawn
  ExpectRgb(target.At(270, 560), 255, 51, 51);    // the band at 80 % over white
  EXPECT_LE(WorstDifference(DrawnBakedOrNot(target, false), composed), 4);
}

// A panel stretched tall, tinted and with its shadow, repeats one row down most of its height: its
// composite holds that row once, as a band, and the panel drawn from it is the one drawn the direct way,
// the band's last copy cut short where the run ends.
TEST_F(RenderTest, ATallPanelsCompositeHoldsItsRepeatedRowsOnce) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.GetRenderer().BackgroundColor = Color::White();
  Image* panel = Box("Panel", {540, 1000}, {800, 1500}, Color::Hex(0xFFE0C0, 0.9f));  // 400 x 750 pixels
  panel->Sprite = NineColours();
  panel->Type = ImageType::Sliced;
  panel->Owner().AddComponent<Shadow>()->EffectDistance = {10, -10};
  const std::vector<Pixel> composed = DrawnBakedOrNot(target, true);
  const long long bytes = target.GetRenderer().Stats().compositeBytes;
  EXPECT_GT(bytes, 0);
  EXPECT_LT(bytes, 405LL * 755 * 4 / 2) << "the stretched rows held once";
  EXPECT_LE(WorstDifference(DrawnBakedOrNot(target, false), composed), 4);
  // The centre's blue tinted to 0xC0, at 90 % over the shadow (black at half) over white.
  ExpectRgb(target.At(270, 480), 13, 13, 186);
  ExpectRgb(target.At(271, 863), 255, 255, 255);  // below the shadow: nothing drawn
}

// A shadow that is its face moved by whole pixels is baked from the face's own pixels, each read before it
// is tinted whichever way the shadow falls (and at a pixel and a half, rounded as the face's parts are):
// each looks as the face drawn over its shadow the direct way.
TEST_F(RenderTest, AShadowBakedWithItsFaceIsTheOneDrawnUnderItWhereverItFalls) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.GetRenderer().BackgroundColor = Color::White();
  Image* panel = Box("Panel", {540, 960}, {500, 420}, Color::Hex(0xFFE0C0, 0.8f));
  panel->Sprite = NineColours();
  panel->Type = ImageType::Sliced;
  auto* shadow = panel->Owner().AddComponent<Shadow>();
  const Vector2 distances[] = {{16, -16}, {-16, 16}, {16, 0}, {-16, 0}, {0, 16}, {0, 0}, {3, -3}};
  for (const Vector2 distance : distances) {
    SCOPED_TRACE(testing::Message() << "shadow at " << distance.x << ", " << distance.y);
    shadow->EffectDistance = distance;
    const std::vector<Pixel> composed = DrawnBakedOrNot(target, true);
    ASSERT_GT(target.GetRenderer().Stats().compositeBytes, 0);
    EXPECT_LE(WorstDifference(DrawnBakedOrNot(target, false), composed), 4);
  }
}

TEST_F(RenderTest, TexturesGoWithTheirPagesAndSoonAfterTheirLastCompositeIsMade) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  // Both drawn at half their canvas size, so both are kept as composites.
  Image* kept = Box("Kept", {300, 960}, {300, 300}, Color::White());
  kept->Sprite = NineColours();
  auto solid = std::make_shared<Sprite>(
      "solid", TexturePage::FromPixels("solid", 20, 20, std::vector<std::uint32_t>(400, 0xFF8000FF)),
      RectInt{0, 0, 20, 20});
  Image* dropped = Box("Dropped", {800, 960}, {200, 200}, Color::White());
  dropped->Sprite = solid;
  for (int i = 0; i < 3; ++i) target.Draw();
  EXPECT_EQ(target.GetRenderer().Stats().textureBytes, 30 * 30 * 4 + 20 * 20 * 4);
  EXPECT_GT(target.GetRenderer().Stats().compositeBytes, 0);
  const Pixel centre = target.At(150, 480);
  ExpectRgb(centre, 0, 0, 255);

  // A page nobody holds any more can never be drawn again: its texture goes with the next frame.
  dropped->Sprite = nullptr;
  solid.reset();
  target.Draw();
  EXPECT_EQ(target.GetRenderer().Stats().textureBytes, 30 * 30 * 4);

  // The picture still shown is drawn from its composite alone: a while later its texture goes, and the
  // screen does not change.
  for (int i = 0; i < 130; ++i) target.Draw();
  EXPECT_EQ(target.GetRenderer().Stats().textureBytes, 0);
  EXPECT_GT(target.GetRenderer().Stats().compositeBytes, 0);
  EXPECT_EQ(target.At(150, 480), centre);
  EXPECT_EQ(target.GetRenderer().Stats().textureUploads, 2) << "nothing uploaded again";
}

TEST_F(RenderTest, PackedPicturesDrawSlicedAndFilled) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.GetRenderer().BackgroundColor = Color::Hex(0x8090A0);
  auto button = Resources::LoadSprite("Sprites/UI/button");
  auto heart = Resources::LoadSprite("Sprites/UI/heart");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(heart, nullptr);
  ASSERT_TRUE(button->HasBorder());
  Image* wide = Box("Wide", {540, 1500}, {900, 200}, Color::White());
  wide->Sprite = button;
  wide->Type = ImageType::Sliced;
  wide->Owner().AddComponent<Shadow>()->EffectDistance = {6, -6};
  SceneObject* label = MakeBox("Label", &wide->Owner(), {540, 1500}, {900, 200}, false);
  auto* text = label->AddComponent<Text>();
  text->SetText("Sliced button");
  text->FontSize = 70;
  text->Alignment = TextAnchor::MiddleCenter;
  text->Color = Color::Hex(0x203040);
  Image* fill = Box("Heart", {540, 1000}, {300, 300}, Color::White());
  fill->Sprite = heart;
  fill->Type = ImageType::Filled;
  fill->FillMethod = FillMethod::Radial360;
  fill->FillAmount = 0.6f;
  fill->PreserveAspect = true;
  target.Draw();
  target.Draw();
  EXPECT_TRUE(target.SavePng((OutputDir() / "render_packed.png").string()));
  // The button's face covers its middle, left of the label.
  const Pixel face = target.At(100, 210);
  EXPECT_FALSE(face.r == 0x80 && face.g == 0x90 && face.b == 0xA0);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(RenderTest, SlicedPartsMeetWithoutGapsAtHalfPixelEdges) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.GetRenderer().BackgroundColor = Color::White();
  // Odd canvas units put the outer edges on half pixels (x 170.5..370.5, y 209.5..309.5) and borders of 11
  // sprite pixels make the corners 5.5 pixels: every edge of the nine parts falls between two pixels.
  Image* sliced = Box("Sliced", {541, 1401}, {400, 200}, Color::White());
  sliced->Sprite = std::make_shared<Sprite>("nine11", NineColours()->Page(), RectInt{0, 0, 30, 30},
                                            Vector4Border{11, 11, 11, 11});
  sliced->Type = ImageType::Sliced;
  auto white = [](Pixel p) { return p.r > 250 && p.g > 250 && p.b > 250; };
  // The first frame draws the parts; later ones may draw a picture composed at the drawn size.
  for (int frame = 0; frame < 3; ++frame) {
    target.Draw();
    for (int y = 211; y <= 308; ++y) {
      for (const int x : {172, 270, 368})
        EXPECT_FALSE(white(target.At(x, y))) << frame << ": gap at " << x << ", " << y;
    }
    for (int x = 172; x <= 368; ++x) {
      for (const int y : {211, 260, 308})
        EXPECT_FALSE(white(target.At(x, y))) << frame << ": gap at " << x << ", " << y;
    }
  }
}

TEST_F(RenderTest, CanvasesDrawInSortingOrderAndBarsStayDark) {
  // A wide window: the 9:16 viewport sits in the middle with bars on both sides.
  Screen::Set({800, 960}, {130, 0, 540, 960});
  SceneObject* top = MakeCanvas("Top", 5);
  Box("Under", {540, 960}, {400, 400}, Color::Hex(0xFF0000));
  MakeBox("Over", top, {540, 960}, {200, 200})->GetComponent<Image>()->Color = Color::Hex(0x00FF00);
  OffscreenTarget target(800, 960);
  ASSERT_TRUE(target.Ok());
  target.Draw();
  EXPECT_TRUE(target.SavePng((OutputDir() / "render_canvases.png").string()));
  ExpectRgb(target.At(400, 480), 0, 255, 0);
  ExpectRgb(target.At(400 - 80, 480), 255, 0, 0);
  const Color bar = target.GetRenderer().BarColor;
  ExpectRgb(target.At(20, 480), static_cast<int>(std::lround(bar.r * 255)),
            static_cast<int>(std::lround(bar.g * 255)), static_cast<int>(std::lround(bar.b * 255)));
}

TEST_F(RenderTest, TextInLatinCyrillicAndJapanese) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.GetRenderer().BackgroundColor = Color::White();
  struct Line {
    const char* name;
    const char* text;
    float y;  // canvas centre
  };
  const Line lines[] = {
      {"Latin", "Flag Quiz", 1700}, {"Cyrillic", "Флаги мира", 1500}, {"Japanese", "世界の国旗", 1300}};
  for (const auto& l : lines) {
    SceneObject* o = MakeBox(l.name, canvas, {540, l.y}, {1000, 160}, false);
    auto* text = o->AddComponent<Text>();
    text->SetText(l.text);
    text->FontSize = 100;
    text->Color = Color::Black();
    text->Alignment = TextAnchor::MiddleCenter;
  }
  // Wrapped, left aligned, over a coloured box.
  Box("Panel", {540, 900}, {600, 400}, Color::Hex(0xDDEEFF));
  SceneObject* para = MakeBox("Paragraph", canvas, {540, 900}, {600, 400}, false);
  auto* p = para->AddComponent<Text>();
  p->SetText("Mixed: Россия, 日本, Brasil; wrapped in a narrow box");
  p->FontSize = 48;
  p->Color = Color::Hex(0x202020);

  target.Draw();
  EXPECT_TRUE(target.SavePng((OutputDir() / "render_text.png").string()));
  // Each line sits in its band (pixels 70..150, 170..250, 270..350) and leaves the margins white.
  EXPECT_GT(DarkPixels(target, 0, 70, 540, 150), 800);
  EXPECT_GT(DarkPixels(target, 0, 170, 540, 250), 800);
  EXPECT_GT(DarkPixels(target, 0, 270, 540, 350), 800);
  EXPECT_EQ(DarkPixels(target, 0, 0, 540, 60), 0);
  EXPECT_EQ(DarkPixels(target, 0, 0, 60, 400), 0);
  // The kana and kanji come from a CJK face, not the Latin one's missing-glyph box.
  EXPECT_NE(FontCache::SlotFor(U'旗', 50), 0u);
  EXPECT_NE(FontCache::SlotFor(U'の', 50), 0u);
  EXPECT_EQ(FontCache::SlotFor(U'Ф', 50), 0u);
  // The paragraph wraps onto several lines inside its box (pixels 120..420 by 350..550).
  EXPECT_GT(para->GetComponent<Text>()->RenderedSize().y, 120);
  EXPECT_LE(para->GetComponent<Text>()->RenderedSize().x, 600);
  EXPECT_GT(DarkPixels(target, 120, 350, 420, 550), 500);
}

}  // namespace

TEST_F(RenderTest, PreparedPicturesAreUploadedWithinEachCallsTimeAndNotAgainWhenShown) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Renderer& renderer = target.GetRenderer();
  constexpr int Side = 40;
  std::vector<Image*> pictures;
  std::vector<std::shared_ptr<TexturePage>> pages;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "prepared" + std::to_string(i);
    pages.push_back(TexturePage::FromPixels(
        name, Side, Side,
        std::vector<std::uint32_t>(Side * Side, 0x20A040FFu + (static_cast<std::uint32_t>(i) << 24))));
    Image* image = Box(name.c_str(), {60.0f + 100 * static_cast<float>(i % 5), 200.0f + 200 * (i / 5)},
                       {Side, Side}, Color::White());
    image->Sprite = std::make_shared<Sprite>(name, pages.back(), RectInt{0, 0, Side, Side});
    image->Owner().SetActive(false);
    pictures.push_back(image);
  }
  target.Draw();
  const int before = renderer.Stats().textureUploads;
  for (const auto& page : pages) renderer.Prepare(page);
  EXPECT_EQ(renderer.PreparedWaiting(), 10);

  // A clock that moves one millisecond each time it is read: a 4 ms budget leaves room for three.
  double now = 0;
  const auto clock = [&now] { return now++; };
  struct Step {
    bool more;
    int uploaded;
  };
  const Step steps[] = {{true, 3}, {true, 6}, {true, 9}, {false, 10}, {false, 10}};
  for (const Step& step : steps) {
    EXPECT_EQ(renderer.WorkOffPrepared(4, clock), step.more);
    EXPECT_EQ(renderer.Stats().textureUploads - before, step.uploaded);
  }
  EXPECT_EQ(renderer.PreparedWaiting(), 0);
  // A clock already past its budget prepares nothing.
  auto late = TexturePage::FromPixels("late", 4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFF));
  renderer.Prepare(late);
  double t = 0;
  EXPECT_TRUE(renderer.WorkOffPrepared(0, [&t] { return t += 5; }));
  EXPECT_EQ(renderer.Stats().textureUploads - before, 10);

  // Long still screens before they are shown do not let prepared pictures go; shown, none is uploaded again
  // and each shows its own pixels.
  for (int f = 0; f < 700; ++f) renderer.SkipFrame();
  for (Image* image : pictures) image->Owner().SetActive(true);
  target.Draw();
  target.Draw();
  EXPECT_EQ(renderer.Stats().textureUploads - before, 10);
  for (int i = 0; i < 10; ++i) {
    const std::uint32_t px = 0x20A040FFu + (static_cast<std::uint32_t>(i) << 24);
    ExpectRgb(target.At(30 + 50 * (i % 5), 860 - 100 * (i / 5)), px >> 24, (px >> 16) & 0xFF,
              (px >> 8) & 0xFF);
  }
}

TEST_F(RenderTest, APreparedPictureWhosePageWentIsLeftOut) {
  OffscreenTarget target(100, 100);
  ASSERT_TRUE(target.Ok());
  Renderer& renderer = target.GetRenderer();
  auto page = TexturePage::FromPixels("gone", 8, 8, std::vector<std::uint32_t>(64, 0xFF0000FF));
  renderer.Prepare(page);
  page.reset();
  EXPECT_EQ(renderer.PreparedWaiting(), 0);
  double now = 0;
  EXPECT_FALSE(renderer.WorkOffPrepared(4, [&now] { return now++; }));
  EXPECT_EQ(renderer.Stats().textureUploads, 0);
}

// A screen drawn ahead while hidden (OffscreenTarget::Prepare) has its composites baked in the time given
// to prepared work, kept while other screens show, and is drawn from them in its first frame: no composite
// is made then and no frame more is asked for, which a screen shown unprepared needs.
TEST_F(RenderTest, AScreenDrawnAheadShowsItsBakedCompositesInItsFirstFrame) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Renderer& renderer = target.GetRenderer();
  const Color tint{1, 0.6f, 0.4f, 0.9f};
  // A tinted picture drawn ten times its size with a drop shadow: drawn from a baked composite.
  auto picture = [&](const char* name, SceneObject* parent, Vector2 centre) {
    Image* image = Box(name, centre, {300, 300}, tint, parent);
    image->Sprite = NineColours();
    auto* shadow = image->Owner().AddComponent<Shadow>();
    shadow->EffectDistance = {8, -8};
    return image;
  };
  // Unprepared, as a control: its first frame draws it the direct way and asks for the next to bake it.
  SceneObject* plain = MakeBox("Plain", canvas, {540, 960}, {1080, 1920}, false);
  picture("PlainPicture", plain, {300, 1500});
  target.Draw();
  EXPECT_TRUE(renderer.WantsAnotherFrame());
  const int madeByControl = renderer.Stats().compositesMade;
  target.Draw();
  EXPECT_EQ(renderer.Stats().compositesMade - madeByControl, 1);
  EXPECT_FALSE(renderer.WantsAnotherFrame());
  plain->SetActive(false);
  target.Draw();

  SceneObject* ahead = MakeBox("Ahead", canvas, {540, 960}, {1080, 1920}, false);
  picture("AheadPicture", ahead, {700, 600});
  picture("HiddenPicture", ahead, {300, 600})->Owner().SetActive(false);
  ahead->SetActive(false);
  const int before = renderer.Stats().compositesMade;
  target.Prepare(*ahead);
  EXPECT_EQ(renderer.PreparedWaiting(), 1) << "the hidden child is not drawn, so not prepared";
  EXPECT_EQ(renderer.Stats().compositesMade, before) << "nothing is baked before the time given for it";
  double now = 0;
  EXPECT_FALSE(renderer.WorkOffPrepared(4, [&now] { return now++; }));
  EXPECT_EQ(renderer.Stats().compositesMade - before, 1);

  // Kept through long still screens (longer than an unseen composite lives), then shown as baked.
  for (int f = 0; f < 700; ++f) renderer.SkipFrame();
  ahead->SetActive(true);
  target.Draw();
  EXPECT_EQ(renderer.Stats().compositesMade - before, 1) << "made ahead, not again";
  EXPECT_FALSE(renderer.WantsAnotherFrame());
  const std::vector<Pixel> first = target.ReadPixels();
  target.Draw();
  EXPECT_TRUE(first == target.ReadPixels()) << "the first frame is the settled picture";
  // The blue centre, times the tint, nine tenths over the black background.
  ExpectRgb(target.At(350, 660), 0, 0, 92);
}

// A screen prepared over frames (CanvasRenderer::PrepareOverFrames) is written down a few pieces a call,
// within each call's time, placed and clipped as a screen prepared at once: shown, it finds every composite
// it draws made ahead (a piece moved by its parent among them), and nothing is made for a piece whose
// parent's mask lies off the screen.
TEST_F(RenderTest, AScreenPreparedOverFramesIsWrittenDownWithinEachCallsTimeAndShowsAsMadeAhead) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Renderer& renderer = target.GetRenderer();
  SceneObject* ahead = MakeBox("Ahead", canvas, {540, 960}, {1080, 1920}, false);
  SceneObject* group = MakeBox("Group", ahead, {540, 700}, {700, 700}, false);
  SceneObject* offTheScreen = MakeBox("OffTheScreen", ahead, {1400, 960}, {300, 300}, false);
  offTheScreen->AddComponent<RectMask>();
  auto picture = [&](const char* name, SceneObject* parent, Vector2 centre) {
    Image* image = Box(name, centre, {260, 260}, Color{1, 0.6f, 0.4f, 0.9f}, parent);
    image->Sprite = NineColours();
    image->Owner().AddComponent<Shadow>()->EffectDistance = {8, -8};
    return image;
  };
  picture("Top", ahead, {300, 1500});
  picture("InGroup", group, {400, 700});
  picture("Masked", offTheScreen, {1400, 960});
  picture("Hidden", group, {600, 800})->Owner().SetActive(false);
  picture("Bottom", ahead, {800, 1500});
  // Moved after it was placed: its pieces follow.
  group->Transform().SetWorldPosition({560, 720});
  ahead->SetActive(false);
  target.Draw();

  target.Canvases().PrepareOverFrames(*ahead);
  EXPECT_EQ(target.Canvases().ListedWaiting(), 4) << "the hidden picture is not drawn, so not listed";
  EXPECT_EQ(renderer.PreparedWaiting(), 0) << "nothing is written down before the time given for it";
  // A clock that moves one millisecond each time it is read: a 3 ms budget writes two pieces down.
  double now = 0;
  const auto clock = [&now] { return now++; };
  struct Step {
    bool more;
    int listed, written;
  };
  const Step steps[] = {{true, 2, 1}, {false, 0, 3}, {false, 0, 3}};
  for (const Step& step : steps) {
    EXPECT_EQ(target.Canvases().PrepareListed(3, clock), step.more);
    EXPECT_EQ(target.Canvases().ListedWaiting(), step.listed);
    EXPECT_EQ(renderer.PreparedWaiting(), step.written);
  }
  const int before = renderer.Stats().compositesMade;
  EXPECT_FALSE(renderer.WorkOffPrepared(100, clock));
  EXPECT_EQ(renderer.Stats().compositesMade - before, 3);

  ahead->SetActive(true);
  target.Draw();
  EXPECT_EQ(renderer.Stats().compositesMade - before, 3) << "every piece made ahead, none again";
  EXPECT_FALSE(renderer.WantsAnotherFrame());
  const std::vector<Pixel> first = target.ReadPixels();
  target.Draw();
  EXPECT_TRUE(first == target.ReadPixels()) << "the first frame is the settled picture";
}

// What changed between the listing of a screen prepared over frames and the writing down of its pieces is
// taken as it stands: a piece hidden or gone is passed over, and a screen already shown is left to its
// frames.
TEST_F(RenderTest, AScreenPreparedOverFramesTakesItsPiecesAsTheyStandWhenWrittenDown) {
  struct Case {
    const char* change;
    std::function<void(SceneObject& root, SceneObject& piece)> apply;
    int written;
  };
  const Case cases[] = {
      {"nothing", [](SceneObject&, SceneObject&) {}, 2},
      {"a piece hidden", [](SceneObject&, SceneObject& piece) { piece.SetActive(false); }, 1},
      {"a piece gone", [](SceneObject&, SceneObject& piece) { SceneObject::DestroyImmediate(&piece); }, 1},
      {"the screen shown", [](SceneObject& root, SceneObject&) { root.SetActive(true); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    OffscreenTarget target(540, 960);
    ASSERT_TRUE(target.Ok());
    SceneObject* root = MakeBox("Screen", canvas, {540, 960}, {1080, 1920}, false);
    for (const Vector2 centre : {Vector2{300, 600}, Vector2{700, 1200}}) {
      Image* image = Box("Piece", centre, {300, 300}, Color{1, 0.6f, 0.4f, 0.9f}, root);
      image->Sprite = NineColours();
    }
    root->SetActive(false);
    target.Canvases().PrepareOverFrames(*root);
    ASSERT_EQ(target.Canvases().ListedWaiting(), 2);
    c.apply(*root, *root->Child(0));
    double now = 0;
    EXPECT_FALSE(target.Canvases().PrepareListed(100, [&now] { return now++; }));
    EXPECT_EQ(target.GetRenderer().PreparedWaiting(), c.written);
    SceneObject::DestroyImmediate(root);
  }
}

// Two screens drawn ahead, the two ways the player could go: once one of them has come, what was made for the
// other ages as any composite does, and goes a few seconds of frames later; until then it is kept.
TEST_F(RenderTest, OnceOneScreenDrawnAheadHasComeTheOthersCompositesAge) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Renderer& renderer = target.GetRenderer();
  SceneObject* chosen = HiddenScreen("Chosen", {700, 600});
  SceneObject* other = HiddenScreen("Other", {300, 1200});
  target.Draw();
  target.Prepare(*chosen);
  target.Prepare(*other);
  double now = 0;
  EXPECT_FALSE(renderer.WorkOffPrepared(4, [&now] { return now++; }));
  const long long both = renderer.Stats().compositeBytes;
  for (int f = 0; f < 300; ++f) renderer.SkipFrame();
  EXPECT_EQ(renderer.Stats().compositeBytes, both) << "neither has come: both kept";

  chosen->SetActive(true);
  for (int f = 0; f < 3; ++f) target.Draw();
  for (int f = 0; f < 300; ++f) renderer.SkipFrame();
  EXPECT_EQ(renderer.Stats().compositeBytes, both / 2) << "the chosen screen's, on screen; the other's gone";
  // The other shown after all: its composite is made again, from its second frame.
  const int made = renderer.Stats().compositesMade;
  other->SetActive(true);
  target.Draw();
  target.Draw();
  EXPECT_EQ(renderer.Stats().compositesMade - made, 1);
}

// A screen that leads to several windows lets what it makes ready for them hold an allowance beyond the
// budget, which what is drawn keeps to: once the allowance lapses, what was made for the way not taken goes
// as the next screen is drawn.
TEST_F(RenderTest, WhatIsMadeAheadMayHoldAnAllowanceBeyondTheBudget) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Renderer& renderer = target.GetRenderer();
  SceneObject* chosen = HiddenScreen("Chosen", {700, 600});
  SceneObject* other = HiddenScreen("Other", {300, 1200});
  constexpr long long Composite = 150LL * 150 * 4;  // 300 x 300 on the canvas, half that on screen
  renderer.TextureBudget = Composite + 1000;
  target.Draw();
  renderer.AheadAllowance = Composite;
  // One after the other, over still frames, as a screen makes its ways on ready.
  for (int i = 0; i < 2; ++i) {
    target.Prepare(i == 0 ? *chosen : *other);
    double now = 0;
    EXPECT_FALSE(renderer.WorkOffPrepared(100, [&now] { return now++; }));
    for (int f = 0; f < 3; ++f) renderer.SkipFrame();
  }
  EXPECT_EQ(renderer.Stats().compositeBytes, 2 * Composite) << "both screens' within the allowance";

  renderer.AheadAllowance = 0;
  chosen->SetActive(true);
  const int made = renderer.Stats().compositesMade;
  for (int f = 0; f < 3; ++f) target.Draw();
  EXPECT_EQ(renderer.Stats().compositeBytes, Composite) << "the other's gone, the one on screen kept";
  EXPECT_EQ(renderer.Stats().compositesMade, made) << "shown from what was made ahead";
}

// What was drawn ahead for a screen that never came goes after a minute of frames unseen.
TEST_F(RenderTest, ACompositeDrawnAheadForAScreenNeverShownGoesInTheEnd) {
  OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Renderer& renderer = target.GetRenderer();
  SceneObject* ahead = HiddenScreen("Ahead", {700, 600});
  target.Draw();
  target.Prepare(*ahead);
  double now = 0;
  EXPECT_FALSE(renderer.WorkOffPrepared(4, [&now] { return now++; }));
  EXPECT_GT(renderer.Stats().compositeBytes, 0);
  for (int f = 0; f < 4000; ++f) renderer.SkipFrame();
  EXPECT_EQ(renderer.Stats().compositeBytes, 0);
}
