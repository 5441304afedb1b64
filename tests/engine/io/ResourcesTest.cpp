// The resource store's pictures: a sprite knows its size from the file's header and is decoded only when it
// is first drawn; the renderer's copy is the only one kept once it is uploaded, and a page whose texture was
// let go is read again from its file; a file that cannot be decoded draws nothing and says so once. An
// atlas's pictures are cut from their file when first drawn: the pictures of one frame share the file's
// decode, only the pictures drawn are held, and the decoded file goes with the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/ui/Offscreen.h"

namespace {

using engine::Pixel;
using engine::Resources;

class ResourcesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    _root = std::filesystem::temp_directory_path() / ("flagquiz-resources-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "Sprites");
    // 6 x 4: red on the left half, blue on the right, all opaque.
    std::vector<Pixel> pixels;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) pixels.push_back(x < 3 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255});
    }
    ASSERT_TRUE(engine::OffscreenTarget::SavePixelsPng((_root / "Sprites/flag.png").string(), 6, 4, pixels));
    // A PNG header that declares 8 x 8, and nothing a decoder can read after it.
    std::ifstream good(_root / "Sprites/flag.png", std::ios::binary);
    std::vector<char> header(24);
    good.read(header.data(), 24);
    header[19] = 8;
    header[23] = 8;
    std::ofstream broken(_root / "Sprites/broken.png", std::ios::binary);
    broken.write(header.data(), 24);
    broken << "not the rest of a picture";
    broken.close();
    // An atlas of two files: "wide.png" 16 x 4, red, green, then white nobody draws; "blue.png" 4 x 4.
    std::filesystem::create_directories(_root / "atlas");
    std::vector<Pixel> wide;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 16; ++x) wide.push_back(x < 4 ? Red : x < 8 ? Green : Pixel{255, 255, 255, 255});
    }
    ASSERT_TRUE(engine::OffscreenTarget::SavePixelsPng((_root / "atlas/wide.png").string(), 16, 4, wide));
    ASSERT_TRUE(engine::OffscreenTarget::SavePixelsPng((_root / "atlas/blue.png").string(), 4, 4,
                                                       std::vector<Pixel>(16, Blue)));
    std::ofstream index(_root / "atlas/pictures.json");
    index << R"({"pages":["wide.png","blue.png"],"sprites":{"red":[0,0,0,4,4],"green":[0,4,0,4,4],)"
          << R"("blue":[1,0,0,4,4],"outside":[1,2,2,4,4]}})";
    index.close();
    Resources::SetRoot(_root);
  }
  static constexpr Pixel Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255};
  void TearDown() override {
    Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
    UiTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  // A 1080 x 1920 screen with one image of `sprite` at its natural size, centred at canvas point (540, 960).
  static engine::Image* Show(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size) {
    engine::SceneObject* canvas = MakeCanvas();
    engine::SceneObject* box = MakeBox("Picture", canvas, {540, 960}, size);
    auto* image = box->GetComponent<engine::Image>();
    image->Sprite = std::move(sprite);
    return image;
  }

  std::filesystem::path _root;
};

TEST_F(ResourcesTest, APictureIsSizedFromItsHeaderAndDecodedWhenFirstDrawn) {
  const auto before = engine::TexturePage::DecodeCount();
  auto sprite = Resources::LoadSprite("Sprites/flag");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Size().x, 6);
  EXPECT_EQ(sprite->Size().y, 4);
  EXPECT_FALSE(sprite->Page()->IsLoaded()) << "nothing decoded before it is drawn";
  EXPECT_EQ(engine::TexturePage::DecodeCount(), before);
  EXPECT_EQ(Resources::LoadSprite("Sprites/flag"), sprite) << "one sprite per path";

  engine::Screen::SetSize(1080, 1920);
  engine::OffscreenTarget target(1080, 1920);
  ASSERT_TRUE(target.Ok());
  Show(sprite, {6, 4});
  Frames(1);
  target.Draw();
  EXPECT_EQ(engine::TexturePage::DecodeCount(), before + 1);
  // The picture's left half red, its right half blue, at canvas (537..543, 958..962).
  const engine::Vector2 left = Px(538, 960), right = Px(542, 960);
  EXPECT_EQ(target.At(static_cast<int>(left.x), static_cast<int>(left.y)), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(target.At(static_cast<int>(right.x), static_cast<int>(right.y)), (Pixel{0, 0, 255, 255}));
  target.Draw();
  EXPECT_EQ(engine::TexturePage::DecodeCount(), before + 1) << "decoded once";
}

