// Windows whose first frame would decode many pictures have them prepared during the window before: on the
// real main scene, run by the platform headless, the pictures a window's opening uploads are counted, after
// the window before has had its still frames (the pictures are ready) and, where it tells, right after it
// showed (they are not yet).
#include <gtest/gtest.h>

#include <string>

#include "MainSceneTestSupport.h"
#include "engine/platform/Platform.h"

namespace {

using engine::Platform;

class PreparedWindowsTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    engine::PlatformOptions options;
    options.headless = true;
    options.audio = false;
    std::string error;
    ASSERT_TRUE(Platform::Init(options, error)) << error;
  }
  void TearDown() override {
    Platform::Shutdown();
    MainSceneTest::TearDown();
  }
  static int Uploads() { return Platform::LastFrameStats().textureUploads; }
  // `n` whole frames through the platform: update, drawing, and the pictures asked to be prepared.
  static void Run(int n) {
    for (int i = 0; i < n; ++i) {
      Platform::PumpEvents();
      Platform::Frame(1.0f / 60);
    }
  }
  // The pictures uploaded from a tap on `name` until `shown` has been on screen for a few frames.
  static int UploadsOpening(const std::string& name, const std::string& shown) {
    const int before = Uploads();
    engine::SceneObject* object = app::FindShownObject(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return -1;
    const engine::Vector2 centre = engine::ReferenceRectOf(*object).Center();
    engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
    Run(1);
    engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
    for (int i = 0; i < 120 && !Shown(shown); ++i) Run(1);
    EXPECT_TRUE(Shown(shown)) << shown;
    Run(4);
    return Uploads() - before;
  }
};

// The settings show thirteen flags, each a rectangle of one of the atlas files: asked for from the main
// window's still frames, none of them is uploaded by the opening. The apps window, not prepared, shows that
// an opening's uploads are counted.
TEST_F(PreparedWindowsTest, TheSettingsPicturesAreReadyAfterTheMainWindowsStillFrames) {
  Boot();
  Run(240);  // four seconds on the main window
  const int apps = UploadsOpening("AppButton", "AppTile1");
  EXPECT_GE(apps, 7) << "the apps window's icons and background, decoded by its opening";
  Tap("BackButton");
  Run(60);
  const int settings = UploadsOpening("SettingsButton", "Flag_en");
  EXPECT_LT(settings, 13) << "fewer pictures than the settings have flags";
}

TEST_F(PreparedWindowsTest, TheSettingsOpenedAtOnceUploadTheirFlags) {
  Boot();
  const int settings = UploadsOpening("SettingsButton", "Flag_en");
  EXPECT_GE(settings, 13) << "the flags and the background, decoded by the opening itself";
}

}  // namespace
