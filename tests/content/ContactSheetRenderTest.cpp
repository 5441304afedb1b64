// Renders every packaged flag with its name, in Japanese and in Polish, headless into contact sheets
// (test-output/contact/ under the build folder) to be looked at, and checks that every picture and every name
// really drew: a flag that is missing from the atlas or a name whose characters the fonts lack shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "TestOutput.h"
#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "engine/io/Resources.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"

namespace {

using engine::SceneObject;

// Six columns by eight rows make 48 cells a page, each 180 by 240 units. The float dividends keep
// the division from being cut to whole numbers if the counts change.
constexpr int Columns = 6;
constexpr int Rows = 8;
constexpr float CellWidth = 1080.0f / Columns;
constexpr float CellHeight = 1920.0f / Rows;

class ContactSheetRenderTest : public ContentTest {};

// The test lays the flags out page by page, first for Japanese and then for Polish. Checks inside
// a page use EXPECT, so one missing flag or name is reported by its id while the rest of the sheet
// is still drawn and saved.
TEST_F(ContactSheetRenderTest, EveryFlagAndNameDrawsInJapaneseAndPolish) {
  // The game has to be set up first, because the flags lookup gives null while no service holds
  // the data.
  TheGame::Instance().Init();
  const GameDataList* flags = GameDataModel::GetData(ETypeDataModel::Flags);
  ASSERT_NE(flags, nullptr);
  ASSERT_GT(flags->size(), 200u);
  auto atlas = engine::Resources::LoadAtlas("atlas/flags");
  ASSERT_NE(atlas, nullptr);

  engine::OffscreenTarget target(1080, 1920);
  ASSERT_TRUE(target.Ok());
  // Same size as the target, so the layout is made for the pixels that are drawn.
  engine::Screen::SetSize(1080, 1920);
  const auto dir = TestOutputDir("contact");

  struct Sheet {
    Language language;
    const char* tag;
  };
  for (const Sheet sheet : {Sheet{Language::Japanese, "ja"}, Sheet{Language::Polish, "pl"}}) {
    Lang::Instance()->SetCurLang(sheet.language);
    // Japanese moves its own CJK face forward. Polish prefers none and keeps the order it finds,
    // so its sheets run with the order the Japanese ones left.
    engine::FontCache::PreferHanFaceFor(sheet.language);
    const std::size_t perPage = Columns * Rows;
    // One turn for each page. With 250 flags, first would take 0, 48 and so on up to 240: six
    // pages, the last holding ten cells.
    for (std::size_t first = 0, page = 0; first < flags->size(); first += perPage, ++page) {
      SceneObject* canvas = SceneObject::Create("Canvas");
      canvas->AddComponent<engine::Canvas>();
      canvas->AddComponent<engine::CanvasScaler>();
      SceneObject* backdrop = SceneObject::Create("Backdrop", canvas);
      backdrop->Transform().Stretch();
      backdrop->AddComponent<engine::Image>()->Color = engine::Color::Hex(0xE8EEF6);
      std::vector<engine::Text*> names;
      for (std::size_t i = first; i < std::min(first + perPage, flags->size()); ++i) {
        const IGameDataParticleModel* flag = (*flags)[i];
        // Position inside the page, not in the whole list: the flag at first + 10 gets column 4
        // and row 1.
        const int col = static_cast<int>((i - first) % Columns);
        const int row = static_cast<int>((i - first) / Columns);
        SceneObject* cell = SceneObject::Create("Cell", canvas);
        // Anchors and pivot sit at the parent's top left corner with y growing upwards, so lower
        // rows need a negative y. Column 4, row 1 lands at (720, -240).
        cell->Transform().AnchorMin = cell->Transform().AnchorMax = {0, 1};
        cell->Transform().Pivot = {0, 1};
        cell->Transform().SetSize(CellWidth, CellHeight);
        cell->Transform().AnchoredPosition = {col * CellWidth, -row * CellHeight};
        SceneObject* picture = SceneObject::Create("Flag", cell);
        // The anchors are fractions of the cell and the zero SizeDelta adds nothing to them: the
        // picture is 151.2 by 127.2 units. It starts at 0.42 of the height, above the name, which
        // ends at 0.40.
        picture->Transform().AnchorMin = {0.08f, 0.42f};
        picture->Transform().AnchorMax = {0.92f, 0.95f};
        picture->Transform().SizeDelta = {0, 0};
        auto* image = picture->AddComponent<engine::Image>();
        // Sprites are named by the id padded to three digits: 4 becomes "004" and 250 stays "250".
        image->Sprite = atlas->GetSprite(fmt::format("{:03}", flag->GetID()));
        image->PreserveAspect = true;
        image->Color = engine::Color::White();
        EXPECT_NE(image->Sprite, nullptr) << flag->GetID();
        SceneObject* label = SceneObject::Create("Name", cell);
        label->Transform().AnchorMin = {0.03f, 0.02f};
        label->Transform().AnchorMax = {0.97f, 0.40f};
        label->Transform().SizeDelta = {0, 0};
        auto* text = label->AddComponent<engine::Text>();
        text->FontSize = 26;
        text->Wrap = true;
        text->BestFit = true;
        text->MinSize = 14;
        text->MaxSize = 26;
        text->Alignment = engine::TextAnchor::UpperCenter;
        text->Color = engine::Color::Hex(0x1D3557);
        text->SetText(flag->GetName());
        EXPECT_FALSE(text->GetText().empty()) << flag->GetID() << " in " << sheet.tag;
        names.push_back(text);
      }
      // The frame and the draw come before the sizes are read, since the check below is about what
      // was rendered and not about what was set.
      Frames(1);
      target.Draw();
      target.Flush();
      for (engine::Text* text : names) {
        EXPECT_GT(text->RenderedSize().x, 0) << text->GetText();
      }
      // Language tag and page number name the file, as in ja_0.png, so no page overwrites another.
      // A failed save stops the test.
      ASSERT_TRUE(target.SavePng((dir / fmt::format("{}_{}.png", sheet.tag, page)).string()));
      // The whole page goes at once with its canvas, so the next page does not draw over it.
      SceneObject::DestroyImmediate(canvas);
    }
  }
  // Catches errors logged anywhere in the run, even when every check on the pages passed.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

}  // namespace
