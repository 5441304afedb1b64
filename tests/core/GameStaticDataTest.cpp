#include "core/GameStaticData.h"

#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace {

std::shared_ptr<engine::SpriteAtlas> AtlasWith(std::initializer_list<const char*> names) {
  auto atlas = std::make_shared<engine::SpriteAtlas>();
  auto page = std::make_shared<engine::TexturePage>("memory");
  for (const char* name : names)
    atlas->Add(std::make_shared<engine::Sprite>(name, page, engine::RectInt{0, 0, 4, 3}));
  return atlas;
}

class GameStaticDataTest : public ContentTest {
 protected:
  GameStaticData* MakeCatalogue(std::shared_ptr<engine::SpriteAtlas> flags,
                                std::shared_ptr<engine::SpriteAtlas> maps = nullptr) {
    auto* catalogue = engine::SceneObject::Create("Catalogue")->AddComponent<GameStaticData>();
    catalogue->_spriteAtlas = std::move(flags);
    catalogue->_mapSpriteAtlas = std::move(maps);
    return catalogue;
  }
};

TEST_F(GameStaticDataTest, LookupsBeforeTheFirstFrameGiveNullSilently) {
  EXPECT_EQ(GameStaticData::GetSprite("007"), nullptr);
  MakeCatalogue(AtlasWith({"007"}));
  EXPECT_EQ(GameStaticData::Instance(), nullptr) << "published in its first frame";
  EXPECT_EQ(GameStaticData::GetSprite("007"), nullptr);
  EXPECT_EQ(GameStaticData::GetMap("007"), nullptr);
  EXPECT_EQ(engine::Log::Entries().size(), 0u);
}

TEST_F(GameStaticDataTest, MissingFlagLogsOneLineMissingMapNone) {
  GameStaticData* catalogue = MakeCatalogue(AtlasWith({"007", "123"}), AtlasWith({"m1"}));
  Frames(1);
  ASSERT_EQ(GameStaticData::Instance(), catalogue);
  ASSERT_NE(GameStaticData::GetSprite("007"), nullptr);
  EXPECT_EQ(GameStaticData::GetSprite("007")->Name(), "007");
  EXPECT_NE(GameStaticData::GetMap("m1"), nullptr);
  EXPECT_EQ(GameStaticData::GetMap("007"), nullptr);
  EXPECT_EQ(engine::Log::Entries().size(), 0u);

  EXPECT_EQ(GameStaticData::GetSprite("999"), nullptr);
  ASSERT_EQ(engine::Log::Entries().size(), 1u);
  EXPECT_EQ(engine::Log::Format(engine::Log::Entries()[0]),
            "[error] Sprite := 999 in sprite atlas not found!");
}

TEST_F(GameStaticDataTest, CatalogueOutlivesSceneChangesAndTheNewestWins) {
  engine::SceneManager::Register("Next", [](engine::Scene&) {});
  GameStaticData* first = MakeCatalogue(AtlasWith({"001"}));
  Frames(1);
  engine::SceneManager::Load("Next");
  Frames(1);
  EXPECT_EQ(GameStaticData::Instance(), first);
  EXPECT_NE(GameStaticData::GetSprite("001"), nullptr);

  GameStaticData* second = MakeCatalogue(AtlasWith({"002"}));
  Frames(1);
  EXPECT_EQ(GameStaticData::Instance(), second);
  EXPECT_FALSE(engine::Handle<GameStaticData>(first).IsDestroyed());
  EXPECT_EQ(GameStaticData::GetSprite("001"), nullptr);

  engine::SceneObject::DestroyImmediate(&second->Owner());
  EXPECT_EQ(GameStaticData::Instance(), nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(GameStaticData::GetSprite("002"), nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1) << "no catalogue: silent";
}

}  // namespace
