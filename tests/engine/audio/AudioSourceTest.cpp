// The audio source over SDL_mixer: clips by resource path, the silent mode of a machine with no sound card,
// and overlapping one-shots on SDL's dummy device (which consumes samples in real time, so long clips are
// still playing when the test looks).
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "TempDir.h"
#include "TestSupport.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace {

using engine::AudioBackend;
using engine::AudioSource;
using engine::Log;
using engine::LogLevel;

// Drives the audio code through its static state: one AudioBackend device, one clip cache and one
// set of play counters, shared by the whole process. The fixture therefore closes the device and
// empties the cache around each test. A test opens a missing driver, opens SDL's dummy one, or
// leaves the device closed, then loads clips by path and plays them through an AudioSource.
// Results are read back from the counters, the log and the number of busy channels. Volume
// arithmetic needs no device, while channel counts need the dummy one.
class AudioTest : public RuntimeTest {
 protected:
  // Counters are reset here and not in TearDown, so exact PlayedCount checks start from zero
  // whatever the test before left behind.
  void SetUp() override {
    RuntimeTest::SetUp();
    AudioBackend::Close();
    AudioSource::ClearCache();
    AudioSource::ResetCounters();
  }
  void TearDown() override {
    AudioBackend::Close();
    AudioSource::ClearCache();
    RuntimeTest::TearDown();
  }
  // A driver name SDL does not have: the device cannot open, as on a machine without a sound card.
  static void OpenWithoutDevice() { ASSERT_FALSE(AudioBackend::Open("no-such-audio-driver")); }
};

TEST_F(AudioTest, WithoutADeviceOneWarningAndSilentPlaysAreCounted) {
  OpenWithoutDevice();
  EXPECT_FALSE(AudioBackend::IsOpen());
  EXPECT_FALSE(AudioSource::DeviceAvailable());
  // Fatal on purpose: the later check that silent plays log nothing compares against this same
  // count of one.
  ASSERT_EQ(Log::Count(LogLevel::Warning), 1);
  EXPECT_TRUE(Log::Contains("No audio device: the game runs silently"));

  auto clip = AudioSource::LoadClip("sounds/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Path(), "sounds/click");
  EXPECT_EQ(clip->Chunk(), nullptr);  // nothing is decoded without a device

  AudioSource source;
  source.PlayOneShot(clip);
  // A scale unlike the first play's shows that LastVolume follows the latest play. 0.5 comes out
  // only if an untouched source has Volume 1.
  source.PlayOneShot(clip, 0.5f);
  EXPECT_EQ(AudioSource::PlayedCount(), 2);
  EXPECT_FLOAT_EQ(AudioSource::LastVolume(), 0.5f);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1) << "playing silently must not add lines";
  // PlayedCount counts accepted plays, not audible ones, so it reaches 2 while no channel is busy.
  EXPECT_EQ(AudioBackend::PlayingChannels(), 0);
}

TEST_F(AudioTest, NullClipsAndMutedSourcesStartNothing) {
  OpenWithoutDevice();
  AudioSource source;
  source.PlayOneShot(nullptr);
  source.Mute = true;
  // A path that loads, so that Mute and not a null clip is what stops this play.
  source.PlayOneShot(AudioSource::LoadClip("sounds/click"));
  EXPECT_EQ(AudioSource::PlayedCount(), 0);
}

TEST_F(AudioTest, VolumeIsSourceVolumeTimesScaleClamped) {
  OpenWithoutDevice();
  struct Case {
    float volume, scale, expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The product is held to 0..1: 0.5 x 0.5 gives 0.25, 2 x 1 gives 1, 1 x -1 gives 0 and 1 x
  // infinity gives 1. NaN must end as silence; it compares false with everything, so a clamp made
  // of plain comparisons could let it through.
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.25f}, {0.8f, 1.0f, 0.8f}, {0.0f, 1.0f, 0.0f},
      {2.0f, 1.0f, 1.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, inf, 1.0f},  {1.0f, std::nanf(""), 0.0f},
  };
  auto clip = AudioSource::LoadClip("sounds/click");
  ASSERT_NE(clip, nullptr);
  int expectedCount = 0;
  for (const Case& c : cases) {
    AudioSource source;
    source.Volume = c.volume;
    source.PlayOneShot(clip, c.scale);
    // Plays that come out at volume 0 count too, unlike those of a muted source.
    ++expectedCount;
    EXPECT_FLOAT_EQ(AudioSource::LastVolume(), c.expected) << c.volume << " x " << c.scale;
  }
  EXPECT_EQ(AudioSource::PlayedCount(), expectedCount);
}

TEST_F(AudioTest, ClipsAreCachedByPath) {
  auto a = AudioSource::LoadClip("sounds/click");
  auto b = AudioSource::LoadClip("sounds/click");
  auto c = AudioSource::LoadClip("sounds/win");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(c, nullptr);
  // Compares pointers: the second load must hand back the same object, not an equal copy.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a->File().extension(), ".wav");
}

TEST_F(AudioTest, MissingClipGivesNullAndAnErrorNamingIt) {
  // In turn: no such file, an extension where the path must have none, a path climbing out of the
  // resource root, and an empty path. The log is cleared each time so that each path must give
  // exactly one error of its own.
  for (const char* path : {"sounds/no_such_sound", "sounds/click.wav", "../resources/sounds/click", ""}) {
    Log::Clear();
    EXPECT_EQ(AudioSource::LoadClip(path), nullptr) << path;
    EXPECT_EQ(Log::Count(LogLevel::Error), 1) << path;
    EXPECT_TRUE(Log::Contains(std::string("Audio clip not found: ") + path)) << path;
  }
}

