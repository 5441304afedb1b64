// Pictures read row by row (straight into textures, an atlas's pictures without its whole file) must be the
// pixels SDL_image gives for the same file, converted to the textures' layout: every packaged picture is
// read that way and compared; the kinds of file it leaves to SDL_image still decode; a file that breaks off
// in the middle draws nothing and says so once (it is not read again every frame), whether it was read at
// its first draw or on a thread of its own ahead of it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Resources.h"
#include "engine/ui/Offscreen.h"

namespace {

namespace fs = std::filesystem;
using engine::TexturePage;

// Errors logged so far that say `text`.
int ErrorsSaying(const std::string& text) {
  int said = 0;
  for (const auto& e : engine::Log::Entries())
    said += e.level == engine::LogLevel::Error && e.text.find(text) != std::string::npos;
  return said;
}

// Works off what is asked to be prepared, frame after frame with a little time between them for the work
// on threads, until nothing waits (or a few seconds have passed).
void WorkOffUntilReady(engine::Renderer& renderer) {
  for (int i = 0; i < 500 && renderer.PreparedWaiting() > 0; ++i) {
    (void)renderer.WorkOffPrepared(4, [] { return 0.0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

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
  for (const char* file : {"Sprites/cut.png could not be read", "atlas/cut.png could not be read"})
    EXPECT_EQ(ErrorsSaying(file), 1) << file;
}

TEST_F(CutOffPictureTest, DecodedAheadItDrawsNothingAndSaysSoOnceToo) {
  auto picture = engine::Resources::LoadSprite("Sprites/cut");
  ASSERT_NE(picture, nullptr);
  engine::Screen::SetSize(1080, 1920);
  engine::OffscreenTarget target(1080, 1920);
  ASSERT_TRUE(target.Ok());
  auto* canvas = MakeCanvas();
  MakeBox("Picture", canvas, {540, 1400}, {400, 300})->GetComponent<engine::Image>()->Sprite = picture;
  target.GetRenderer().DecodeAhead(picture->Page());
  EXPECT_EQ(target.GetRenderer().DecodingAhead(), 1);
  Frames(1);
  for (int i = 0; i < 4; ++i) target.Draw();
  EXPECT_EQ(target.GetRenderer().DecodingAhead(), 0);
  const engine::Vector2 at = Px(540, 1400);
  EXPECT_EQ(target.At(static_cast<int>(at.x), static_cast<int>(at.y)), (engine::Pixel{0, 0, 0, 255}));
  EXPECT_EQ(ErrorsSaying("Sprites/cut.png could not be read"), 1);
}

TEST_F(CutOffPictureTest, AnAtlasPictureCutAheadDrawsNothingAndSaysSoOnceToo) {
  auto atlas = engine::Resources::LoadAtlas("atlas/cut");
  ASSERT_NE(atlas, nullptr);
  auto flag = atlas->GetSprite("low");
  ASSERT_NE(flag, nullptr);
  engine::Screen::SetSize(1080, 1920);
  engine::OffscreenTarget target(1080, 1920);
  ASSERT_TRUE(target.Ok());
  engine::Renderer& renderer = target.GetRenderer();
  auto* canvas = MakeCanvas();
  MakeBox("Flag", canvas, {540, 400}, {400, 300})->GetComponent<engine::Image>()->Sprite = flag;
  renderer.Prepare(flag->Page());
  WorkOffUntilReady(renderer);
  EXPECT_EQ(renderer.PreparedWaiting(), 0);
  Frames(1);
  for (int i = 0; i < 4; ++i) target.Draw();
  const engine::Vector2 at = Px(540, 400);
  EXPECT_EQ(target.At(static_cast<int>(at.x), static_cast<int>(at.y)), (engine::Pixel{0, 0, 0, 255}));
  EXPECT_EQ(ErrorsSaying("atlas/cut.png could not be read"), 1);
}

std::vector<engine::Pixel> Capture(engine::OffscreenTarget& target) {
  target.Draw();
  std::vector<engine::Pixel> pixels;
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x) pixels.push_back(target.At(x, y));
  return pixels;
}

class DecodeAheadTest : public UiTest {
 protected:
  // Pictures shown twice, hidden at first: once drawn the usual way, once made ready ahead of its first draw.
  struct Twins {
    std::vector<engine::Image*> plain, ahead;
    std::vector<std::shared_ptr<TexturePage>> aheadPages;
  };
  // Adds a twin of `size` at `centre` on `canvas`, each with a page of its own from `page()`.
  static void AddTwin(Twins& twins, engine::SceneObject* canvas,
                      const std::function<std::shared_ptr<TexturePage>()>& page, const char* name,
                      engine::Vector2 centre, engine::Vector2 size, engine::RectInt rect) {
    for (auto* list : {&twins.plain, &twins.ahead}) {
      auto made = page();
      auto* image = MakeBox(name, canvas, centre, size)->GetComponent<engine::Image>();
      image->Sprite = std::make_shared<engine::Sprite>(name, made, rect);
      image->Owner().SetActive(false);
      list->push_back(image);
      if (list == &twins.ahead) twins.aheadPages.push_back(made);
    }
  }
  // A picture file of the game's resources drawn at its size, at `centre`.
  struct FilePicture {
    const char* file;
    engine::Vector2 centre, size;
  };
  // Twins of each picture, each twin with a page of its own read from the file.
  static Twins TwinsOf(engine::SceneObject* canvas, std::initializer_list<FilePicture> pictures) {
    Twins twins;
    for (const FilePicture& picture : pictures) {
      const std::string path = (fs::path(FLAGQUIZ_SOURCE_RESOURCES) / picture.file).string();
      AddTwin(
          twins, canvas, [&path] { return std::make_shared<TexturePage>(path); }, picture.file,
          picture.centre, picture.size,
          engine::RectInt{0, 0, static_cast<int>(picture.size.x), static_cast<int>(picture.size.y)});
    }
    return twins;
  }
  static void Show(const std::vector<engine::Image*>& images, bool on) {
    for (engine::Image* image : images) image->Owner().SetActive(on);
  }
  // The twins drawn the usual way, alone, and hidden again.
  std::vector<engine::Pixel> DrawnPlain(engine::OffscreenTarget& target, const Twins& twins) {
    Show(twins.plain, true);
    Frames(1);
    std::vector<engine::Pixel> drawn = Capture(target);
    Show(twins.plain, false);
    return drawn;
  }
};

TEST_F(DecodeAheadTest, APictureDecodedAheadShowsWhatItsFirstDrawWouldHaveDecoded) {
  engine::Screen::SetSize(540, 960);
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  engine::Renderer& renderer = target.GetRenderer();
  auto* canvas = MakeCanvas();
  // The main window's two layers, an opaque picture and one with transparent parts, each as two pages of
  // the same file: one decoded at its first draw, the other ahead of it.
  Twins twins = TwinsOf(canvas, {{"Sprites/Background/back_menu_day.png", {540, 1300}, {1080, 980}},
                                 {"Sprites/Background/front_menu_day.png", {540, 700}, {1080, 560}}});
  const std::vector<engine::Pixel> drawnPlain = DrawnPlain(target, twins);
  auto& [plain, ahead, aheadPages] = twins;

  const std::uint64_t decodes = TexturePage::DecodeCount();
  const int uploads = renderer.Stats().textureUploads;
  for (const auto& page : aheadPages) renderer.DecodeAhead(page);
  EXPECT_EQ(renderer.DecodingAhead(), 2);
  // Asked again while running, or once uploaded, nothing starts twice.
  renderer.DecodeAhead(aheadPages[0]);
  EXPECT_EQ(renderer.DecodingAhead(), 2);
  Show(ahead, true);
  Frames(1);
  const std::vector<engine::Pixel> drawnAhead = Capture(target);
  EXPECT_EQ(renderer.DecodingAhead(), 0);
  EXPECT_EQ(TexturePage::DecodeCount() - decodes, 2u);
  EXPECT_EQ(renderer.Stats().textureUploads - uploads, 2);
  EXPECT_TRUE(drawnAhead == drawnPlain) << "the pictures decoded ahead draw other pixels";
  for (const auto& page : aheadPages) renderer.DecodeAhead(page);
  EXPECT_EQ(renderer.DecodingAhead(), 0);
  EXPECT_EQ(renderer.PreparedWaiting(), 0);
  EXPECT_EQ(TexturePage::DecodeCount() - decodes, 2u);
}

// Flags asked for ahead are cut from their atlas file on a thread of their own, both in one pass over it,
// while frames go on: they show what cutting them at their first draw shows, and their first draw cuts
// nothing. One let go meanwhile is dropped with its cut.
TEST_F(DecodeAheadTest, AtlasPicturesAskedForAheadAreCutOnAThreadAndShowWhatTheirFirstDrawWouldHaveCut) {
  engine::Screen::SetSize(540, 960);
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  engine::Renderer& renderer = target.GetRenderer();
  auto* canvas = MakeCanvas();
  const std::string file = (fs::path(FLAGQUIZ_SOURCE_RESOURCES) / "atlas/flags_0.png").string();
  const engine::RectInt regions[] = {{964, 1694, 360, 240}, {707, 242, 336, 240}, {1326, 1694, 360, 240}};
  Twins twins;
  for (std::size_t i = 0; i < std::size(regions); ++i) {
    const engine::RectInt region = regions[i];
    AddTwin(
        twins, canvas, [&file, region] { return std::make_shared<TexturePage>(file, region); }, "Flag",
        {300.0f + 240 * static_cast<float>(i), 960}, {360, 240},
        engine::RectInt{0, 0, region.width, region.height});
  }
  const std::vector<engine::Pixel> drawnPlain = DrawnPlain(target, twins);
  auto& [plain, ahead, aheadPages] = twins;

  const std::uint64_t decodes = TexturePage::DecodeCount();
  const int uploads = renderer.Stats().textureUploads;
  for (const auto& page : aheadPages) renderer.Prepare(page);
  // The last one is let go before its cut comes.
  aheadPages.back().reset();
  ahead.back()->Sprite.reset();
  ahead.pop_back();
  (void)renderer.WorkOffPrepared(4, [] { return 0.0; });
  EXPECT_EQ(renderer.Stats().textureUploads, uploads) << "the cut runs beside the frames";
  EXPECT_EQ(renderer.PreparedWaiting(), 2);
  WorkOffUntilReady(renderer);
  EXPECT_EQ(renderer.PreparedWaiting(), 0);
  EXPECT_EQ(TexturePage::DecodeCount() - decodes, 1u) << "one pass over the file";
  EXPECT_EQ(renderer.Stats().textureUploads - uploads, 2);
  Show(ahead, true);
  plain.back()->Owner().SetActive(true);  // the third flag, as before
  Frames(1);
  const std::vector<engine::Pixel> drawnAhead = Capture(target);
  EXPECT_EQ(renderer.Stats().textureUploads - uploads, 2) << "shown, nothing more is cut";
  EXPECT_TRUE(drawnAhead == drawnPlain) << "the flags cut ahead draw other pixels";
}

// A large picture asked for ahead is read on a thread of its own rather than in the time given to prepared
// work, and a small one in that time, where a thread would only make it wait a frame: both show what their
// first draw would have decoded, and that draw decodes nothing.
TEST_F(DecodeAheadTest, ALargePictureAskedForAheadIsReadOnAThreadAndASmallOneAtOnce) {
  engine::Screen::SetSize(540, 960);
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  engine::Renderer& renderer = target.GetRenderer();
  auto* canvas = MakeCanvas();
  Twins twins = TwinsOf(canvas, {{"Sprites/Background/back_menu_day.png", {540, 1300}, {1080, 980}},
                                 {"Sprites/UI/icon_back.png", {200, 300}, {96, 96}}});
  const std::vector<engine::Pixel> drawnPlain = DrawnPlain(target, twins);
  auto& [plain, ahead, aheadPages] = twins;

  const int uploads = renderer.Stats().textureUploads;
  for (const auto& page : aheadPages) renderer.Prepare(page);
  EXPECT_TRUE(renderer.WorkOffPrepared(100, [] { return 0.0; }));
  EXPECT_EQ(renderer.Stats().textureUploads - uploads, 1) << "the small one, in the call";
  EXPECT_EQ(renderer.DecodingAhead(), 1) << "the large one, on its thread";
  EXPECT_EQ(renderer.PreparedWaiting(), 1) << "waiting until taken in";
  renderer.AwaitWorkAhead(5000);
  EXPECT_FALSE(renderer.WorkOffPrepared(100, [] { return 0.0; }));
  EXPECT_EQ(renderer.DecodingAhead(), 0);
  EXPECT_EQ(renderer.Stats().textureUploads - uploads, 2);
  Show(ahead, true);
  Frames(1);
  const std::vector<engine::Pixel> drawnAhead = Capture(target);
  EXPECT_EQ(renderer.Stats().textureUploads - uploads, 2) << "shown, nothing more is decoded";
  EXPECT_TRUE(drawnAhead == drawnPlain) << "the pictures made ahead draw other pixels";
}

// A screen drawn ahead whose large picture is not read yet waits for it on its thread: the bake from it is
// left to a call after the read, not made to wait for it, and the screen shows from that bake.
TEST_F(DecodeAheadTest, ABakeFromALargePictureNotReadYetWaitsForItsThreadInALaterCall) {
  engine::Screen::SetSize(540, 960);
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  engine::Renderer& renderer = target.GetRenderer();
  auto* canvas = MakeCanvas();
  auto* screen = MakeBox("Screen", canvas, {540, 960}, {1080, 1920}, false);
  const std::string path =
      (fs::path(FLAGQUIZ_SOURCE_RESOURCES) / "Sprites/Background/front_menu_day.png").string();
  auto page = std::make_shared<TexturePage>(path);
  // Stretched to twice its height: drawn from a composite.
  auto* image = MakeBox("Front", screen, {540, 700}, {1080, 1120})->GetComponent<engine::Image>();
  image->Sprite = std::make_shared<engine::Sprite>("front", page, engine::RectInt{0, 0, 1080, 560});
  screen->SetActive(false);
  Frames(1);

  target.Prepare(*screen);
  const int made = renderer.Stats().compositesMade;
  EXPECT_TRUE(renderer.WorkOffPrepared(100, [] { return 0.0; }));
  EXPECT_EQ(renderer.DecodingAhead(), 1);
  EXPECT_EQ(renderer.Stats().compositesMade, made) << "nothing baked before the picture is read";
  renderer.AwaitWorkAhead(5000);
  EXPECT_FALSE(renderer.WorkOffPrepared(100, [] { return 0.0; }));
  EXPECT_EQ(renderer.Stats().compositesMade - made, 1);
  screen->SetActive(true);
  target.Draw();
  EXPECT_EQ(renderer.Stats().compositesMade - made, 1) << "shown from the bake made ahead";
  EXPECT_FALSE(renderer.WantsAnotherFrame());
}

TEST_F(DecodeAheadTest, PicturesNotReadFromAFileAreAskedToBePreparedInstead) {
  engine::OffscreenTarget target(100, 100);
  ASSERT_TRUE(target.Ok());
  auto made = TexturePage::FromPixels("made", 8, 8, std::vector<std::uint32_t>(64, 0xFF0000FF));
  auto grey = std::make_shared<TexturePage>(std::string(FLAGQUIZ_TEST_DIR) + "/engine/gfx/pictures/grey.png");
  target.GetRenderer().DecodeAhead(made);
  target.GetRenderer().DecodeAhead(grey);
  EXPECT_EQ(target.GetRenderer().DecodingAhead(), 0);
  EXPECT_EQ(target.GetRenderer().PreparedWaiting(), 2);
}

TEST_F(DecodeAheadTest, APageLetGoWhileItDecodesIsDroppedWithItsTexture) {
  engine::OffscreenTarget target(100, 100);
  ASSERT_TRUE(target.Ok());
  engine::Renderer& renderer = target.GetRenderer();
  auto page = std::make_shared<TexturePage>(
      (fs::path(FLAGQUIZ_SOURCE_RESOURCES) / "Sprites/Background/back_menu_day.png").string());
  renderer.DecodeAhead(page);
  ASSERT_EQ(renderer.DecodingAhead(), 1);
  page.reset();
  renderer.ClearTextures();
  EXPECT_EQ(renderer.DecodingAhead(), 0);
  EXPECT_EQ(renderer.Stats().textureUploads, 0);
  target.Draw();
  EXPECT_EQ(renderer.Stats().textureBytes, 0);
}

}  // namespace
