// The windows the main window leads to have their first frames made while it is on screen: on the real main
// scene, run by the platform headless, a window opened after the main window's still frames finds its
// pictures uploaded and its composites baked; opened at once, before anything is made, its first frames make
// them, which shows that the counts can see them. What is made ahead must not show: the window looks as it
// does opened at once, the mode selection shows the region tapped whichever one was made ahead, the daily
// ten asks the questions it asks without the work ahead, and the main window stays on screen as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameRunTestSupport.h"
#include "PlatformSceneTestSupport.h"
#include "TestOutput.h"
#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/sys/Calendar.h"
#include "engine/sys/Log.h"
#include "engine/sys/Random.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/windows/SelectModeWindow.h"
#include "quiz/DailyTen.h"

namespace {

using engine::Platform;

// A window opened from the main window: the button tapped, an object that shows once the window is up, and
// what its first frames may still make however much was made ahead (the daily ten's run writes its
// counters: the question, the hearts and the points, new texts each).
struct Opening {
  const char* key;
  const char* button;
  const char* shown;
  EWindowType type;
  int made;  // composites and uploads alike
};
const Opening Openings[] = {
    {"Mode", "Europe", "Game50", EWindowType::SelectModeWindow, 0},
    {"Settings", "SettingsButton", "Flag_en", EWindowType::SettingsWindow, 0},
    {"Apps", "AppButton", "AppTile1", EWindowType::AppWindow, 0},
    {"Daily", "Daily", "Answer1", EWindowType::GameWindow, 3},
};

class OpenedFromMainTest : public OnPlatform<GameRunTest> {
 protected:
  // The main window's entrance, the banner, and the windows it leads to made ahead.
  static void SettleOnMain() { Run(240); }
  // Taps `opening`'s button (the press drawn in a frame of its own, as a finger's is) and counts what the
  // frames from the release until the frame after the window's first make.
  static Made Open(const Opening& opening) {
    engine::SceneObject* object = app::FindShownObject(opening.button);
    EXPECT_NE(object, nullptr) << opening.button;
    if (!object) return {};
    const engine::Vector2 centre = engine::ReferenceRectOf(*object).Center();
    engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
    Run(1);
    const Made before = MadeSoFar();
    engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
    Run(1);
    for (int i = 0; i < 60 && !Shown(opening.shown); ++i) Run(1);
    EXPECT_TRUE(Shown(opening.shown)) << opening.shown;
    EXPECT_EQ(Manager()->GetWindowType(), opening.type);
    Run(1);  // the frame that bakes what the first one drew the direct way
    const Made after = MadeSoFar();
    return after - before;
  }
  // The screen as it stands, drawn afresh, written under `name` and read back.
  static std::string Picture(const std::string& name) {
    const std::filesystem::path file = TestOutputDir("opened-from-main") / (name + ".png");
    Platform::Invalidate();
    Run(1);
    EXPECT_TRUE(Platform::Screenshot(file.string()));
    return ReadAll(file);
  }
  // Opened once the main window has made everything ready, the window's frames make at most what it
  // writes itself.
  void ExpectNothingToMakeOnceSettled(const Opening& opening) {
    Boot();
    SettleOnMain();
    const Made made = Open(opening);
    EXPECT_LE(made.uploads, opening.made) << "pictures uploaded by the opening";
    EXPECT_LE(made.composites, opening.made) << "composites baked by the opening";
  }
  // Back to the main window the way a player goes (the daily ten's run asks first).
  static void GoBack() {
    Tap("BackButton");
    Run(2);
    if (Shown("LeaveButton")) {
      Tap("LeaveButton");
      Run(2);
    }
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
  }
};

class OpenedFromMainEachTest : public OpenedFromMainTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpenedFromMainEachTest, ASettledMainWindowLeavesTheOpeningNothingToMake) {
  ExpectNothingToMakeOnceSettled(GetParam());
}

