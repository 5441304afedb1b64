// The resource store's pictures: a sprite knows its size from the file's header and is decoded only when it
// is first drawn; the renderer's copy is the only one kept once it is uploaded, and a page whose texture was
// let go is read again from its file; a file that cannot be decoded draws nothing and says so once.
#include <gtest/gtest.h>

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
    Resources::SetRoot(_root);
  }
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
