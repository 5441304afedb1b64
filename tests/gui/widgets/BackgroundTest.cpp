// The background layouts: reading "db/background_setting", the layout rules of the background view for
// canvases of every height, theme changes, bad ids and pictures, and the entry point windows call.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "WidgetTestSupport.h"
#include "content/ContentError.h"
#include "content/GameDataModel.h"
#include "core/TheGame.h"
#include "engine/io/Resources.h"
#include "engine/sys/Application.h"
#include "engine/sys/Log.h"
#include "engine/ui/Image.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/widgets/BackgroundData.h"
#include "gui/widgets/UINewBackground.h"
#include "gui/widgets/UISwitchDayOrNight.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Every id a window asks for.
const char* const kWindowIds[] = {"menu",          "1",       "2",  "3", "4", "5", "6", "game",
                                  "gameWinOrLose", "setting", "app"};

// Test records over the packed pictures (back 1080 x 980, front 1080 x 560).
const char* kRecords = R"({"backgrounds":[
  {"id":"plain","imageBackgroundDay":"back_game_day","imageBackgroundNight":"back_game_night",
   "imageDay":"front_plain_day","imageNight":"front_plain_night"},
  {"id":"shifted","imageBackgroundDay":"back_game_day","imageBackgroundNight":"back_game_night",
   "imageDay":"front_plain_day","imageNight":"front_plain_night","offsetDay":30,"offsetNight":-40},
  {"id":"unlimited","imageBackgroundDay":"back_game_day","imageDay":"front_plain_day","unlimitedSize":true},
  {"id":"band","imageBackgroundDay":"back_game_day","imageDay":"front_plain_day","bottom":300,
   "unlimitedSize":true},
  {"id":"noFront","imageBackgroundDay":"back_game_day"},
  {"id":"static","imageBackgroundDay":"back_game_day","imageDay":"front_plain_day",
   "needDynamicChangePosition":false},
  {"id":"missingSprite","imageBackgroundDay":"no_such_picture","imageDay":"front_plain_day"}
]})";

// Tests attach the service first, then build a view, then choose an id; the expected positions all
// assume the rectangle that MakeView sets up.
class BackgroundTest : public WidgetTest {
 protected:
  // Plain pointers to the parts of one built view; the scene owns them, so they hold only as long
  // as its objects live.
  struct View {
    engine::SceneObject* canvas = nullptr;
    UINewBackground* background = nullptr;
    engine::Image* color = nullptr;
    engine::Image* back = nullptr;
    engine::Image* front = nullptr;
  };

  // The service over `text` (the test records by default), attached to the application root.
  BackgroundData& Service(const char* text = kRecords) {
    // The override has to come before the component is added: the records are read on attaching,
    // and tests query them without running a frame.
    engine::Resources::OverrideText(BackgroundData::FileName, std::string(text));
    return *TheGame::AddComponent<BackgroundData>();
  }

