// The star rows (built from a template, lit from the first star, themed) and the image holder.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestSupport.h"
#include "core/DaySwitcher.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "gui/widgets/UIAsyncImage.h"
#include "gui/widgets/UIStars.h"

namespace {

// Four different colours, so a star with the wrong theme or the wrong lit state cannot pass for
// the right one.
constexpr engine::Color UnlitDay{0.8f, 0.8f, 0.9f, 1};
constexpr engine::Color UnlitNight{0.2f, 0.3f, 0.4f, 1};
constexpr engine::Color LitDay{1, 0.8f, 0.2f, 1};
constexpr engine::Color LitNight{1, 0.9f, 0.4f, 1};

// A row with one hidden template star under it. The theme switcher is created first, since the
// stars take their colours from it, and it starts as day.
class StarsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    DaySwitcher::Create();
    row = Build("Stars", nullptr, [](engine::SceneObject&) {});
    templateStar = engine::SceneObject::Create("Star", row)->AddComponent<engine::Image>();
    templateStar->Sprite = engine::Resources::LoadSprite("Sprites/UI/star");
    // Differs from the picture's 64 x 64, so a clone that copied the template's rectangle would be
    // noticed.
    templateStar->Owner().Transform().SetSize(10, 10);
    // Hidden, as a scene may keep it, so the tests can see whether SetMaxStars shows it.
    templateStar->Owner().SetActive(false);
    stars = row->AddComponent<UIStars>();
    stars->_imageStar = templateStar;
    stars->_isHorizontal = true;
    stars->_dayColor = UnlitDay;
    stars->_nightColor = UnlitNight;
    stars->_colorStarActiveDay = LitDay;
    stars->_colorStarActiveNight = LitNight;
  }
  // Colours in star order, read afresh through the handles, so a rebuilt row is seen as it is now.
  std::vector<engine::Color> Colors() const {
    std::vector<engine::Color> out;
    for (const auto& s : stars->Stars()) out.push_back(s->Color);
    return out;
  }
  engine::SceneObject* row = nullptr;
  engine::Image* templateStar = nullptr;
  UIStars* stars = nullptr;
};

// Star i of n sits at ((n - 1) / 2 - i) * 74 along the row: for 3 stars 74, 0 and -74. Star 0, the
// first to be lit, therefore has the greatest x.
TEST_F(StarsTest, ThreeStarsInARowSitAt74And0AndMinus74AndTheFirstLightsFirst) {
  stars->SetMaxStars(3);
  ASSERT_EQ(stars->Stars().size(), 3u);
  EXPECT_EQ(stars->Stars()[0].Get(), templateStar) << "the template is star 0";
  EXPECT_TRUE(templateStar->Owner().ActiveSelf()) << "the template is shown";
  EXPECT_EQ(row->ChildCount(), 3u) << "clones go under the template's parent";
  const float expected[] = {74, 0, -74};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(stars->Stars()[i]->Transform().LocalPosition(), (engine::Vector3{expected[i], 0, 0})) << i;
  }
  EXPECT_EQ(stars->Stars()[1]->Transform().Size(), (engine::Vector2{64, 64}))
      << "clones take the picture's size";
  EXPECT_EQ(Colors(), (std::vector<engine::Color>{UnlitDay, UnlitDay, UnlitDay}));

  stars->SetActiveStars(1);
  EXPECT_EQ(Colors(), (std::vector<engine::Color>{LitDay, UnlitDay, UnlitDay}));
}

// The same formula on y with a step of 50: star 0 of 4 is at 1.5 * 50 = 75, the highest.
TEST_F(StarsTest, ColumnRunsFromTheTopAndSpacingIsConfigured) {
  stars->_isHorizontal = false;
  stars->_lengthSeparatedSpace = 50;
  stars->SetMaxStars(4);
  const float expected[] = {75, 25, -25, -75};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(stars->Stars()[i]->Transform().LocalPosition(), (engine::Vector3{0, expected[i], 0})) << i;
  }
}

// The limit applies when colouring, not to the stored number: ActiveStars gives back 5 or -1 just
// as it was set.
TEST_F(StarsTest, LitCountIsClampedByTheStarsThere) {
  stars->SetMaxStars(3);
  const struct {
    int count;
    std::vector<engine::Color> colors;
  } cases[] = {
      {5, {LitDay, LitDay, LitDay}},
      {2, {LitDay, LitDay, UnlitDay}},
      {0, {UnlitDay, UnlitDay, UnlitDay}},
      {-1, {UnlitDay, UnlitDay, UnlitDay}},
  };
  for (const auto& c : cases) {
    stars->SetActiveStars(c.count);
    EXPECT_EQ(Colors(), c.colors) << c.count;
    EXPECT_EQ(stars->ActiveStars(), c.count);
  }
}

// Asking for the count already there returns early and keeps the objects and their colours. A
// different count clears the clones and builds again with no star lit.
TEST_F(StarsTest, SameCountChangesNothingAndAnotherCountRebuildsUnlit) {
  stars->SetMaxStars(3);
  stars->SetActiveStars(2);
  engine::Image* second = stars->Stars()[1].Get();
  stars->SetMaxStars(3);
  EXPECT_EQ(stars->Stars()[1].Get(), second);
  EXPECT_EQ(Colors(), (std::vector<engine::Color>{LitDay, LitDay, UnlitDay})) << "lit stars included";

  stars->SetMaxStars(2);
  EXPECT_EQ(row->ChildCount(), 2u) << "old clones are destroyed at once";
  EXPECT_EQ(Colors(), (std::vector<engine::Color>{UnlitDay, UnlitDay}));
  // Two stars lie half a step to each side: 74 / 2 = 37.
  EXPECT_EQ(stars->Stars()[0]->Transform().LocalPosition().x, 37);
}