TEST_F(AudioTest, OggIsTriedAfterWav) {
  const TempDir dir("audio-ogg");
  std::filesystem::create_directories(dir / "sounds");
  // Wave data under an .ogg name is enough here: no device is open, so nothing is decoded and only
  // the search by extension is tested.
  std::filesystem::copy_file(std::filesystem::path(FLAGQUIZ_SOURCE_RESOURCES) / "sounds/click.wav",
                             dir / "sounds/only.ogg", std::filesystem::copy_options::overwrite_existing);
  engine::Resources::SetRoot(dir.Path());
  auto clip = AudioSource::LoadClip("sounds/only");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->File().filename(), "only.ogg");
}

TEST_F(AudioTest, DummyDeviceOpensAndPlaysOverlappingOneShots) {
  ASSERT_TRUE(AudioBackend::Open("dummy"));
  EXPECT_TRUE(AudioSource::DeviceAvailable());
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
  // The win sound lasts more than a second, so every play is still going when counted.
  auto clip = AudioSource::LoadClip("sounds/win");
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(clip->Chunk(), nullptr);
  AudioSource source;
  source.PlayOneShot(clip);
  source.PlayOneShot(clip);
  source.PlayOneShot(clip, 0.3f);
  // The same clip takes a channel for each play instead of restarting the one already sounding.
  EXPECT_EQ(AudioBackend::PlayingChannels(), 3);
  EXPECT_EQ(AudioSource::PlayedCount(), 3);
}

TEST_F(AudioTest, MorePlaysThanChannelsReplaceTheOldest) {
  ASSERT_TRUE(AudioBackend::Open("dummy"));
  auto clip = AudioSource::LoadClip("sounds/win");
  ASSERT_NE(clip, nullptr);
  AudioSource source;
  // Four plays more than the 16 channels. Each of those must take over a busy channel, so 16 stay
  // busy, all 20 count and no warning is logged.
  for (int i = 0; i < 20; ++i) source.PlayOneShot(clip);
  EXPECT_EQ(AudioBackend::PlayingChannels(), 16);
  EXPECT_EQ(AudioSource::PlayedCount(), 20);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(AudioTest, ClipLoadedSilentlyPlaysOnceADeviceOpensAndSurvivesReopening) {
  OpenWithoutDevice();
  auto clip = AudioSource::LoadClip("sounds/win");
  ASSERT_NE(clip, nullptr);
  // The failed opening must not stick: a later Open can still succeed, and the clip loaded without
  // samples gets them when played.
  ASSERT_TRUE(AudioBackend::Open("dummy"));
  AudioSource source;
  source.PlayOneShot(clip);
  EXPECT_EQ(AudioBackend::PlayingChannels(), 1);

  AudioBackend::Close();
  // Closing drops the samples but leaves the clip usable, so holders need not load it again after
  // a reopening.
  EXPECT_EQ(clip->Chunk(), nullptr);
  ASSERT_TRUE(AudioBackend::Open("dummy"));
  source.PlayOneShot(clip);
  // One and not two, as the play from before the close ended with its device.
  EXPECT_EQ(AudioBackend::PlayingChannels(), 1);
}

TEST_F(AudioTest, AnOpeningOffTheFrameIsWaitedForByOpenAndClose) {
  // The boot loads its clips before the device opens; they sound once it is open.
  auto clip = AudioSource::LoadClip("sounds/win");
  ASSERT_NE(clip, nullptr);
  AudioBackend::OpenSoon("dummy");
  AudioBackend::OpenSoon("dummy");  // already opening: nothing more
  // Open has to join the opening already started and report its result, rather than start a second
  // one or return early.
  ASSERT_TRUE(AudioBackend::Open("dummy"));
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
  AudioSource source;
  source.PlayOneShot(clip);
  EXPECT_EQ(AudioBackend::PlayingChannels(), 1);
  AudioBackend::OpenSoon("dummy");  // open: nothing more
  EXPECT_EQ(AudioBackend::PlayingChannels(), 1);

  // Closing while an opening is under way waits for it, and no device is left open behind it.
  AudioBackend::Close();
  AudioBackend::OpenSoon("no-such-audio-driver");
  AudioBackend::Close();
  EXPECT_FALSE(AudioBackend::IsOpen());
  // Read only after Close has waited, so the warning from the failed opening is already logged. No
  // warning had been logged before this opening.
  EXPECT_TRUE(Log::Contains("No audio device: the game runs silently"));
  AudioBackend::OpenSoon("dummy");
  AudioBackend::Close();
  EXPECT_FALSE(AudioBackend::IsOpen()) << "the opening ended before the close, which closed it";
}

TEST_F(AudioTest, WithADeviceAClipHoldsItsSamplesFromItsFirstPlayOnly) {
  ASSERT_TRUE(AudioBackend::Open("dummy"));
  auto clip = AudioSource::LoadClip("sounds/win");
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->Decoded()) << "checked when loaded, not kept";
  AudioSource source;
  source.PlayOneShot(clip);
  EXPECT_TRUE(clip->Decoded());
  EXPECT_EQ(AudioBackend::PlayingChannels(), 1);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(AudioTest, UndecodableFileWithADeviceGivesNullAndAnError) {
  const TempDir dir("audio-bad");
  std::filesystem::create_directories(dir / "sounds");
  std::ofstream(dir / "sounds/broken.wav") << "this is not a wave file";
  engine::Resources::SetRoot(dir.Path());
  // The device must be open before the load, since without one the bytes are never decoded and the
  // bad file would go unnoticed.
  ASSERT_TRUE(AudioBackend::Open("dummy"));
  EXPECT_EQ(AudioSource::LoadClip("sounds/broken"), nullptr);
  // The file exists, so the error must speak of decoding and not of a clip that was not found.
  EXPECT_TRUE(Log::Contains("Audio clip sounds/broken cannot be decoded"));
}

}  // namespace
