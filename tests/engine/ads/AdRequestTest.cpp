/*
 * Checks that an ad request built step by step keeps what it was given, both as one ordered list
 * of text settings and through typed getters. The tests cover a full request, an empty one, and a
 * builder that goes on being used after its first Build.
 */
#include "engine/ads/AdRequest.h"

#include <gtest/gtest.h>

namespace {

using engine::ads::AdDate;
using engine::ads::AdRequest;
using engine::ads::Gender;

TEST(AdRequestTest, KeepsEverySettingTypedAndInTheOrderGiven) {
  const AdRequest request = AdRequest::Builder()
                                .AddExtra("color_bg", "9B30FF")
                                .AddTestDevice(AdRequest::TestDeviceSimulator)
                                .SetBirthday({2000, 1, 1})
                                .AddKeyword("game")
                                .TagForChildDirectedTreatment(false)
                                .SetGender(Gender::Male)
                                .Build();
  // Month and day are padded to two digits, so {2000, 1, 1} reads 2000-01-01.
  EXPECT_EQ(request.Settings(),
            (std::vector<std::string>{"extra:color_bg=9B30FF", "testDevice=SIMULATOR", "birthday=2000-01-01",
                                      "keyword=game", "childDirected=false", "gender=male"}));
  EXPECT_EQ(request.TestDevices(), std::vector<std::string>{"SIMULATOR"});
  EXPECT_EQ(request.Keywords(), std::vector<std::string>{"game"});
  EXPECT_EQ(request.GetGender(), Gender::Male);
  ASSERT_TRUE(request.Birthday().has_value());
  EXPECT_EQ(*request.Birthday(), (AdDate{2000, 1, 1}));
  // A tag set to false must stay distinct from one not set at all, so its presence is checked
  // before its value.
  ASSERT_TRUE(request.ChildDirectedTreatment().has_value());
  EXPECT_FALSE(*request.ChildDirectedTreatment());
  ASSERT_EQ(request.Extras().size(), 1u);
  EXPECT_EQ(request.Extras()[0].first, "color_bg");
  EXPECT_EQ(request.Extras()[0].second, "9B30FF");
}

TEST(AdRequestTest, AnEmptyRequestSetsNothing) {
  const AdRequest request = AdRequest::Builder().Build();
  EXPECT_TRUE(request.Settings().empty());
  EXPECT_EQ(request.GetGender(), Gender::Unknown);
  EXPECT_FALSE(request.Birthday().has_value());
  EXPECT_FALSE(request.ChildDirectedTreatment().has_value());
}

TEST(AdRequestTest, BuildingTwiceGivesTwoIndependentRequests) {
  AdRequest::Builder builder;
  builder.AddKeyword("game");
  const AdRequest first = builder.Build();
  // A keyword added after the first Build must not reach the request already built: first keeps
  // one keyword, second has two.
  builder.AddKeyword("quiz");
  const AdRequest second = builder.Build();
  EXPECT_EQ(first.Keywords().size(), 1u);
  EXPECT_EQ(second.Keywords(), (std::vector<std::string>{"game", "quiz"}));
}

}  // namespace
