/*
 * Boots a small copy of the game's chain of scenes and checks the order in which they are built,
 * what the first boot sets up, what a second entry keeps, and how broken data stops it. Startup
 * does its work while "_Start" loads, then "Loading" leads to the scene named in
 * LoadLevelAfterAuth. A launch straight into "Game" goes through TinyStart, which sends it round
 * by "_Start" first. Much of the state is static and outlives a scene, so a test that boots
 * repeatedly has to reset it itself.
 */
#include "boot/Startup.h"

#include <gtest/gtest.h>

#include <vector>

#include "ContentTestSupport.h"
#include "boot/LoadingScene.h"
#include "boot/TinyStart.h"
#include "content/GameDataModel.h"
#include "engine/ui/Text.h"

namespace {

// A header row and one valid flag. There is no newline at the end, so rows added after it must
// bring their own.
const char* kFlags = "header\n4,AF,asia,Afghanistan,a,b,c,d,e,f,g,h,i,j,k,l,m,n";

// A chain of scenes like the game's: "_Start" with a Startup, "Loading", "Main" and "Game", recording the
// order in which they were built.
class StartupTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // One flag is too few to boot with: six are needed in every region, and the added rows supply
    // them.
    engine::Resources::OverrideText("db/flags_data", kFlags + FlagRowsForEveryRegion());
    engine::Resources::OverrideText("db/lang", std::string(R"({"items":[]})"));
    // The builders read the fixture's fields each time a scene is built, not when it is
    // registered, so a test can change a setting between two loads.
    engine::SceneManager::Register("_Start", [this](engine::Scene& scene) {
      Built.push_back(scene.Name());
      engine::SceneObject* system = scene.CreateRoot("System");
      auto* startup = scene.CreateRoot("Startup")->AddComponent<Startup>();
      startup->_testAds = TestAds;
      startup->_nameMainLevel = MainLevel;
      startup->SystemSceneObject = engine::Handle<engine::SceneObject>(system);
    });
    engine::SceneManager::Register("Loading", [this](engine::Scene& scene) {
      Built.push_back(scene.Name());
      scene.CreateRoot("Loading")->AddComponent<LoadingScene>();
    });
    for (const char* name : {"Main", "Other"}) {
      engine::SceneManager::Register(name, [this](engine::Scene& scene) { Built.push_back(scene.Name()); });
    }
    engine::SceneManager::Register("Game", [this](engine::Scene& scene) {
      Built.push_back(scene.Name());
      scene.CreateRoot("Tiny")->AddComponent<TinyStart>()->_isNeedLoadThisLevel = NeedThisLevel;
      // A bystander, there to show that TinyStart removes its own object and not the rest of the
      // scene.
      scene.CreateRoot("Board");
    });
  }

  // Scene names in the order they were built; a scene entered twice appears twice.
  std::vector<std::string> Built;
  bool TestAds = false;
  std::string MainLevel = "Main";
  bool NeedThisLevel = true;
};

TEST_F(StartupTest, FirstBootSetsUpTheRootAndOpensLoading) {
  // No frame has run when the checks below are made, so the whole set-up has to happen during this
  // load.
  engine::SceneManager::LoadNow("_Start");
  EXPECT_TRUE(TheGame::Inited);
  EXPECT_NE(GameDataModel::GetData(ETypeDataModel::Flags), nullptr);
  EXPECT_FALSE(Startup::TestADS) << "copied from the scene's setting";
  EXPECT_EQ(Startup::LoadLevelAfterAuth, "Main");
  EXPECT_TRUE(engine::Application::FullScreen());
  EXPECT_TRUE(engine::Application::RunInBackground());
  // The object handed over as SystemSceneObject must have been moved out of the scene, or it would
  // go when "Loading" opens.
  EXPECT_NE(engine::SceneManager::Persistent().Find("System"), nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info,
                               "############### =- loading scene : _Start -= ###############"),
            1);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "scene name := Main"), 1);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);

  Frames(4);
  EXPECT_EQ(Built, (std::vector<std::string>{"_Start", "Loading", "Main"}));
}

TEST_F(StartupTest, SecondEntryKeepsTheServicesAndTestAdsButResetsTheNextScene) {
  engine::SceneManager::LoadNow("_Start");
  Frames(4);
  // Kept to compare with later: a second set-up would put another table in its place.
  Lang* table = Lang::Instance();
  ASSERT_FALSE(Startup::TestADS);

  // Both settings now differ from the first boot. Only the scene name may take effect, so TestADS
  // must stay false while the chain ends in "Other".
  TestAds = true;
  MainLevel = "Other";
  // A leftover value that the second entry has to overwrite with the scene's own setting.
  Startup::LoadLevelAfterAuth = "Elsewhere";
  engine::SceneManager::Load("_Start");
  Frames(4);
  EXPECT_EQ(Lang::Instance(), table) << "Init ran once";
  EXPECT_EQ(TheGame::Instance().Owner().GetComponents<GameDataModel>().size(), 1u);
  EXPECT_FALSE(Startup::TestADS);
  EXPECT_EQ(Startup::LoadLevelAfterAuth, "Other");
  EXPECT_EQ(Built, (std::vector<std::string>{"_Start", "Loading", "Main", "_Start", "Loading", "Other"}));
}