// Zero has two outcomes. On a fresh row nothing is built and the template stays hidden; after 3
// stars the row is rebuilt and ends as the template alone, unlit and at the centre.
TEST_F(StarsTest, ZeroStarsKeepsTheSceneTemplateThenMakesOneUnlitStar) {
  stars->SetMaxStars(0);
  EXPECT_TRUE(stars->Stars().empty());
  EXPECT_FALSE(templateStar->Owner().ActiveSelf()) << "left as the scene has it";

  stars->SetMaxStars(3);
  stars->SetActiveStars(3);
  stars->SetMaxStars(0);
  ASSERT_EQ(stars->Stars().size(), 1u);
  EXPECT_EQ(row->ChildCount(), 1u);
  EXPECT_EQ(Colors(), std::vector<engine::Color>{UnlitDay});
  EXPECT_EQ(templateStar->Transform().LocalPosition(), (engine::Vector3{0, 0, 0}));
}

// A row whose template was pointed at one of its own stars loses that star to the rebuild's Clear: it must
// build nothing from it rather than use the destroyed star. Inside a frame, as taps run, so that the
// destroyed star's memory is still there and only the handle can tell.
TEST_F(StarsTest, ATemplateDestroyedByTheRebuildBuildsNothingAndALiveOneBuildsAgain) {
  stars->SetMaxStars(3);
  // Star 2 is a clone, so the coming rebuild destroys it before it would be copied.
  stars->_imageStar = stars->Stars()[2];
  engine::Runtime::BeginFrame(1.0f / 60);
  stars->SetMaxStars(2);
  EXPECT_TRUE(stars->Stars().empty());
  engine::Runtime::EndFrame();
  EXPECT_EQ(row->ChildCount(), 1u) << "only the scene's template is left";

  stars->_imageStar = templateStar;
  // The same count as the failed attempt must build this time, so a rebuild that produced nothing
  // must not be remembered as done.
  stars->SetMaxStars(2);
  stars->SetActiveStars(1);
  EXPECT_EQ(Colors(), (std::vector<engine::Color>{LitDay, UnlitDay}));
}

// Clear destroys the clones and empties the list but does not reset the template, which stays
// shown and keeps the lit colour it had as star 0. Turning stars unlit belongs to the rebuild.
TEST_F(StarsTest, ClearKeepsTheTemplateAsItIs) {
  stars->SetMaxStars(3);
  stars->SetActiveStars(1);
  stars->Clear();
  EXPECT_TRUE(stars->Stars().empty());
  EXPECT_EQ(row->ChildCount(), 1u);
  EXPECT_TRUE(templateStar->Owner().ActiveSelf());
  EXPECT_EQ(templateStar->Color, LitDay);
}

// The theme comes from DaySwitcher, so passing true while the switcher says night still gives
// night colours. The lit count survives the change, and a later rebuild starts with the night
// colours too.
TEST_F(StarsTest, ThemeChangeReadsTheSwitcher) {
  stars->SetMaxStars(3);
  stars->SetActiveStars(1);
  DaySwitcher::Instance()->IsDay = false;
  stars->SwitchDayOrNight(true);  // the argument is not what counts
  EXPECT_EQ(Colors(), (std::vector<engine::Color>{LitNight, UnlitNight, UnlitNight}));
  stars->SetMaxStars(2);
  EXPECT_EQ(Colors(), (std::vector<engine::Color>{UnlitNight, UnlitNight}));
}

// Instantiate has to redirect both the star list and the template handle to the copied children.
// If either still pointed at the source row, lighting the copy would colour the original.
TEST_F(StarsTest, ClonedRowKeepsItsStarsApartFromTheOriginal) {
  stars->SetMaxStars(2);
  engine::SceneObject* copy = engine::SceneObject::Instantiate(*row);
  auto* copied = copy->GetComponent<UIStars>();
  ASSERT_EQ(copied->Stars().size(), 2u);
  EXPECT_EQ(&copied->Stars()[0]->Owner(), copy->Child(0)) << "references point into the copy";
  EXPECT_EQ(&copied->_imageStar->Owner(), copy->Child(0));
  copied->SetActiveStars(2);
  EXPECT_EQ(Colors(), (std::vector<engine::Color>{UnlitDay, UnlitDay})) << "the original is untouched";
}

// With `_image` unset the holder finds the Image on its own object; once `_image` is set, Setup
// writes there instead. A null picture is passed on and clears the image.
TEST_F(WidgetTest, AsyncImageShowsTheGivenPictureOnItsOwnImage) {
  engine::Image* image = nullptr;
  UIAsyncImage* holder = nullptr;
  Build("Flag", nullptr, [&](engine::SceneObject& o) {
    image = o.AddComponent<engine::Image>();
    holder = o.AddComponent<UIAsyncImage>();
  });
  auto star = engine::Resources::LoadSprite("Sprites/UI/star");
  // Without a real sprite the comparisons with null further down would prove nothing.
  ASSERT_NE(star, nullptr);
  holder->Setup(star);  // before its first frame: it finds the image itself
  EXPECT_EQ(image->Sprite, star);
  holder->Setup(nullptr);
  EXPECT_EQ(image->Sprite, nullptr);

  engine::SceneObject* other = engine::SceneObject::Create("Other");
  auto* otherImage = other->AddComponent<engine::Image>();
  holder->_image = otherImage;
  // Only the new target gets the picture; the object's own image keeps the null from the previous
  // call.
  holder->Setup(star);
  EXPECT_EQ(otherImage->Sprite, star);
  EXPECT_EQ(image->Sprite, nullptr);
}

}  // namespace
