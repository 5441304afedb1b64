#include "core/TheGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include "ContentTestSupport.h"

#include "content/GameDataModel.h"
#include "player/GameData.h"

namespace {

// Counts its Init calls, so a test can tell that attaching ran it exactly once per instance.
class CountingService final : public TheGameComponent {
 public:
  void Init() override { ++Inits; }
  int Inits = 0;
};

class OtherService final : public TheGameComponent {};

// Destroyed roots are skipped, because an object may still be listed after its destruction. The
// comparison adds 1 or 0 per root.
int RootsNamed(const engine::Scene& scene, const std::string& name) {
  int n = 0;
  for (const auto& root : scene.Roots()) n += root->Name() == name && !root->IsDestroyed();
  return n;
}

class TheGameTest : public ContentTest {};

TEST_F(TheGameTest, FirstReadMakesOnePersistentRootThatSurvivesSceneChanges) {
  engine::SceneManager::Register("A", [](engine::Scene&) {});
  engine::SceneManager::Register("B", [](engine::Scene&) {});
  engine::SceneManager::LoadNow("A");
  TheGame& root = TheGame::Instance();
  EXPECT_EQ(&TheGame::Instance(), &root);
  EXPECT_EQ(root.Owner().Name(), "theGame");
  EXPECT_EQ(RootsNamed(engine::SceneManager::Persistent(), "theGame"), 1);
  EXPECT_EQ(RootsNamed(*engine::SceneManager::Active(), "theGame"), 0);

  // Load only requests the change, unlike LoadNow above, so a frame has to pass before B is
  // active.
  engine::SceneManager::Load("B");
  Frames(1);
  ASSERT_EQ(engine::SceneManager::ActiveName(), "B");
  EXPECT_EQ(&TheGame::Instance(), &root);
  EXPECT_EQ(RootsNamed(engine::SceneManager::Persistent(), "theGame"), 1);
}

TEST_F(TheGameTest, DestroyedRootComesBackEmpty) {
  TheGame::AddComponent<CountingService>();
  engine::SceneObject::DestroyImmediate(&TheGame::Instance().Owner());
  // This lookup already goes through a new root, since the old one is gone; the service does not
  // come back with it.
  EXPECT_EQ(TheGame::GetComponent<CountingService>(), nullptr);
  EXPECT_EQ(RootsNamed(engine::SceneManager::Persistent(), "theGame"), 1);
  EXPECT_EQ(TheGame::Instance().Owner().Components().size(), 1u) << "only the root itself";
}

TEST_F(TheGameTest, AddComponentTwiceAttachesTwoAndInitsEach) {
  CountingService* first = TheGame::AddComponent<CountingService>();
  CountingService* second = TheGame::AddComponent<CountingService>();
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Inits, 1);
  EXPECT_EQ(second->Inits, 1);
  // With two of a kind attached, the lookup returns the one attached first.
  EXPECT_EQ(TheGame::GetComponent<CountingService>(), first);
  EXPECT_EQ(TheGame::Instance().Owner().GetComponents<CountingService>().size(), 2u);
}

TEST_F(TheGameTest, ReloadReplacesAtTheEndOfTheFrameAndNeedsAnAttachedService) {
  // Reload on a missing service must not attach one as a side effect, so the list is checked as
  // well as the null result.
  EXPECT_EQ(TheGame::ReloadComponent<CountingService>(), nullptr);
  EXPECT_TRUE(TheGame::Instance().Owner().GetComponents<CountingService>().empty());

  CountingService* old = TheGame::AddComponent<CountingService>();
  // The handle can still be asked about the object after the frame has ended, when the raw pointer
  // old must no longer be followed.
  engine::Handle<CountingService> oldHandle(old);
  engine::Runtime::BeginFrame(1.0f / 60);
  CountingService* fresh = TheGame::ReloadComponent<CountingService>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(fresh->Inits, 1);
  // Between the reload and the end of the frame both instances are attached. The old one comes
  // first, so code that looks the service up in this frame still gets it; fresh is reachable only
  // through the returned pointer.
  EXPECT_EQ(TheGame::GetComponent<CountingService>(), old) << "the old one goes at the end of the frame";
  engine::Runtime::Update();
  engine::Runtime::EndFrame();
  EXPECT_TRUE(oldHandle.IsDestroyed());
  EXPECT_EQ(TheGame::GetComponent<CountingService>(), fresh);
}

