// The apps window on the real main scene, over app lists given in place of "db/appInfo": the tile count
// and scrolling by list length, the app's own entry left out of publishing builds only, bad files that give
// their error lines and twelve empty tiles, a tap that opens its tile's address through the URL opener (an
// empty tile, and an address that is not a web page, open nothing), and the packed list itself.
#include "gui/windows/AppWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/Resources.h"
#include "engine/sys/Application.h"
#include "engine/sys/Screen.h"
#include "gui/windows/GameAppDataModel.h"
#include "scenes/MainSceneTestSupport.h"

namespace {

// Used both in the lists and as the window's UrlToLikeGame; an entry counts as the game's own
// because the two addresses match.
const std::string OwnUrl = "https://play.google.com/store/apps/details?id=org.flagquiz.game";

// `ownAt` counts from 0 and -1 matches no entry. AppList(4, 1) gives "App 1" to "App 4" with the
// game's own address on "App 2"; a count of 0 gives a valid document with an empty list.
std::string AppList(int count, int ownAt = -1) {
  std::string json = R"({"apps":[)";
  for (int i = 0; i < count; ++i) {
    const std::string url = i == ownAt ? OwnUrl : "https://example.org/app" + std::to_string(i + 1);
    json += (i ? "," : "") + std::string(R"({"nameAppIcon":"flag_icons","appUrl":")") + url +
            R"(","name":"App )" + std::to_string(i + 1) + "\"}";
  }
  return json + "]}";
}

class AppWindowTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    // The opener records the address instead of leaving the test. It captures the fixture, so
    // TearDown has to remove it before the fixture is gone.
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    engine::Application::SetUrlOpener(nullptr);
    // Overrides outlive a test; without this the next one would read this list in place of the
    // packed file.
    engine::Resources::ClearOverrides();
    MainSceneTest::TearDown();
  }
  static AppWindow* Apps() { return Get<AppWindow>("Windows/AppWindow"); }
  // Boots with `list` as the app list (none: the file is missing) and opens the apps window.
  void Open(std::optional<std::string> list, bool publishing = false) {
    // Set before Boot, so the given list is in place whenever the scene reads it.
    engine::Resources::OverrideText(GameAppDataModel::ResourcePath, std::move(list));
    Boot();
    // The window exists only after Boot, and the settings have to be in place before the tap,
    // since the list is filtered with them when the window opens.
    Apps()->_settings.IsPublishingBuild = publishing;
    Apps()->_settings.UrlToLikeGame = OwnUrl;
    // Drops the lines written while booting, so the error counts in the tests cover the opening of
    // the window and what follows.
    engine::Log::Clear();
    Tap("AppButton");
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::AppWindow);
  }
  // Counts the tiles that react to a press. Buttons() also holds the empty ones, so its size is
  // usually larger.
  static int AppTiles() {
    int n = 0;
    for (const auto& tile : Apps()->Buttons()) n += tile->IsActiveButton() ? 1 : 0;
    return n;
  }

  std::vector<std::string> opened;
};

// `apps` and `ownAt` describe the file; `tiles` is the expected number with empty ones included,
// and `appTiles` the number that carry an app.
struct TileCase {
  const char* name;
  int apps;
  int ownAt;
  bool publishing;
  std::size_t tiles;
  int appTiles;
  bool scrolls;
};

class AppWindowTiles : public AppWindowTest, public ::testing::WithParamInterface<TileCase> {};