  // A view laid out as the pictures expect: the canvas-sized rectangle with its pivot at the top centre, the
  // back picture hanging from it and the front picture standing on its bottom centre.
  View MakeView(float canvasHeight, bool watcher = false, const std::string& id = "") {
    View v;
    v.canvas = MakeCanvas(canvasHeight);
    Build("Background", v.canvas, [&](engine::SceneObject& o) {
      engine::RectTransform& t = o.Transform();
      // Anchors at the canvas corners with a zero SizeDelta make the view exactly as large as the
      // canvas. With the pivot at the top, positions inside it count from the upper edge,
      // downwards as negative y.
      t.AnchorMin = {0, 0};
      t.AnchorMax = {1, 1};
      t.Pivot = {0.5f, 1};
      t.SizeDelta = {0, 0};
      auto place = [&o](const char* name, Vector2 pivot) {
        engine::SceneObject* layer = engine::SceneObject::Create(name, &o);
        // Both anchors sit at the top centre, so a layer's local y is its pivot's distance from
        // the top edge of the view.
        layer->Transform().AnchorMin = layer->Transform().AnchorMax = {0.5f, 1};
        layer->Transform().Pivot = pivot;
        return layer->AddComponent<engine::Image>();
      };
      v.color = place("Color", {0.5f, 1});
      // The colour layer has no picture to place and fills the whole view instead of keeping the
      // anchors just set.
      v.color->Owner().Transform().Stretch();
      v.back = place("Back", {0.5f, 1});
      // With the pivot at the bottom, the front layer's y is where its lower edge stands: -1000
      // means 1000 below the top of the view.
      v.front = place("Front", {0.5f, 0});
      v.background = o.AddComponent<UINewBackground>();
      v.background->ColorBackgroundImage = v.color;
      v.background->BackgroundBackImage = v.back;
      v.background->BackgroundFrontImage = v.front;
      v.background->_canvas = v.canvas->GetComponent<engine::Canvas>();
      // Set while the object is still being built, so a given id counts as configured in the scene
      // and is shown without a SetIdBackground call.
      v.background->IdBackground = id;
      if (watcher) o.AddComponent<UISwitchDayOrNight>();
    });
    Frames(1);
    return v;
  }
};