TEST_P(OpenedFromMainEachTest, OpenedAtOnceTheFirstFramesMakeTheWindowsPictures) {
  Boot();
  Run(2);  // the main window's first frames: nothing is made ahead yet
  const Opening& opening = GetParam();
  const Made made = Open(opening);
  EXPECT_GT(made.uploads, opening.made + 2);
  EXPECT_GT(made.composites, opening.made + 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, OpenedFromMainEachTest, ::testing::ValuesIn(Openings),
                         [](const auto& info) { return std::string(info.param.key); });

// A phone's full-size screen, where every window made ahead holds several megabytes: the main window still
// has room to make each of them ready.
class OpenedFromMainTallTest : public OpenedFromMainEachTest {
 protected:
  [[nodiscard]] engine::PlatformOptions Options() const override {
    engine::PlatformOptions options = OpenedFromMainEachTest::Options();
    options.width = 1080;
    options.height = 1920;
    return options;
  }
};

TEST_P(OpenedFromMainTallTest, ASettledMainWindowLeavesTheOpeningNothingToMake) {
  ExpectNothingToMakeOnceSettled(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, OpenedFromMainTallTest, ::testing::ValuesIn(Openings),
                         [](const auto& info) { return std::string(info.param.key); });

// Opened at once, then again once the main window has made it ahead: the same picture (the daily ten's run
// asks other names the second time, and is left out).
class OpenedFromMainLookTest : public OpenedFromMainTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpenedFromMainLookTest, MadeAheadTheWindowLooksAsOpenedAtOnce) {
  const Opening& opening = GetParam();
  Boot();
  Run(2);
  Open(opening);
  Run(60);
  const std::string atOnce = Picture(std::string(opening.key) + "-at-once");
  GoBack();
  SettleOnMain();
  Open(opening);
  Run(60);
  EXPECT_EQ(Picture(std::string(opening.key) + "-made-ahead"), atOnce);
}

INSTANTIATE_TEST_SUITE_P(Windows, OpenedFromMainLookTest, ::testing::ValuesIn(Openings, Openings + 3),
                         [](const auto& info) { return std::string(info.param.key); });

// The mode selection is made ahead for one region: tapping another shows that one's title and background.
struct RegionCase {
  const char* button;
  const char* titleKey;
  const char* background;
};
const RegionCase RegionCases[] = {
    {"Europe", "region_europe", "1"},
    {"Asia", "region_asia", "2"},
    {"Oceania", "region_oceania", "5"},
};

class OpenedFromMainRegionTest : public OpenedFromMainTest,
                                 public ::testing::WithParamInterface<RegionCase> {};

TEST_P(OpenedFromMainRegionTest, TheModeSelectionShowsTheRegionTapped) {
  Boot();
  SettleOnMain();
  const RegionCase& region = GetParam();
  Tap(region.button);
  Run(2);
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  EXPECT_EQ(TextOf("Canvas/Windows/SelectModeWindow/Title"), Lang::Get(region.titleKey));
  const BackgroundConstruct* construct = BackgroundConstruct::Instance();
  ASSERT_NE(construct, nullptr);
  ASSERT_NE(construct->NewBackground.Get(), nullptr);
  EXPECT_EQ(construct->NewBackground.Get()->IdBackground, region.background);
}

INSTANTIATE_TEST_SUITE_P(Regions, OpenedFromMainRegionTest, ::testing::ValuesIn(RegionCases),
                         [](const auto& info) { return std::string(info.param.button); });

// The daily ten's first question, made ahead, is the day's first flag, and the run asks the very questions
// and answers it asks opened at once: the work ahead leaves the random source where it stood.
TEST_F(OpenedFromMainTest, TheDailyTenAsksWhatItAsksWithoutTheWorkAhead) {
  const std::uint64_t seed = 20261225;
  auto firstQuestion = [this](bool settle) {
    engine::Random::Seed(seed);
    Boot();
    Run(2);
    if (settle) SettleOnMain();
    engine::Log::Clear();
    Tap("Daily");
    Run(2);
    EXPECT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
    std::vector<std::string> asked{std::to_string(Game()->GameLogic().QuestionId()),
                                   std::to_string(RightAnswer())};
    for (int i = 0; i < 4; ++i) asked.push_back(ShownText(Answer(i)));
    return asked;
  };
  const auto atOnce = firstQuestion(false);
  const auto madeAhead = firstQuestion(true);
  const GameDataList* flags = GameDataModel::GetData(ETypeDataModel::Flags);
  ASSERT_NE(flags, nullptr);
  const GameDataList day = DailyTen::Pick(*flags, engine::Calendar::Today());
  ASSERT_FALSE(day.empty());
  EXPECT_EQ(madeAhead.front(), std::to_string(day.front()->GetID()));
  EXPECT_EQ(madeAhead, atOnce);
}

// Where there is no room to draw the apps window ahead whole (a tall screen), its pictures at least are
// decoded: the apps' icons, which its tiles only load once it shows.
TEST_F(OpenedFromMainTest, TheAppsPicturesAreDecodedAheadOfTheWindow) {
  Boot();
  Run(2);
  std::vector<std::shared_ptr<engine::Sprite>> icons;
  for (const char* name : {"flag_quiz", "wikipedia_flags", "vexillology"}) {
    icons.push_back(engine::Resources::LoadSprite(std::string("Sprites/AppIcons/") + name));
    ASSERT_NE(icons.back(), nullptr) << name;
    EXPECT_EQ(icons.back()->Page()->Version(), 0) << name << " decoded before it was asked for";
  }
  Manager()->PrepareWindow(EWindowType::AppWindow);
  EXPECT_GE(Platform::PreparedWaiting(), 7);
  for (int i = 0; i < 60 && Platform::PreparedWaiting() > 0; ++i) Run(1);
  for (const auto& icon : icons) EXPECT_NE(icon->Page()->Version(), 0) << icon->Name();
}

// Laying the windows out ahead and drawing them hidden leaves the main window on screen as it was, says
// nothing of the backgrounds the scripts follow, and changes nothing the mode selection reports.
TEST_F(OpenedFromMainTest, WhatIsMadeAheadLeavesTheMainWindowAsItWas) {
  Boot();
  Run(8);  // drawn and baked; the work ahead begins a fifth of a second in
  const Made before = MadeSoFar();
  const std::string shown = Picture("main-before");
  engine::Log::Clear();
  SettleOnMain();
  ASSERT_GT(MadeSoFar().composites, before.composites) << "windows were drawn ahead meanwhile";
  EXPECT_EQ(Picture("main-after"), shown);
  EXPECT_FALSE(engine::Log::Contains("setbackground"));
  const auto* mode = Get<SelectModeWindow>("Windows/SelectModeWindow");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->Region(), ETypeRegion::None);
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
}

}  // namespace