// Tiles come in rows of three with at least four rows here: 5 apps give 12 tiles, 13 are rounded
// up to 15. The list scrolls as soon as there are more than 12.
TEST_P(AppWindowTiles, TheTileCountAndScrollingFollowTheLengthOfTheList) {
  const TileCase& c = GetParam();
  Open(AppList(c.apps, c.ownAt), c.publishing);
  EXPECT_EQ(Apps()->Buttons().size(), c.tiles);
  EXPECT_EQ(AppTiles(), c.appTiles);
  EXPECT_EQ(Apps()->_scroll->ScrollingEnabled, c.scrolls);
  for (std::size_t i = 0; i < Apps()->Apps().size(); ++i) {
    if (c.publishing) {
      EXPECT_NE(Apps()->Apps()[i].appUrl, OwnUrl) << "the own entry is left out";
    }
    EXPECT_EQ(Apps()->Buttons()[i]->_text->GetText(), Apps()->Apps()[i].name) << "in the file's order";
  }
  if (c.publishing) {
    // In the publishing case "App 2" is the game's own entry, so "App 3" moves up to index 1.
    EXPECT_EQ(Apps()->Apps()[1].name, "App 3") << "the others keep their order";
  }
  for (std::size_t i = Apps()->Apps().size(); i < Apps()->Buttons().size(); ++i) {
    EXPECT_EQ(Apps()->Buttons()[i]->_text->GetText(), "") << "an empty tile has no caption";
    EXPECT_FALSE(Apps()->Buttons()[i]->_shadow->Enabled()) << "nor a shadow";
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// The case name becomes part of the test's name, for which GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, AppWindowTiles,
                         ::testing::Values(TileCase{"Five", 5, -1, false, 12, 5, false},
                                           TileCase{"Thirteen", 13, -1, false, 15, 13, true},
                                           TileCase{"Fifteen", 15, -1, false, 15, 15, true},
                                           TileCase{"FourWithItsOwnPublished", 4, 1, true, 12, 3, false},
                                           TileCase{"FourWithItsOwnInDevelopment", 4, 1, false, 12, 4, false},
                                           TileCase{"None", 0, -1, false, 12, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tall phone's list holds five rows: the tiles fill it, spread over its height, and scroll only beyond.
TEST_F(AppWindowTest, OnATallPhoneTheTilesFillTheListAndScrollBeyondIt) {
  // Fifteen tiles are the minimum at this height, so 5 and 15 apps look alike, and the sixteenth
  // app adds a sixth row, 18 tiles, and with it the scrolling.
  const struct {
    int apps;
    std::size_t tiles;
    bool scrolls;
  } cases[] = {{5, 15, false}, {15, 15, false}, {16, 18, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.apps);
    engine::Screen::SetSize(540, 1260);
    Open(AppList(c.apps));
    // Gives the layout time to settle before its rectangles are read.
    Frames(2);
    EXPECT_EQ(Apps()->Buttons().size(), c.tiles);
    EXPECT_EQ(Apps()->_scroll->ScrollingEnabled, c.scrolls);
    const engine::Rect list = engine::ReferenceRectOf(Apps()->_scroll->Owner());
    // Index 14 is the last tile of the fifth row. Reference rectangles count y downwards, so YMax
    // is the lower edge.
    const engine::Rect last = engine::ReferenceRectOf(Apps()->Buttons()[14]->Owner());
    if (c.scrolls) {
      EXPECT_GT(engine::ReferenceRectOf(Apps()->Buttons().back()->Owner()).YMax(), list.YMax())
          << "the last row lies below the list, to scroll to";
    } else {
      EXPECT_LE(last.YMax(), list.YMax() + 0.5f) << "the fifth row is whole in the list";
      EXPECT_GE(last.YMax(), list.YMax() - 40) << "and the rows are spread down to its bottom";
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
  }
}

// Turned or resized to a phone's height, the five rows no longer fit: the list scrolls to them; back on the
// tall screen they spread over it again.
TEST_F(AppWindowTest, TheRowsOfATallListScrollOnAShorterScreenAndSpreadAgain) {
  engine::Screen::SetSize(540, 1260);
  Open(AppList(15));
  Frames(2);
  ASSERT_EQ(Apps()->Buttons().size(), 15u);
  // Functions rather than values, because the rectangles have to be read again after each change
  // of screen size.
  const auto lastBottom = [] { return engine::ReferenceRectOf(Apps()->Buttons().back()->Owner()).YMax(); };
  const auto listBottom = [] { return engine::ReferenceRectOf(Apps()->_scroll->Owner()).YMax(); };
  EXPECT_FALSE(Apps()->_scroll->ScrollingEnabled);
  EXPECT_NEAR(lastBottom(), listBottom() - 12, 1)
      << "the last row on the list's bottom, less the tile's margin";
  // The window stays open and keeps its 15 tiles; only the room for them changes, and the
  // scrolling has to follow without opening it again.
  engine::Screen::SetSize(540, 960);
  Frames(2);
  EXPECT_TRUE(Apps()->_scroll->ScrollingEnabled) << "five rows on a phone's list";
  EXPECT_GT(lastBottom(), listBottom()) << "the last row below the list, to scroll to";
  engine::Screen::SetSize(540, 1260);
  Frames(2);
  EXPECT_FALSE(Apps()->_scroll->ScrollingEnabled);
  EXPECT_NEAR(lastBottom(), listBottom() - 12, 1);
}

TEST_F(AppWindowTest, ABadListGivesItsErrorLinesAndTwelveEmptyTiles) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    std::vector<std::string> errors;
  };
  // The texts are beginnings of the expected lines. A file that is not there gives two lines, one
  // from the loader and one from the model; an empty or blank one was found, so only the model
  // complains.
  const Case cases[] = {
      {"missing", std::nullopt, {"File := db/appInfo not found!", "db/appInfo.json not found!"}},
      {"empty", std::string(""), {"db/appInfo.json not found!"}},
      {"blank", std::string("  \n"), {"db/appInfo.json not found!"}},
      {"not JSON", std::string("{\"apps\": ["), {"db/appInfo: not an app list: "}},
      {"wrong shape", std::string(R"({"apps":{"name":"x"}})"), {"db/appInfo: not an app list: "}},
      {"wrong field type", std::string(R"({"apps":[{"name":7}]})"), {"db/appInfo: not an app list: "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Resources::OverrideText(GameAppDataModel::ResourcePath, c.text);
    engine::Log::Clear();
    GameAppDataModel model;
    EXPECT_EQ(model.Document(), nullptr);
    // Asking for the apps without a document gives an empty list and must add no further error
    // line, as the count below shows.
    EXPECT_TRUE(model.GetApps(AppSettings{}).empty());
    std::vector<std::string> errors;
    for (const auto& e : engine::Log::Entries()) {
      if (e.level == engine::LogLevel::Error) errors.push_back(e.text);
    }
    // Has to stop the test on a difference, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(errors.size(), c.errors.size());
    for (std::size_t i = 0; i < errors.size(); ++i)
      EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << errors[i];
  }
  // In the window: twelve empty tiles, and the game goes on.
  Open(std::string("not json"));
  EXPECT_EQ(Apps()->Buttons().size(), 12u);
  EXPECT_EQ(AppTiles(), 0);
  // Tapping a tile without an app must do nothing, and the way back to the main window must still
  // work.
  Tap("AppTile1");
  EXPECT_TRUE(opened.empty());
  Tap("BackButton");
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
}

TEST_F(AppWindowTest, ATapOpensItsTilesAddressAndNothingElse) {
  // The raw string needs its own delimiter: the text contains a closing bracket followed by a
  // quote, in "alert(1)", which would end a plain one.
  const std::string list = R"json({"apps":[
    {"nameAppIcon":"flag_icons","appUrl":"https://example.org/first","name":"First"},
    {"nameAppIcon":"no_such_icon","appUrl":"https://example.org/second","name":"Second"},
    {"nameAppIcon":"flag_icons","appUrl":"file:///etc/passwd","name":"Local"},
    {"nameAppIcon":"flag_icons","appUrl":"javascript:alert(1)","name":"Script"},
    {"nameAppIcon":"flag_icons","appUrl":"HTTPS://EXAMPLE.ORG/UPPER","name":"Upper"}]})json";
  Open(list);
  EXPECT_EQ(
      engine::Log::Count(engine::LogLevel::Error, "App icon not found := Sprites/AppIcons/no_such_icon"), 1);
  EXPECT_EQ(Apps()->Buttons()[1]->_image->Sprite, nullptr) << "no picture, but a tile";
  // Tile names count from 1 and Buttons() from 0, so this is the tile checked above as index 1. It
  // is tapped before the first so that opening the first entry by default would show.
  Tap("AppTile2");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/second"})
      << "the second tile's own address";
  Tap("AppTile1");
  EXPECT_EQ(opened.back(), "https://example.org/first");
  opened.clear();
  Tap("AppTile3");
  Tap("AppTile4");
  EXPECT_TRUE(opened.empty()) << "only web pages are opened";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error,
                               "App address refused (not http or https) := file:///etc/passwd"),
            1);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error,
                               "App address refused (not http or https) := javascript:alert(1)"),
            1);
  // The scheme is compared without regard to case, and the address reaches the opener exactly as
  // it was written.
  Tap("AppTile5");
  EXPECT_EQ(opened, std::vector<std::string>{"HTTPS://EXAMPLE.ORG/UPPER"});
  opened.clear();
  Tap("AppTile6");  // an empty tile
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(Apps()->Buttons()[5]->IsActiveButton()) << "an empty tile does not even react to the press";
}

