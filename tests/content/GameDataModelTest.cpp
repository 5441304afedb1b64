/*
 * Checks the service that hands out the data lists by kind. Adding GameDataModel to TheGame loads
 * the flags file, so a test has to override the text before that call, and a bad file makes the
 * call itself throw. The static lookups then reach the added service: they answer for flags, throw
 * for a kind without a set, and give nothing at all while no service exists.
 */
#include "content/GameDataModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ContentTestSupport.h"

namespace {

// The ids 8, 4 and 36 are out of order, so file order can be told from sorted order. The last row
// has no line feed, because the rows appended to it bring their own.
const char* kFlags =
    "id,alpha2,region,en,fi,ru,de,fr,it,es,pl,pt,nb,da,id,ko,ja,zh\n"
    "8,AL,europe,Albania,a,b,c,d,e,f,g,h,i,j,k,l,m,n\n"
    "4,AF,asia,Afghanistan,a,b,c,d,e,f,g,h,i,j,k,l,m,n\n"
    "36,AU,oceania,Australia,a,b,c,d,e,f,g,h,i,j,k,l,m,n";

class GameDataModelTest : public ContentTest {};

TEST_F(GameDataModelTest, FlagsComeAsOneStoredListInFileOrder) {
  engine::Resources::OverrideText("db/flags_data", kFlags + FlagRowsForEveryRegion());
  Lang::Create();
  ASSERT_NE(TheGame::AddComponent<GameDataModel>(), nullptr);
  const GameDataList* first = GameDataModel::GetData(ETypeDataModel::Flags);
  ASSERT_NE(first, nullptr);
  // The same pointer twice: the list is stored once and not built again for each call.
  EXPECT_EQ(GameDataModel::GetData(ETypeDataModel::Flags), first);
  ASSERT_EQ(first->size(), 3u + 30u) << "three rows of the test's own and six for each region";
  EXPECT_EQ((*first)[0]->GetID(), 8);
  EXPECT_EQ((*first)[1]->GetID(), 4);
  EXPECT_EQ((*first)[2]->ETypeData(), ETypeRegion::Oceania);
  EXPECT_EQ(GameDataModel::GetNameSprite(ETypeDataModel::Flags), std::optional<std::string>(""));
}

// A kind without a set is an error of the caller and throws, unlike a missing service, which gives
// an empty answer.
TEST_F(GameDataModelTest, KindsWithoutASetFail) {
  engine::Resources::OverrideText("db/flags_data", kFlags + FlagRowsForEveryRegion());
  TheGame::AddComponent<GameDataModel>();
  for (ETypeDataModel kind : {ETypeDataModel::None, ETypeDataModel::Capitals, ETypeDataModel::States,
                              ETypeDataModel::Presidents, ETypeDataModel::Map}) {
    EXPECT_THROW((void)GameDataModel::GetData(kind), std::out_of_range) << static_cast<int>(kind);
    EXPECT_THROW((void)GameDataModel::GetNameSprite(kind), std::out_of_range) << static_cast<int>(kind);
  }
}

TEST_F(GameDataModelTest, WithoutTheServiceLookupsGiveNothing) {
  EXPECT_EQ(GameDataModel::GetData(ETypeDataModel::Flags), nullptr);
  EXPECT_EQ(GameDataModel::GetNameSprite(ETypeDataModel::Flags), std::nullopt);
  // Even a kind without a set gives null here instead of throwing, so the missing service is
  // noticed before the kind is looked up.
  EXPECT_EQ(GameDataModel::GetData(ETypeDataModel::Capitals), nullptr);
}

TEST_F(GameDataModelTest, MalformedFileEndsSetUpWithTheRowError) {
  // The added row has two fields where eighteen are needed, and the parser's error passes through
  // AddComponent to the caller.
  engine::Resources::OverrideText("db/flags_data", std::string(kFlags) + "\n9,XX");
  EXPECT_THROW(TheGame::AddComponent<GameDataModel>(), std::runtime_error);
}

}  // namespace