// No override here: this reads the packed file itself, so an id without a record or a record
// naming a picture that does not exist fails the test.
TEST_F(BackgroundTest, PackedFileHasARecordWithExistingPicturesForEveryWindowId) {
  auto* data = TheGame::AddComponent<BackgroundData>();
  ASSERT_NE(data, nullptr);
  for (const char* id : kWindowIds) {
    const BackgroundDataModel* record = data->GetBackground(id);
    ASSERT_NE(record, nullptr) << id;
    for (const std::string* name : {&record->imageBackgroundDay, &record->imageBackgroundNight,
                                    &record->imageDay, &record->imageNight}) {
      // An empty name is valid and means that the layer has no picture in that theme.
      if (name->empty()) continue;
      EXPECT_NE(engine::Resources::LoadSprite("Sprites/Background/" + *name), nullptr) << id << ": " << *name;
    }
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(BackgroundTest, AbsentKeysKeepTheirDefaults) {
  BackgroundData& data = Service(R"({"backgrounds":[{"id":"bare"}]})");
  const BackgroundDataModel* record = data.GetBackground("bare");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->imageBackgroundDay, "");
  EXPECT_EQ(record->imageNight, "");
  EXPECT_EQ(record->offsetDay, 0);
  // -1 stands for no band; 0 could not, because it is a possible height.
  EXPECT_EQ(record->bottom, -1);
  EXPECT_FALSE(record->unlimitedSize);
  EXPECT_TRUE(record->needDynamicChangePosition);
}

TEST_F(BackgroundTest, UnknownIdGivesNullAndOneErrorLine) {
  BackgroundData& data = Service();
  EXPECT_EQ(data.GetBackground("nowhere"), nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Background not Found! id := nowhere"), 1);
  // The second count covers errors of any text, so the lookup may not log anything besides the
  // line above.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

struct BadFile {
  const char* name;
  // Passed to OverrideText as it is, so an absent value makes the file itself absent, which
  // differs from an empty text.
  std::optional<std::string> text;  // nullopt: the file is missing
  const char* reason;               // part of the message
};

// The parameter interface is added beside the fixture, because BackgroundTest already derives from
// the gtest base class.
class BadBackgroundFileTest : public BackgroundTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadBackgroundFileTest, LoadThrowsNamingTheFileAndTheReason) {
  const BadFile& c = GetParam();
  engine::Resources::OverrideText(BackgroundData::FileName, c.text);
  // A service on the stack, loaded by hand, so that the exception comes straight to this test and
  // the object can still be inspected afterwards.
  BackgroundData data;
  try {
    data.Load();
    // FAIL returns from the test, so the count below is checked only after an exception.
    FAIL() << "no error";
  } catch (const ContentError& e) {
    const std::string what = e.what();
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(what.rfind("db/background_setting: ", 0), 0u) << what;
    EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
  }
  // This matters most for the duplicate case, where two valid records precede the bad one: loading
  // keeps all records or none.
  EXPECT_EQ(data.Count(), 0u) << "a bad file adds nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadBackgroundFileTest,
    ::testing::Values(
        BadFile{"Missing", std::nullopt, "missing"},
        BadFile{"NotJson", std::string("{\"backgrounds\": [\n  {\"id\": \"a\",}\n]}"), "line 2"},
        BadFile{"NotAnObject", std::string("[1, 2]"), "not an object"},
        BadFile{"ListNotArray", std::string(R"({"backgrounds": {"id": "a"}})"), "not an array"},
        BadFile{"RecordNotObject", std::string(R"({"backgrounds": ["menu"]})"), "backgrounds[0]"},
        BadFile{"NoId", std::string(R"({"backgrounds": [{"id": "a"}, {"imageDay": "x"}]})"),
                "backgrounds[1]"},
        BadFile{"WrongType", std::string(R"({"backgrounds": [{"id": "a", "bottom": "low"}]})"), "id \"a\""},
        BadFile{"DuplicateId", std::string(R"({"backgrounds": [{"id": "a"}, {"id": "b"}, {"id": "a"}]})"),
                "duplicate id \"a\""},
        // Numbers that do not fit an int, and ints that would make a rectangle of gigabytes.
        BadFile{"BottomPastInt", std::string(R"({"backgrounds": [{"id": "a", "bottom": 2147483648}]})"),
                "does not fit"},
        BadFile{"OffsetAsHugeFloat", std::string(R"({"backgrounds": [{"id": "a", "offsetDay": 2e34}]})"),
                "does not fit"},
        BadFile{"OffsetFraction", std::string(R"({"backgrounds": [{"id": "a", "offsetNight": 0.5}]})"),
                "does not fit"},
        BadFile{"BottomFarBelow", std::string(R"({"backgrounds": [{"id": "a", "bottom": -3000000}]})"),
                "\"bottom\" must be -1"},
        BadFile{"OffsetFarAway", std::string(R"({"backgrounds": [{"id": "a", "offsetDay": 900000}]})"),
                "offsets must lie"},
        BadFile{"NumberOverflowing", std::string("{\"backgrounds\": [\n{\"id\": \"a\", \"bottom\": 1e400}]}"),
                "line 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackgroundTest, BootAddsTheServiceBeforeTheContentAndABadFileEndsIt) {
  // The boot reads the save file: keep it away from the player's own folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("flagquiz-widgets-" + std::to_string(::getpid()));
  // The process id in the name keeps test runs at the same time out of each other's folder.
  std::filesystem::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder);
  TheGame::Instance().Init();
  // Components are listed in the order they were attached, so comparing indices compares the boot
  // order.
  const auto& components = TheGame::Instance().Owner().Components();
  // Compares addresses and gives -1 for a component that is not attached, a null pointer included.
  auto indexOf = [&](auto* component) {
    for (std::size_t i = 0; i < components.size(); ++i) {
      if (components[i].get() == component) return static_cast<int>(i);
    }
    return -1;
  };
  const int backgrounds = indexOf(TheGame::GetComponent<BackgroundData>());
  const int content = indexOf(TheGame::GetComponent<GameDataModel>());
  // Needed before the comparison, since a missing service would give -1 and pass as earlier.
  // Missing content fails the comparison itself, because -1 is not above a valid index.
  ASSERT_GE(backgrounds, 0);
  EXPECT_LT(backgrounds, content);
  EXPECT_NE(TheGame::GetComponent<BackgroundData>()->GetBackground("menu"), nullptr);

  engine::Runtime::Reset();
  // Init is to run a second time in this process; the static flag is cleared by hand so that it
  // does not count as already done.
  TheGame::Inited = false;
  engine::Resources::OverrideText(BackgroundData::FileName,
                                  std::string(R"({"backgrounds":[{"id":"a"},{"id":"a"}]})"));
  EXPECT_THROW(TheGame::Instance().Init(), ContentError);
  EXPECT_EQ(TheGame::GetComponent<GameDataModel>(), nullptr) << "the services after it are not attached";
  std::filesystem::remove_all(folder);
}

// One canvas height and the layout expected for it. With H as the height raised to at least 1600,
// the rows follow a few rules: the size is H - 920, and the offset is H - 1870 below 1920 and (H -
// 1920) / 2 from there on. For 1700 that gives 780 and -170, for 2340 it gives 1420 and 210.
struct HeightCase {
  // The height before the lower limit of 1600 applies, which is why the rows for 1200, 1440 and
  // 1600 expect the same layout.
  float canvasHeight;
  float offsetBackground;
  float backgroundSize;
  // In the rows this is 20 less than the distance from the top to the front picture's lower edge,
  // so the two pictures overlap: 930 against 950, 1190 against 1210.
  float backHeight;
  // 920 - H plus the offset: for 1700 this is -780 - 170 = -950, for 2340 it is -1420 + 210 =
  // -1210.
  float frontY;
  // Equal to the background size in these rows, because the front picture's own 560 is below it
  // and gets raised.
  float frontHeight;
};

class BackgroundHeightTest : public BackgroundTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(BackgroundHeightTest, LaysTheLayersOutForTheCanvasHeight) {
  const HeightCase& c = GetParam();
  Service();
  View v = MakeView(c.canvasHeight);
  v.background->SetIdBackground("plain");

  EXPECT_FLOAT_EQ(v.background->OffsetBackground(), c.offsetBackground);
  EXPECT_FLOAT_EQ(v.background->BackgroundSize(), c.backgroundSize);
  // Canvases lower than 1600 are laid out as if they were 1600 high.
  EXPECT_FLOAT_EQ(v.background->CanvasSize().y, std::max(c.canvasHeight, 1600.0f));
  EXPECT_EQ(v.back->Transform().LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(v.back->Transform().Size(), (Vector2{1080, c.backHeight}));
  EXPECT_FLOAT_EQ(v.front->Transform().LocalPosition().y, c.frontY);
  EXPECT_EQ(v.front->Transform().Size(), (Vector2{1080, c.frontHeight}));
  // Both pictures are drawn at heights other than their own, so they must be sliced.
  EXPECT_EQ(v.back->Type, engine::ImageType::Sliced);
  EXPECT_EQ(v.front->Type, engine::ImageType::Sliced);
  EXPECT_EQ(v.back->Sprite->Name(), "Sprites/Background/back_game_day");
  EXPECT_EQ(v.front->Sprite->Name(), "Sprites/Background/front_plain_day");
  EXPECT_EQ(v.color->Color, engine::Color::White());
}

// The worked values (offset of the bottom position 920, no band, offset 0, dynamic position), and around
// them.
INSTANTIATE_TEST_SUITE_P(Heights, BackgroundHeightTest,
                         ::testing::Values(HeightCase{1200, -270, 680, 930, -950, 680},
                                           HeightCase{1440, -270, 680, 930, -950, 680},
                                           HeightCase{1600, -270, 680, 930, -950, 680},
                                           HeightCase{1700, -170, 780, 930, -950, 780},
                                           HeightCase{1919, 49, 999, 930, -950, 999},
                                           HeightCase{1920, 0, 1000, 980, -1000, 1000},
                                           HeightCase{1921, 0.5f, 1001, 980.5f, -1000.5f, 1001},
                                           HeightCase{2340, 210, 1420, 1190, -1210, 1420}));

TEST_F(BackgroundTest, OffsetsOfTheRecordMoveBothPicturesByTheme) {
  Service();
  // At 1920 the shift for the canvas height is 0, so the numbers below contain nothing but the
  // record's own offset.
  View v = MakeView(1920);
  v.background->SetIdBackground("shifted");
  EXPECT_EQ(v.back->Transform().LocalPosition().y, 30);
  EXPECT_EQ(v.front->Transform().LocalPosition().y, -1000 + 30);
  v.background->SwitchDayOrNight(false);
  // The night offset replaces the day one and does not add to it: -40, not 30 - 40 = -10.
  EXPECT_EQ(v.back->Transform().LocalPosition().y, -40);
  EXPECT_EQ(v.front->Transform().LocalPosition().y, -1000 - 40);
}

TEST_F(BackgroundTest, UnlimitedFrontKeeps5000UnlessABandRestoresItsOwnSize) {
  Service();
  View v = MakeView(1700);
  v.background->SetIdBackground("unlimited");
  EXPECT_EQ(v.front->Transform().Size(), (Vector2{1080, 5000}));

  v.background->SetIdBackground("band");
  const Vector2 view = v.background->Transform().Size();
  // The expectations below are worked out from these numbers, so a wrong view size must stop the
  // test here.
  ASSERT_EQ(view, (Vector2{1080, 1700}));
  EXPECT_EQ(v.back->Transform().LocalPosition(), (Vector3{0, 0, 0}));
  // The back picture ends where the band of 300 begins, 1400 below the top.
  EXPECT_EQ(v.back->Transform().Size(), (Vector2{1080, 1700 - 300}));
  EXPECT_EQ(v.front->Transform().Size(), (Vector2{1080, 560})) << "the picture's own size";
  // The lower edge stands on top of the band at -1400. The shift of -170 that this canvas height
  // gives elsewhere is not added.
  EXPECT_EQ(v.front->Transform().LocalPosition(), (Vector3{0, 300 - 1700, 0}));
}

TEST_F(BackgroundTest, HiddenFrontStillTakesTheMinimumHeightAndTheShift) {
  Service();
  View v = MakeView(1700);
  // Known starting values, so that the results show what is changed on a layer without a picture.
  v.front->Transform().SetSize(1080, 100);
  v.front->Transform().SetLocalPosition(Vector3{0, -500, 0});
  v.background->SetIdBackground("noFront");
  EXPECT_FALSE(v.front->Owner().ActiveSelf()) << "an empty name hides its layer";
  EXPECT_TRUE(v.back->Owner().ActiveSelf());
  // The height of 100 is raised to the minimum for this canvas, 1700 - 920 = 780.
  EXPECT_EQ(v.front->Transform().Size(), (Vector2{1080, 780}));
  // The shift is added to the position the layer already had: -500 - 170 = -670.
  EXPECT_EQ(v.front->Transform().LocalPosition().y, -500 - 170);

  v.background->SetIdBackground("static");
  EXPECT_TRUE(v.front->Owner().ActiveSelf());
  // The same canvas with the shift would give -950; here the lower edge stays at -780.
  EXPECT_EQ(v.front->Transform().LocalPosition().y, 920 - 1700) << "no shift without dynamic position";
}

TEST_F(BackgroundTest, ThemeWatcherReloadsTheNightPictures) {
  Service();
  // Created before the view, so that the watcher has a theme to follow from its first frame.
  DaySwitcher& switcher = DaySwitcher::Create();
  View v = MakeView(1920, true, "plain");
  ASSERT_NE(v.background->Record(), nullptr) << "a scene-configured id is shown before the first frame";
  EXPECT_TRUE(v.background->IsDay());
  EXPECT_EQ(v.back->Sprite->Name(), "Sprites/Background/back_game_day");

  // Only the switcher's flag changes; one frame is enough for the watcher to notice and pass it on
  // to the background.
  switcher.IsDay = false;
  Frames(1);
  EXPECT_FALSE(v.background->IsDay());
  EXPECT_EQ(v.color->Color, engine::Color::Black());
  EXPECT_EQ(v.back->Sprite->Name(), "Sprites/Background/back_game_night");
  EXPECT_EQ(v.front->Sprite->Name(), "Sprites/Background/front_plain_night");
  EXPECT_EQ(v.back->Transform().Size(), (Vector2{1080, 980}));
}

TEST_F(BackgroundTest, UnknownIdKeepsTheLayersAndStopsReLayingOutUntilAKnownOne) {
  Service();
  View v = MakeView(1920);
  v.background->SetIdBackground("plain");
  // Clears what the setup logged, so the counts below belong to the unknown id alone.
  engine::Log::Clear();

  v.background->SetIdBackground("nowhere");
  // The id is stored even though no record was found for it, so IdBackground and Record can
  // disagree.
  EXPECT_EQ(v.background->IdBackground, "nowhere");
  EXPECT_EQ(v.background->Record(), nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "setbackground := nowhere"), 1);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(v.back->Sprite->Name(), "Sprites/Background/back_game_day") << "the layers keep what they show";

  v.background->SwitchDayOrNight(false);
  EXPECT_EQ(v.back->Sprite->Name(), "Sprites/Background/back_game_day") << "only the theme flag changes";
  EXPECT_EQ(v.color->Color, engine::Color::White());

  v.background->SetIdBackground("plain");
  // The switch to night had no visible effect while there was no record, but it was remembered and
  // applies to the next known id.
  EXPECT_EQ(v.back->Sprite->Name(), "Sprites/Background/back_game_night") << "laid out in the stored theme";
}

TEST_F(BackgroundTest, MissingSpriteLeavesTheLayerShownWithoutAPicture) {
  Service();
  View v = MakeView(1920);
  // A valid background comes first, so the null sprite below shows that the old picture was taken
  // away and not that none was ever set.
  v.background->SetIdBackground("plain");
  engine::Log::Clear();
  v.background->SetIdBackground("missingSprite");
  // A name that cannot be loaded differs from an empty one, which would hide the layer.
  EXPECT_TRUE(v.back->Owner().ActiveSelf());
  EXPECT_EQ(v.back->Sprite, nullptr);
  EXPECT_EQ(v.back->Transform().Size(), (Vector2{1080, 980})) << "sized as the rules say all the same";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(engine::Log::Contains("no_such_picture"));
}

TEST_F(BackgroundTest, WithoutTheServiceEveryIdIsUnknown) {
  View v = MakeView(1920);
  // This id exists in the packed file, so the error can only come from the absent service.
  v.background->SetIdBackground("menu");
  EXPECT_EQ(v.background->Record(), nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Background not Found! id := menu"), 1);
}

TEST_F(BackgroundTest, EntryPointBecomesPersistentAndShowsIdsOnItsView) {
  Service();
  View v = MakeView(1920);
  // No entry point exists yet; the call must log an error and return without touching the view.
  BackgroundConstruct::SetBackground("plain");
  EXPECT_EQ(v.background->Record(), nullptr) << "before the entry point's first frame nothing changes";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);

  // The entry point is built under the view's canvas, so when it becomes persistent the whole
  // canvas goes with it.
  Build("Construct", v.canvas,
        [&](engine::SceneObject& o) { o.AddComponent<BackgroundConstruct>()->NewBackground = v.background; });
  Frames(1);
  ASSERT_NE(BackgroundConstruct::Instance(), nullptr);
  EXPECT_EQ(v.canvas->OwnerScene(), &engine::SceneManager::Persistent()) << "the view moves along";

  // The same call as before now reaches the view, through the instance registered in the frame
  // above.
  BackgroundConstruct::SetBackground("plain");
  ASSERT_NE(v.background->Record(), nullptr);
  EXPECT_EQ(v.background->Record()->id, "plain");
}

}  // namespace