TEST_F(AppWindowTest, ThePackedListNamesRealWebPagesWithTheirIcons) {
  // No override is set in this test, so the model reads the packed file itself.
  engine::Log::Clear();
  GameAppDataModel model;
  ASSERT_NE(model.Document(), nullptr);
  const auto& apps = model.Document()->apps;
  ASSERT_GE(apps.size(), 5u);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
  AppSettings settings;
  // Only the game's address is taken from the real settings; the publishing switch is forced on so
  // that the filter runs whatever the build is set to.
  settings.UrlToLikeGame = AppSettings::Get().UrlToLikeGame;
  settings.IsPublishingBuild = true;
  // One entry less means that exactly one in the packed list has the game's own address; none or
  // two would fail.
  EXPECT_EQ(model.GetApps(settings).size(), apps.size() - 1) << "the game's own page is in the list";
  for (const JsonAppInfoModel& app : apps) {
    SCOPED_TRACE(app.name);
    EXPECT_TRUE(AppWindow::IsWebAddress(app.appUrl));
    // Stricter than the window's own rule, which also accepts http: the packed addresses have to
    // use https in lower case.
    EXPECT_EQ(app.appUrl.rfind("https://", 0), 0u);
    EXPECT_FALSE(app.name.empty());
    EXPECT_NE(app.GetSprite(), nullptr) << app.nameAppIcon;
  }
}

}  // namespace
