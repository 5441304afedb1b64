// Files the web build leaves out of its package and fetches when first needed: a picture listed in
// late-files.txt has its size at once and its pixels when the file has come, a still screen is drawn again
// when it arrives, a clip stays silent until its file is here, and a bad list line is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "engine/sys/Log.h"
#include "engine/ui/Offscreen.h"

namespace {

using engine::Pixel;
using engine::Resources;

// Plays the part of the network: the fetcher set here only notes what was asked for and keeps its
// callback, so a test decides when, or whether, a file comes by calling Arrive.
class LateFilesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The process id keeps test runs going on at the same time out of each other's folder;
    // anything left under the same name is cleared first.
    _root = std::filesystem::temp_directory_path() / ("flagquiz-late-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "Sprites");
    // 6 x 4, opaque red: the file that will come.
    std::vector<Pixel> red(24, Pixel{255, 0, 0, 255});
    ASSERT_TRUE(engine::OffscreenTarget::SavePixelsPng((_root / "red.png").string(), 6, 4, red));
    // A picture's line carries its width and height, here 6 and 4, while the sound has 0 0. The
    // list has to be on disk before SetRoot below.
    std::ofstream(_root / "late-files.txt") << "Sprites/late.png 6 4 0a0b\nsounds/late.wav 0 0 0c0d\n";
    Resources::SetRoot(_root);
    Resources::SetFetcher(
        [this](const std::string& file, const std::filesystem::path& target, std::function<void(bool)> done) {
          asked.push_back(file);
          open[file] = {target, std::move(done)};
        });
  }
  // The fetcher captures this fixture, so it is taken out before the fixture goes. The folder is
  // deleted last, when the root no longer points to it.
  void TearDown() override {
    Resources::SetFetcher(nullptr);
    Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
    engine::AudioSource::ClearCache();
    UiTest::TearDown();
    std::filesystem::remove_all(_root);
  }
  void Arrive(const std::string& file, const std::filesystem::path& from) {
    auto it = open.find(file);
    ASSERT_NE(it, open.end()) << file << " was not asked for";
    // The file is put in place before the callback reports it. copy_file makes no folders and
    // throws if the target already exists.
    std::filesystem::copy_file(from, it->second.target);
    // Moved out and erased before it runs, so a callback that asks for the same file again leaves
    // a fresh entry in the map instead of losing it.
    auto done = std::move(it->second.done);
    open.erase(it);
    done(true);
  }
  struct Fetch {
    std::filesystem::path target;
    std::function<void(bool)> done;
  };
  std::filesystem::path _root;
  std::vector<std::string> asked;
  std::map<std::string, Fetch> open;
};

TEST_F(LateFilesTest, APictureHasItsListedSizeAtOnceAndIsDrawnWhenItsFileHasCome) {
  auto sprite = Resources::LoadSprite("Sprites/late");
  ASSERT_NE(sprite, nullptr);
  // Only red.png exists so far, so 6 and 4 can come only from the list.
  EXPECT_EQ(sprite->Size().x, 6);
  EXPECT_EQ(sprite->Size().y, 4);
  EXPECT_TRUE(asked.empty()) << "asked for only when drawn";

  engine::Screen::SetSize(1080, 1920);
  engine::OffscreenTarget target(1080, 1920);
  ASSERT_TRUE(target.Ok());
  engine::SceneObject* canvas = MakeCanvas();
  MakeBox("Picture", canvas, {540, 960}, {60, 40})->GetComponent<engine::Image>()->Sprite = sprite;
  Frames(1);
  const engine::Vector2 centre = Px(540, 960);
  auto at = [&] { return target.At(static_cast<int>(centre.x), static_cast<int>(centre.y)); };
  EXPECT_TRUE(target.Draw(engine::DrawWhen::Always));
  // What is drawn meanwhile is left open; it just must not be the red of the file.
  const Pixel empty = at();
  EXPECT_NE(empty, (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(asked, std::vector<std::string>{"Sprites/late.png"});
  EXPECT_FALSE(sprite->Page()->IsLoaded()) << "waits for its file, not failed";
  Frames(1);
  EXPECT_FALSE(target.Draw(engine::DrawWhen::Changed)) << "a still screen while nothing came";
  EXPECT_EQ(asked.size(), 1u) << "asked for once, however often drawn";

  Arrive("Sprites/late.png", _root / "red.png");
  Frames(1);
  EXPECT_TRUE(target.Draw(engine::DrawWhen::Changed)) << "drawn again once its file came";
  EXPECT_EQ(at(), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(LateFilesTest, AClipLoadsWithoutItsFileAndABadLineIsReported) {
  std::ofstream(_root / "late-files.txt", std::ios::app) << "Sprites/../outside.png 6 4 0e0f\n";
  // Set again so that the line just added is taken in.
  Resources::SetRoot(_root);
  auto clip = engine::AudioSource::LoadClip("sounds/late");
  ASSERT_NE(clip, nullptr) << "a listed clip loads without its file";
  EXPECT_EQ(clip->File(), _root / "sounds/late.wav");
  EXPECT_EQ(Resources::LoadSprite("Sprites/unlisted"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("outside"), nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error,
                               "late-files.txt: a line that names no file: "
                               "Sprites/../outside.png 6 4 0e0f"),
            1);
  // Three lines less the refused one leaves two; looking up unlisted names adds none.
  EXPECT_EQ(Resources::LateFiles().size(), 2u);
}

}  // namespace
