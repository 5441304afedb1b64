/*
 * Checks the catalogue that hands out flag and map sprites by name and reads the large question
 * pictures on demand. A test makes it as a component, sets its atlases and runs a frame, because
 * the static lookups find a catalogue only after its first frame. Question pictures are asked for
 * directly or prepared for the next frame, and are fetched when they are not in the resource
 * folder. The fetching tests install their own fetcher and answer its callbacks by hand, which
 * lets them decide when a file arrives. Log lines are counted exactly as part of the results.
 */
#include "core/GameStaticData.h"

#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "ContentTestSupport.h"
#include "engine/io/Resources.h"

namespace {

// The sprites share one page and one rectangle; the tests that use them look only at their names.
std::shared_ptr<engine::SpriteAtlas> AtlasWith(std::initializer_list<const char*> names) {
  auto atlas = std::make_shared<engine::SpriteAtlas>();
  auto page = std::make_shared<engine::TexturePage>("memory");
  for (const char* name : names)
    atlas->Add(std::make_shared<engine::Sprite>(name, page, engine::RectInt{0, 0, 4, 3}));
  return atlas;
}

class GameStaticDataTest : public ContentTest {
 protected:
  // The atlases are set before the first frame, and the caller must run that frame before using
  // the static lookups. Without `maps` the catalogue has no map atlas.
  GameStaticData* MakeCatalogue(std::shared_ptr<engine::SpriteAtlas> flags,
                                std::shared_ptr<engine::SpriteAtlas> maps = nullptr) {
    auto* catalogue = engine::SceneObject::Create("Catalogue")->AddComponent<GameStaticData>();
    catalogue->_spriteAtlas = std::move(flags);
    catalogue->_mapSpriteAtlas = std::move(maps);
    return catalogue;
  }
};

TEST_F(GameStaticDataTest, LookupsBeforeTheFirstFrameGiveNullSilently) {
  EXPECT_EQ(GameStaticData::GetSprite("007"), nullptr);
  MakeCatalogue(AtlasWith({"007"}));
  EXPECT_EQ(GameStaticData::Instance(), nullptr) << "published in its first frame";
  EXPECT_EQ(GameStaticData::GetSprite("007"), nullptr);
  EXPECT_EQ(GameStaticData::GetMap("007"), nullptr);
  EXPECT_EQ(engine::Log::Entries().size(), 0u);
}

TEST_F(GameStaticDataTest, MissingFlagLogsOneLineMissingMapNone) {
  GameStaticData* catalogue = MakeCatalogue(AtlasWith({"007", "123"}), AtlasWith({"m1"}));
  Frames(1);
  ASSERT_EQ(GameStaticData::Instance(), catalogue);
  ASSERT_NE(GameStaticData::GetSprite("007"), nullptr);
  EXPECT_EQ(GameStaticData::GetSprite("007")->Name(), "007");
  EXPECT_NE(GameStaticData::GetMap("m1"), nullptr);
  EXPECT_EQ(GameStaticData::GetMap("007"), nullptr);
  // Checked after the missing map and before the missing flag, so it proves that the map lookup
  // logged nothing.
  EXPECT_EQ(engine::Log::Entries().size(), 0u);

  EXPECT_EQ(GameStaticData::GetSprite("999"), nullptr);
  ASSERT_EQ(engine::Log::Entries().size(), 1u);
  EXPECT_EQ(engine::Log::Format(engine::Log::Entries()[0]),
            "[error] Sprite := 999 in sprite atlas not found!");
}

TEST_F(GameStaticDataTest, CatalogueOutlivesSceneChangesAndTheNewestWins) {
  // The scene is empty, so the catalogue seen after the load can only be the one made before it.
  engine::SceneManager::Register("Next", [](engine::Scene&) {});
  GameStaticData* first = MakeCatalogue(AtlasWith({"001"}));
  Frames(1);
  engine::SceneManager::Load("Next");
  Frames(1);
  EXPECT_EQ(GameStaticData::Instance(), first);
  EXPECT_NE(GameStaticData::GetSprite("001"), nullptr);

  GameStaticData* second = MakeCatalogue(AtlasWith({"002"}));
  Frames(1);
  EXPECT_EQ(GameStaticData::Instance(), second);
  // The older catalogue is replaced as the instance but lives on. Its sprites are out of reach:
  // "001" is now a miss and logs the one error counted below.
  EXPECT_FALSE(engine::Handle<GameStaticData>(first).IsDestroyed());
  EXPECT_EQ(GameStaticData::GetSprite("001"), nullptr);

  engine::SceneObject::DestroyImmediate(&second->Owner());
  // Destroying the newest does not bring the older one back, although that one still exists.
  EXPECT_EQ(GameStaticData::Instance(), nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(GameStaticData::GetSprite("002"), nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1) << "no catalogue: silent";
}

// The question view's pictures: the packaged flags/NNN.png files, 520 px high for a 2:3 flag.
class QuestionPictureTest : public GameStaticDataTest {
 protected:
  void SetUp() override {
    GameStaticDataTest::SetUp();
    catalogue = MakeCatalogue(engine::Resources::LoadAtlas("atlas/flags"));
    ASSERT_NE(catalogue->_spriteAtlas, nullptr);
    // Publishes the catalogue, so the tests can start with the static calls.
    Frames(1);
  }
  void TearDown() override {
    // The fetcher's lambda refers to local variables of the test body, which are gone by now, so
    // it must be taken out before anything else could call it.
    engine::Resources::SetFetcher(nullptr);
    GameStaticDataTest::TearDown();
  }
  // A null sprite gives 0, so a missing picture fails the comparison with 520 instead of crashing
  // the test.
  [[nodiscard]] static int Height(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? sprite->PixelRect().height : 0;
  }
  [[nodiscard]] static int Warnings() { return engine::Log::Count(engine::LogLevel::Warning); }

  GameStaticData* catalogue = nullptr;
};

TEST_F(QuestionPictureTest, PictureOnScreenIsReadAtOnceTheNextOneAFrameLaterAndOnlyTwoAreHeld) {
  std::shared_ptr<engine::Sprite> austria = GameStaticData::GetQuestionSprite("040");
  EXPECT_EQ(Height(austria), 520);
  EXPECT_EQ(austria->PixelRect().width, 780);
  // Compares the pointers, so a second read that gave an equal picture would fail.
  EXPECT_EQ(GameStaticData::GetQuestionSprite("040"), austria) << "held, not read again";

  GameStaticData::PrepareQuestionSprite("008");
  EXPECT_FALSE(GameStaticData::QuestionSpriteReady("008")) << "not read in the frame that asks";
  Frames(1);
  EXPECT_TRUE(GameStaticData::QuestionSpriteReady("008"));
  EXPECT_EQ(Height(GameStaticData::GetQuestionSprite("008")), 520);

  // A third picture lets the oldest go: once its view lets go too, its pixels are freed.
  std::weak_ptr<engine::Sprite> gone = austria;
  // The test's own reference must go first, or the weak pointer could not expire whatever the
  // catalogue does.
  austria.reset();
  GameStaticData::PrepareQuestionSprite("012");
  // The request for "012" pushes out "040" at once, with no frame in between. The list therefore
  // also names a picture that is still waiting to be read.
  EXPECT_EQ(catalogue->HeldQuestionSprites(), (std::vector<std::string>{"008", "012"}));
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(engine::Log::Entries().size(), 0u);
}

TEST_F(QuestionPictureTest, MissingPictureWarnsOnceAndGivesNull) {
  catalogue->_questionFolder = "no-such-folder";
  EXPECT_EQ(GameStaticData::GetQuestionSprite("040"), nullptr);
  // The miss is remembered, so asking again adds no second warning. The two entries counted below
  // are one for "040" and one for "008".
  EXPECT_EQ(GameStaticData::GetQuestionSprite("040"), nullptr);
  GameStaticData::PrepareQuestionSprite("008");
  // The first frame tries the read; the second would show a warning that repeats.
  Frames(2);
  ASSERT_EQ(engine::Log::Entries().size(), 2u);
  EXPECT_EQ(engine::Log::Format(engine::Log::Entries()[0]),
            "[warning] Question picture := 040 not found, the atlas picture stands in");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// Pictures that are not packed (the web build's) are fetched on their first request; until one has come the
// catalogue gives null and asks nothing again, and one that never comes is missing.
TEST_F(QuestionPictureTest, FetchedPictureIsReadTheFrameAfterItArrivesAndAFailedOneIsMissing) {
  const std::filesystem::path root = DataFolder() / "fetched";
  std::filesystem::create_directories(root);
  // The new root is an empty folder, so no picture is found there and each one has to be fetched.
  engine::Resources::SetRoot(root);
  std::map<std::string, std::function<void(bool)>> pending;
  std::map<std::string, std::filesystem::path> targets;
  int fetches = 0;
  engine::Resources::SetFetcher(
      [&](const std::string& file, const std::filesystem::path& target, std::function<void(bool)> done) {
        ++fetches;
        // The callback is kept and not called, so the fetch stays open until the test answers it.
        pending[file] = std::move(done);
        targets[file] = target;
      });

  EXPECT_EQ(GameStaticData::GetQuestionSprite("040"), nullptr);
  GameStaticData::PrepareQuestionSprite("008");
  Frames(3);
  EXPECT_EQ(GameStaticData::GetQuestionSprite("040"), nullptr);
  EXPECT_EQ(fetches, 2) << "one fetch a picture, however often it is asked for";
  ASSERT_EQ(pending.count("flags/040.png"), 1u);
  EXPECT_EQ(targets["flags/040.png"], root / "flags" / "040.png");

  // The file must be at its target before the callback reports success, because the catalogue
  // reads it from there.
  std::filesystem::copy_file(std::filesystem::path(FLAGQUIZ_SOURCE_RESOURCES) / "flags" / "040.png",
                             targets["flags/040.png"]);
  pending["flags/040.png"](true);
  pending["flags/008.png"](false);
  // The callback only marks the arrival; the picture is read in the next frame.
  EXPECT_FALSE(GameStaticData::QuestionSpriteReady("040"));
  Frames(1);
  EXPECT_TRUE(GameStaticData::QuestionSpriteReady("040"));
  EXPECT_EQ(Height(GameStaticData::GetQuestionSprite("040")), 520);
  EXPECT_EQ(GameStaticData::GetQuestionSprite("008"), nullptr);
  EXPECT_EQ(Warnings(), 2) << "the failed fetch, then the missing picture";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// Once the main scene runs, every file the package left out is asked for in the background, four at a time:
// the other files first (a CJK face), then every question picture, so that a later visit of the web build
// has them all offline.
TEST_F(QuestionPictureTest, EveryLateFileIsFetchedInTheBackgroundFourAtATimeOnceTheMainSceneRuns) {
  engine::SceneManager::Register("Menus", [](engine::Scene&) {});
  catalogue->_fetchAllAfterScene = "Menus";
  const std::filesystem::path root = DataFolder() / "page";
  std::filesystem::create_directories(root);
  // The font stands second here but must be asked for first. The temporary stream closes at the
  // end of the statement, so the list is complete on disk before anything reads it.
  std::ofstream(root / "late-files.txt")
      << "flags/040.png 780 520 0a1b\nfonts/NotoSansCJKkr-Regular.otf 0 0 2c3d\n";
  engine::Resources::SetRoot(root);
  // `open` holds the fetches not yet answered, `asked` every request in order.
  std::vector<std::pair<std::string, std::function<void(bool)>>> open;
  std::vector<std::string> asked;
  engine::Resources::SetFetcher(
      [&](const std::string& file, const std::filesystem::path&, std::function<void(bool)> done) {
        asked.push_back(file);
        open.emplace_back(file, std::move(done));
      });
  Frames(3);
  EXPECT_TRUE(asked.empty()) << "nothing before the main scene";
  engine::SceneManager::Load("Menus");
  Frames(3);
  // Three frames have passed without an answer, and still no more than four fetches are open.
  ASSERT_EQ(asked.size(), 4u);
  for (int round = 0; !open.empty(); ++round) {
    // At four files a round, 100 rounds leave room for 400 files.
    ASSERT_LT(round, 100) << "the fetches do not end";
    // The batch is moved out first, because an answer may start new fetches that add to `open`
    // while the loop runs. A moved-from vector has no promised content, hence the clear.
    auto batch = std::move(open);
    open.clear();
    // Even rounds succeed and odd ones fail. A failure frees its place just as a success does, or
    // the queue would stall.
    for (auto& [file, done] : batch) done(round % 2 == 0);  // failed ones are not asked for again
    Frames(1);
    EXPECT_LE(open.size(), 4u);
  }
  const std::size_t flags = catalogue->_spriteAtlas->Count();
  // Each flag of the atlas plus the one font. "040" is in both the list and the atlas, yet it is
  // asked for once.
  EXPECT_EQ(asked.size(), flags + 1);
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), flags + 1) << "each once";
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[0], "fonts/NotoSansCJKkr-Regular.otf");
  EXPECT_EQ(asked[1], "flags/" + catalogue->_spriteAtlas->Names().front() + ".png");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info), 1);
  // The number covers all pictures asked for, failed ones included, and leaves out the font.
  EXPECT_EQ(engine::Log::Format(engine::Log::Entries().back()),
            "[info] Question pictures fetched := " + std::to_string(flags));
}

}  // namespace