TEST_F(TheGameTest, RemoveTakesTheServiceAwayAtOnce) {
  TheGame::RemoveComponent<CountingService>();  // nothing attached: nothing happens
  TheGame::AddComponent<CountingService>();
  TheGame::AddComponent<OtherService>();
  // No frame passes before the checks: removal is immediate, unlike a reload, and leaves services
  // of other types attached.
  TheGame::RemoveComponent<CountingService>();
  EXPECT_EQ(TheGame::GetComponent<CountingService>(), nullptr);
  EXPECT_NE(TheGame::GetComponent<OtherService>(), nullptr);
}

TEST_F(TheGameTest, InitMakesTheTableAndSwitchThenTheServicesInOrder) {
  engine::Application::SetSystemLanguage(Language::German);
  // The German name sits in the seventh field of an 18-field row, and the other language fields
  // hold single letters. Reading the wrong column would therefore show up as a wrong name. The
  // extra rows give the other regions flags too.
  engine::Resources::OverrideText("db/flags_data",
                                  std::string("header\n4,AF,asia,Afghanistan,a,b,Afghanistan-de,"
                                              "d,e,f,g,h,i,j,k,l,m,n") +
                                      FlagRowsForEveryRegion());
  // The flag is static, so it must read false before Init for the check after it to mean anything.
  ASSERT_FALSE(TheGame::Inited);
  TheGame::Instance().Init();
  EXPECT_TRUE(TheGame::Inited);
  ASSERT_NE(Lang::Instance(), nullptr);
  EXPECT_EQ(Lang::Instance()->CurLang(), Language::German) << "loaded with the device's language";
  ASSERT_NE(DaySwitcher::Instance(), nullptr);
  EXPECT_TRUE(DaySwitcher::Instance()->IsDay);
  // Player data, ads and backgrounds come before the content as they are added; content is last.
  const auto& components = TheGame::Instance().Owner().Components();
  ASSERT_FALSE(components.empty());
  EXPECT_NE(dynamic_cast<GameDataModel*>(components.back().get()), nullptr);
  EXPECT_EQ((*GameDataModel::GetData(ETypeDataModel::Flags))[0]->GetName(), "Afghanistan-de");
}

TEST_F(TheGameTest, SavedLanguageAndThemeAreAppliedBeforeTheContentIsBuilt) {
  // Here the eighth field holds the French name, so the expected text depends on the language
  // restored from the save.
  engine::Resources::OverrideText("db/flags_data",
                                  std::string("header\n4,AF,asia,Afghanistan,a,b,c,Afghanistan-fr,"
                                              "d,e,f,g,h,i,j,k,l,m") +
                                      FlagRowsForEveryRegion());
  // The save has to be on disk before Init reads it. The unnamed stream closes at the end of this
  // statement, which flushes it.
  std::ofstream(engine::Application::PersistentDataPath() / (engine::Application::Identifier() + ".data"))
      << R"({"isDay":false,"langId":14})";
  TheGame::Instance().Init();
  const auto& components = TheGame::Instance().Owner().Components();
  std::vector<std::string> order;
  // Only three types are picked out; the other services may sit between them without affecting the
  // comparison.
  for (const auto& c : components) {
    if (dynamic_cast<TheGame*>(c.get())) order.push_back("root");
    if (dynamic_cast<GameData*>(c.get())) order.push_back("player data");
    if (dynamic_cast<GameDataModel*>(c.get())) order.push_back("content");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"root", "player data", "content"}));
  EXPECT_EQ(Lang::Instance()->CurLang(), Language::French);
  EXPECT_FALSE(DaySwitcher::Instance()->IsDay);
  EXPECT_EQ((*GameDataModel::GetData(ETypeDataModel::Flags))[0]->GetName(), "Afghanistan-fr");
}

TEST_F(TheGameTest, AFailingServiceEndsInitThere) {
  // The single data row has one field instead of 18, so building the content throws. Lang exists
  // by then and Inited already reads true, so that flag does not tell that the services all
  // started.
  engine::Resources::OverrideText("db/flags_data", std::string("header\nx"));
  EXPECT_THROW(TheGame::Instance().Init(), std::runtime_error);
  EXPECT_TRUE(TheGame::Inited);
  EXPECT_NE(Lang::Instance(), nullptr);
}

}  // namespace
