// Pictures read row by row (straight into textures, an atlas's pictures without its whole file) must be the
// pixels SDL_image gives for the same file, converted to the textures' layout: every packaged picture is
// read that way and compared; the kinds of file it leaves to SDL_image still decode; a file that breaks off
// in the middle draws nothing and says so once (it is not read again every frame).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Resources.h"
#include "engine/ui/Offscreen.h"

namespace {

namespace fs = std::filesystem;
using engine::TexturePage;

TEST(PictureDecodeTest, EveryPackagedPictureReadsByRowsAsSdlImageDecodesIt) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(FLAGQUIZ_SOURCE_RESOURCES)) {
    if (entry.path().extension() != ".png") continue;
    ++files;
    const std::string path = entry.path().string();
    int w = 0, h = 0, sw = 0, sh = 0;
    const std::vector<std::uint32_t> rows = TexturePage::DecodeFile(path, true, w, h);
    const std::vector<std::uint32_t> sdl = TexturePage::DecodeFile(path, false, sw, sh);
    ASSERT_FALSE(sdl.empty()) << path;
    // Every kind of file the game ships is one the row reader takes.
    ASSERT_FALSE(rows.empty()) << path << " is not read by rows";
    ASSERT_EQ(w, sw) << path;
    ASSERT_EQ(h, sh) << path;
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] != sdl[i] && differ++ == 0) first = i;
    }
    EXPECT_EQ(differ, 0u) << path << ": first at pixel " << first << std::hex << " rows 0x" << rows[first]
                          << " SDL_image 0x" << sdl[first];
  }
  EXPECT_GT(files, 100);
}

struct LeftToSdl {
  const char* file;
  const char* why;
};

class PictureLeftToSdlTest : public ::testing::TestWithParam<LeftToSdl> {};

TEST_P(PictureLeftToSdlTest, IsDeclinedByTheRowReaderAndDecodesAsBefore) {
  const std::string path = std::string(FLAGQUIZ_TEST_DIR) + "/engine/gfx/pictures/" + GetParam().file;
  int w = 0, h = 0;
  EXPECT_TRUE(TexturePage::DecodeFile(path, true, w, h).empty()) << GetParam().why;
  EXPECT_FALSE(TexturePage::DecodeFile(path, false, w, h).empty());
  EXPECT_GT(w, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureLeftToSdlTest,
    ::testing::Values(LeftToSdl{"palette_key.png",
                                "one transparent entry: SDL_image keeps it as a colour key"},
                      LeftToSdl{"grey.png", "grey pixels"}));

TEST(PictureDecodeTest, APictureWithADamagedPixelByteIsRefusedNotDrawnWrong) {
  for (const char* file : {"Sprites/Background/back_menu_day.png", "atlas/flags_0.png"}) {
    std::ifstream in(fs::path(FLAGQUIZ_SOURCE_RESOURCES) / file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The middle byte of the first IDAT chunk's data (chunks: length, type, data, CRC; after the signature).
    std::size_t at = 8;
    bool damaged = false;
    while (at + 8 <= bytes.size() && !damaged) {
      const auto u = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
      };
      const std::uint32_t length = u(at) << 24 | u(at + 1) << 16 | u(at + 2) << 8 | u(at + 3);
      if (std::string(bytes.data() + at + 4, 4) == "IDAT") {
        bytes[at + 8 + length / 2] = static_cast<char>(bytes[at + 8 + length / 2] ^ 0x10);
        damaged = true;
      }
      at += 12 + length;
    }
    ASSERT_TRUE(damaged) << file;
    const fs::path copy =
        fs::temp_directory_path() / ("flagquiz-damaged-" + std::to_string(::getpid()) + ".png");
    std::ofstream(copy, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    int width = 0, height = 0;
    EXPECT_TRUE(engine::TexturePage::DecodeFile(copy.string(), true, width, height).empty()) << file;
    EXPECT_EQ(width, 0) << file;
    fs::remove(copy);
  }
}

TEST(PictureDecodeTest, ALowDepthPaletteWithTranslucentEntriesReadsAsSdlImageDecodesIt) {
  const std::string path = std::string(FLAGQUIZ_TEST_DIR) + "/engine/gfx/pictures/palette_alpha_4bit.png";
  int w = 0, h = 0, sw = 0, sh = 0;
  const auto rows = TexturePage::DecodeFile(path, true, w, h);
  const auto sdl = TexturePage::DecodeFile(path, false, sw, sh);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows, sdl);
  bool translucent = false;
  for (std::uint32_t p : rows) translucent = translucent || ((p >> 24) > 0 && (p >> 24) < 255);
  EXPECT_TRUE(translucent) << "the fixture has the translucent entries it is about";
}

class CutOffPictureTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    _root = fs::temp_directory_path() / ("flagquiz-cutoff-" + std::to_string(::getpid()));
    fs::remove_all(_root);
    fs::create_directories(_root / "Sprites");
    fs::create_directories(_root / "atlas");
    // A packaged background and atlas file, cut off a third of the way through their pixel data.
    for (const auto& [from, to] : {std::pair{"Sprites/Background/back_menu_day.png", "Sprites/cut.png"},
                                   std::pair{"atlas/flags_0.png", "atlas/cut.png"}}) {
      std::ifstream in(fs::path(FLAGQUIZ_SOURCE_RESOURCES) / from, std::ios::binary);
      std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      bytes.resize(bytes.size() / 3);
      std::ofstream(_root / to, std::ios::binary)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::ofstream(_root / "atlas/cut.json") << R"({"pages":["cut.png"],"sprites":{"low":[0,0,1800,40,30]}})";
    engine::Resources::SetRoot(_root);
  }
  void TearDown() override {
    engine::Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
    UiTest::TearDown();
    std::error_code ec;
    fs::remove_all(_root, ec);
  }
  fs::path _root;
};

TEST_F(CutOffPictureTest, DrawsNothingSaysSoOnceAndIsNotReadAgain) {
  auto picture = engine::Resources::LoadSprite("Sprites/cut");
  auto atlas = engine::Resources::LoadAtlas("atlas/cut");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(atlas, nullptr);
  auto flag = atlas->GetSprite("low");
  ASSERT_NE(flag, nullptr);
  engine::Screen::SetSize(1080, 1920);
  engine::OffscreenTarget target(1080, 1920);
  ASSERT_TRUE(target.Ok());
  auto* canvas = MakeCanvas();
  MakeBox("Picture", canvas, {540, 1400}, {400, 300})->GetComponent<engine::Image>()->Sprite = picture;
  MakeBox("Flag", canvas, {540, 400}, {400, 300})->GetComponent<engine::Image>()->Sprite = flag;
  Frames(1);
  for (int i = 0; i < 4; ++i) target.Draw();
  for (const engine::Vector2 at : {Px(540, 1400), Px(540, 400)}) {
    EXPECT_EQ(target.At(static_cast<int>(at.x), static_cast<int>(at.y)), (engine::Pixel{0, 0, 0, 255}))
        << "the background shows through";
  }
  // Read again each frame, a file would say so each frame.
  for (const char* file : {"Sprites/cut.png could not be read", "atlas/cut.png could not be read"}) {
    int said = 0;
    for (const auto& e : engine::Log::Entries()) {
      said += e.level == engine::LogLevel::Error && e.text.find(file) != std::string::npos;
    }
    EXPECT_EQ(said, 1) << file;
  }
}

}  // namespace