TEST_F(ResourcesTest, AtlasPicturesAreCutFromTheirFileWhenDrawnAndHoldOnlyThemselves) {
  auto atlas = Resources::LoadAtlas("atlas/pictures");
  ASSERT_NE(atlas, nullptr);
  auto red = atlas->GetSprite("red"), green = atlas->GetSprite("green"), blue = atlas->GetSprite("blue");
  ASSERT_TRUE(red && green && blue);
  EXPECT_NE(red->Page(), green->Page()) << "each picture its own page";
  EXPECT_EQ(red->Size(), (engine::Vector2{4, 4}));
  const auto before = engine::TexturePage::DecodeCount();
  engine::Screen::SetSize(1080, 1920);
  engine::OffscreenTarget target(1080, 1920);
  ASSERT_TRUE(target.Ok());
  Show(red, {4, 4});
  engine::Image* second = Show(green, {4, 4});
  second->Owner().Transform().SetWorldPosition({600, 960});
  Frames(1);
  target.Draw();
  EXPECT_EQ(engine::TexturePage::DecodeCount(), before + 1) << "both pictures from one decode of their file";
  EXPECT_EQ(engine::TexturePage::DecodedFileBytes(), 0u) << "the file goes with the frame";
  EXPECT_FALSE(red->Page()->IsLoaded()) << "the texture holds the picture, the page does not";
  EXPECT_EQ(target.GetRenderer().Stats().textureBytes, 2 * 4 * 4 * 4) << "the two pictures, not the file";
  const engine::Vector2 r = Px(540, 960), g = Px(600, 960);
  EXPECT_EQ(target.At(static_cast<int>(r.x), static_cast<int>(r.y)), Red);
  EXPECT_EQ(target.At(static_cast<int>(g.x), static_cast<int>(g.y)), Green);

  // A picture of the other file, shown later: that file is decoded then, the first is not decoded again.
  engine::Image* third = Show(blue, {4, 4});
  third->Owner().Transform().SetWorldPosition({660, 960});
  Frames(1);
  target.Draw();
  target.Draw();
  EXPECT_EQ(engine::TexturePage::DecodeCount(), before + 2);
  const engine::Vector2 b = Px(660, 960);
  EXPECT_EQ(target.At(static_cast<int>(b.x), static_cast<int>(b.y)), Blue);
  EXPECT_EQ(target.At(static_cast<int>(r.x), static_cast<int>(r.y)), Red);
}

TEST_F(ResourcesTest, AFlagOfThePackagedAtlasKeepsItsColours) {
  // The packaged atlas files have no alpha channel (they decode to 24-bit pixels), the test files above have
  // one: France, blue, white and red from the left, at its natural size.
  Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
  auto atlas = Resources::LoadAtlas("atlas/flags");
  ASSERT_NE(atlas, nullptr);
  auto france = atlas->GetSprite("250");
  ASSERT_NE(france, nullptr);
  engine::Screen::SetSize(1080, 1920);
  engine::OffscreenTarget target(1080, 1920);
  ASSERT_TRUE(target.Ok());
  Show(france, france->Size());
  Frames(1);
  target.Draw();
  const float third = france->Size().x / 3;
  const engine::Vector2 blue = Px(540 - third, 960), white = Px(540, 960), red = Px(540 + third, 960);
  const Pixel b = target.At(static_cast<int>(blue.x), static_cast<int>(blue.y));
  const Pixel w = target.At(static_cast<int>(white.x), static_cast<int>(white.y));
  const Pixel r = target.At(static_cast<int>(red.x), static_cast<int>(red.y));
  EXPECT_GT(b.b, b.r + 80);
  EXPECT_GT(b.b, b.g + 40);
  EXPECT_GT(std::min({w.r, w.g, w.b}), 230);
  EXPECT_GT(r.r, r.b + 80);
  EXPECT_GT(r.r, r.g + 80);
}

TEST_F(ResourcesTest, AnAtlasPictureOutsideItsFileDrawsNothingAndSaysSoOnce) {
  auto atlas = Resources::LoadAtlas("atlas/pictures");
  ASSERT_NE(atlas, nullptr);
  engine::Screen::SetSize(1080, 1920);
  engine::OffscreenTarget target(1080, 1920);
  Show(atlas->GetSprite("outside"), {40, 40});
  Frames(1);
  for (int i = 0; i < 3; ++i) target.Draw();
  const engine::Vector2 centre = Px(540, 960);
  EXPECT_EQ(target.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), (Pixel{0, 0, 0, 255}));
  int said = 0;
  for (const auto& e : engine::Log::Entries()) {
    said += e.level == engine::LogLevel::Error &&
            e.text.find("blue.png has no rectangle 2,2 4x4") != std::string::npos;
  }
  EXPECT_EQ(said, 1);
}

TEST_F(ResourcesTest, AFileThatDoesNotDecodeDrawsNothingAndSaysSoOnce) {
  auto sprite = Resources::LoadSprite("Sprites/broken");
  ASSERT_NE(sprite, nullptr) << "its header reads";
  EXPECT_EQ(sprite->Size().x, 8);
  EXPECT_EQ(Resources::LoadSprite("Sprites/missing"), nullptr);
  engine::Screen::SetSize(1080, 1920);
  engine::OffscreenTarget target(1080, 1920);
  Show(sprite, {80, 80});
  Frames(1);
  for (int i = 0; i < 3; ++i) target.Draw();
  const engine::Vector2 centre = Px(540, 960);
  EXPECT_EQ(target.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), (Pixel{0, 0, 0, 255}))
      << "the background shows through";
  int said = 0;
  for (const auto& e : engine::Log::Entries()) {
    said += e.level == engine::LogLevel::Error &&
            e.text.find("broken.png could not be read") != std::string::npos;
  }
  EXPECT_EQ(said, 1);
}

}  // namespace
