/*
 * Checks Helper's static functions against fixed inputs and results. The first tests are plain
 * value checks on rounding, time text, comment stripping and a colour. The later ones use
 * HelperCloneTest, because they build scene objects or set the application's URL opener.
 */
#include "core/Helper.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

TEST(HelperTest, ToModRoundsUpToAMultipleOfTheAbsoluteValue) {
  struct Case {
    int p, q, expected;
  };
  // Exact multiples stay as they are and other values go up: 25 with 12 lies between 24 and 36, so
  // 36. With -3 the results match those for 3, so the divisor's sign has no effect.
  for (const Case c : {Case{7, 3, 9}, Case{13, 3, 15}, Case{12, 3, 12}, Case{0, 3, 0}, Case{13, -3, 15},
                       Case{12, -3, 12}, Case{1, 12, 12}, Case{25, 12, 36}}) {
    EXPECT_EQ(Helper::ToMod(c.p, c.q), c.expected) << c.p << " " << c.q;
  }
}

TEST(HelperTest, ConvertSecToDottedTime) {
  struct Case {
    int time;
    bool dotted;
    const char* expected;
  };
  // Seconds are padded only once there is a minute part: 5 gives "5", 65 gives "1:05". Minutes do
  // not roll over into hours, so 3600 is "60:00". Without the dotted flag a space separates the
  // parts: 609 is 10 * 60 + 9, hence "10 09".
  for (const Case c : {Case{0, true, "0"}, Case{5, true, "5"}, Case{59, true, "59"}, Case{60, true, "1:00"},
                       Case{65, true, "1:05"}, Case{600, true, "10:00"}, Case{3599, true, "59:59"},
                       Case{3600, true, "60:00"}, Case{609, false, "10 09"}}) {
    EXPECT_EQ(Helper::ConvertSecToDottedTime(c.time, c.dotted), c.expected) << c.time;
  }
}

TEST(HelperTest, CheckJsonDropsLineCommentsAndEndsEveryLine) {
  EXPECT_EQ(Helper::CheckJson("{}"), "{}\n");
  // The carriage return before a newline goes with the tail comment, while the lone one after "x"
  // stays and gets a newline behind it.
  EXPECT_EQ(Helper::CheckJson("// only a comment\n{\"a\": 1} // tail\r\n\"x\"\r"),
            "\n{\"a\": 1} \n\"x\"\r\n");
  EXPECT_EQ(Helper::CheckJson("\"http://x\""), "\"http:\n") << "no awareness of strings";
  EXPECT_EQ(Helper::CheckJson(""), "\n");
}

TEST(HelperTest, PressedOverlayIsTranslucentWhiteByDayAndNight) {
  for (bool day : {true, false}) EXPECT_EQ(Helper::GetColorShadow(day), (engine::Color{1, 1, 1, 0.3f}));
}

class HelperCloneTest : public RuntimeTest {};

struct Marker : engine::Cloneable<Marker> {};

TEST_F(HelperCloneTest, CloneGoesBesideTheModelAtItsPlacementAndCreateResetsIt) {
  auto* parent = engine::SceneObject::Create("parent");
  auto* model = engine::SceneObject::Create("star", parent);
  model->AddComponent<Marker>();
  model->Transform().SetLocalPosition(30, 40);
  model->Transform().LocalScale = {2, 2, 1};

  // Both calls pass a null parent: Clone then falls back to the model's own parent, Create leaves
  // the object without one.
  Marker* cloned = Helper::Clone<Marker>(*model, nullptr);
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->Owner().Parent(), parent);
  EXPECT_EQ(cloned->Owner().Transform().LocalPosition(), (engine::Vector3{30, 40, 0}));
  EXPECT_EQ(cloned->Owner().Transform().LocalScale, (engine::Vector3{2, 2, 1}));

  Marker* created = Helper::Create<Marker>(*model, nullptr);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Owner().Parent(), nullptr);
  EXPECT_EQ(created->Owner().Transform().LocalPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(created->Owner().Transform().LocalScale, (engine::Vector3{1, 1, 1}));

  // An object without the requested component yields null.
  auto* bare = engine::SceneObject::Create("bare");
  EXPECT_EQ(Helper::Clone<Marker>(*bare, nullptr), nullptr);
}

TEST_F(HelperCloneTest, GotoURLHandsTheAddressToThePlatformOpener) {
  std::string opened;
  engine::Application::SetUrlOpener([&](const std::string& url) { opened = url; });
  // The space and the semicolon must arrive unescaped and uncut.
  Helper::GotoURL("https://example.org/a b;rm -rf");
  EXPECT_EQ(opened, "https://example.org/a b;rm -rf");
}

}  // namespace