TEST_F(StartupTest, FailedSetUpStopsOnTheStartSceneWithOneLine) {
  // The header is row 1 and the flag in kFlags row 2, so this is row 3. Fields count from 0: "7"
  // is 0, "XX" is 1 and "atlantis" is 2, which gives the place in the message below.
  engine::Resources::OverrideText("db/flags_data",
                                  std::string(kFlags) + "\n7,XX,atlantis,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o");
  engine::SceneManager::LoadNow("_Start");
  // More than twice the four frames that a good boot needs to reach "Main", so a late change of
  // scene would show.
  Frames(10);
  EXPECT_EQ(Built, (std::vector<std::string>{"_Start"}));
  const std::string reason = "db/flags_data: row 3: field 2 \"atlantis\" is not a region key";
  EXPECT_EQ(Startup::BootFailure(), reason);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Boot failed: " + reason), 1);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "scene name := Main"), 0);
  // The fixture's own setting is false, so true here means that it was not copied.
  EXPECT_TRUE(Startup::TestADS) << "the boot ended before the ads setting";
  engine::SceneObject* message = engine::SceneManager::Find("BootError/Message");
  ASSERT_NE(message, nullptr);
  ASSERT_NE(message->GetComponent<engine::Text>(), nullptr);
  EXPECT_NE(message->GetComponent<engine::Text>()->GetText().find(reason), std::string::npos);
}

// A flags file of garbage parses as a header alone: the boot ends with the file and the place, on the start
// scene, rather than opening a game in which every run ends at once.
TEST_F(StartupTest, AGarbageFlagsFileFailsTheBootWithItsPlace) {
  // The length is given because the text holds zero bytes, and a plain C string would end at the
  // first. With no newline in it, all 18 bytes form row 1, so the missing flag is reported at row
  // 2.
  engine::Resources::OverrideText("db/flags_data", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0garbage", 18));
  engine::SceneManager::LoadNow("_Start");
  Frames(10);
  EXPECT_EQ(Built, (std::vector<std::string>{"_Start"}));
  const std::string reason = "db/flags_data: row 2: no flag after the header, 6 needed in every region";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Boot failed: " + reason), 1);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

TEST_F(StartupTest, BadLanguageFileFailsTheBootWithItsPosition) {
  // The closing brace comes where a value or a ] should be. It is byte 11 counting from 0 and
  // column 12 counting from 1.
  engine::Resources::OverrideText("db/lang", std::string("{\"items\": [}"));
  engine::SceneManager::LoadNow("_Start");
  Frames(3);
  // Finding the text at position 0 means that the message starts with it. The parser's own wording
  // after the position is left open.
  EXPECT_EQ(Startup::BootFailure().rfind("db/lang: byte 11 (line 1, column 12): ", 0), 0u)
      << Startup::BootFailure();
  EXPECT_EQ(TheGame::GetComponent<GameDataModel>(), nullptr) << "later services are not attached";
}

// The setting given to TinyStart and the scenes that should be built, in order, after a launch
// into "Game".
struct TinyCase {
  bool needThisLevel;
  std::vector<std::string> chain;
};

TEST_F(StartupTest, LaunchInAnotherSceneBootsFirst) {
  const TinyCase cases[] = {
      {true, {"Game", "_Start", "Loading", "Game"}},
      {false, {"Game", "_Start", "Loading", "Main"}},
  };
  for (const TinyCase& c : cases) {
    // SetUp runs once for both cases, so the state left by the first boot is cleared by hand.
    // Without this the second launch would find the game already set up and take no detour. The
    // registered scenes and the replaced files are still needed after the reset.
    engine::Runtime::Reset();
    TheGame::Inited = false;
    Lang::DestroyCreated();
    Built.clear();
    engine::Log::Clear();
    // Has to be set before the load, since the builder of "Game" copies it into TinyStart.
    NeedThisLevel = c.needThisLevel;
    engine::SceneManager::LoadNow("Game");
    Frames(6);
    EXPECT_EQ(Built, c.chain) << "need this level " << c.needThisLevel;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "Tiny start"), 1);
    // The mark must be gone once the detour is over, or it could affect a later boot.
    EXPECT_FALSE(TinyStart::IsTinyStart);
  }
}

TEST_F(StartupTest, AfterTheBootTinyStartRemovesOnlyItsOwnObject) {
  engine::SceneManager::LoadNow("_Start");
  Frames(4);
  engine::SceneManager::Load("Game");
  // This frame brings in "Game"; the next one is where TinyStart's object has to disappear.
  Frames(1);
  ASSERT_EQ(engine::SceneManager::ActiveName(), "Game");
  Frames(1);
  EXPECT_EQ(engine::SceneManager::Find("Tiny"), nullptr);
  EXPECT_NE(engine::SceneManager::Find("Board"), nullptr);
  // Extra frames, to show that no detour through "_Start" begins later.
  Frames(3);
  EXPECT_EQ(engine::SceneManager::ActiveName(), "Game");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "Tiny start"), 0);
}

}  // namespace
