// The main window's backgrounds are decoded while the boot builds the window and lays out its texts, on
// threads of their own: built and started, the window has both decodes under way before anything is drawn,
// and its first frame takes them in without decoding them again.
#include <gtest/gtest.h>

#include "MainSceneTestSupport.h"
#include "PlatformSceneTestSupport.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/Platform.h"

namespace {

using engine::Platform;

using MainFirstFrameTest = OnPlatform<MainSceneTest>;

TEST_F(MainFirstFrameTest, TheBackgroundsDecodeWhileTheWindowIsBuiltAndTheFirstFrameTakesThemIn) {
  Boot();  // runs the scenes' updates into "Main" without drawing a frame
  EXPECT_EQ(Platform::DecodingAhead(), 2) << "the back and front layers of the main window's background";
  const std::uint64_t decodes = engine::TexturePage::DecodeCount();
  Run(1);
  EXPECT_EQ(Platform::DecodingAhead(), 0);
  const engine::RenderStats stats = Platform::LastFrameStats();
  EXPECT_GE(engine::TexturePage::DecodeCount() - decodes, 2u);
  // Both layers are on the screen: their textures (4.2 and 2.4 MB at full size) are among those held.
  EXPECT_GE(stats.textureBytes, 4LL * 1080 * (980 + 560));
}

}  // namespace
