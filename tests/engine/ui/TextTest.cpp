/*
 * Checks how a text component turns its string and settings into a mesh: when it renders again,
 * where the quad lands, how lines break, how best fit picks a size, and what blank or malformed
 * input yields. Each test changes the label that the fixture builds, draws it, and then reads the
 * mesh or the figures the component kept from that draw. The preferred Han face is static state in
 * FontCache, outside the label, so the fixture sets it before and after each test.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A known starting face matters to the render-count test, where switching to Korean has to be
    // a real change.
    FontCache::SetHanPreference(HanFace::Japanese);
    SceneObject* canvas = MakeCanvas();
    object = MakeBox("Label", canvas, {540, 960}, {600, 200}, false);
    text = object->AddComponent<Text>();
    text->SetText("Hello");
  }
  void TearDown() override {
    // The preference would outlive the scene, so a test that picked another face would pass it on
    // to later tests.
    FontCache::SetHanPreference(HanFace::Japanese);
    UiTest::TearDown();
  }
  // What a renderer would do each frame.
  Mesh Draw(float pixelsPerUnit = 1) {
    // RenderedSize and RenderedFontSize describe the last layout, so the tests draw after a change
    // before reading them.
    Mesh mesh;
    text->PopulateMesh(mesh, DrawInfo{pixelsPerUnit});
    return mesh;
  }
  SceneObject* object = nullptr;
  Text* text = nullptr;
};

TEST_F(TextTest, RendersOnceUntilSomethingThatShowsChanges) {
  Draw();
  const auto first = text->RenderGeneration();
  Draw();
  EXPECT_EQ(text->RenderGeneration(), first);

  // The tint travels in the vertex colours, so the mesh changes while the rendered picture and its
  // generation stay.
  text->Color = Color::Hex(0x336699);  // only re-tints
  const Mesh tinted = Draw();
  EXPECT_EQ(text->RenderGeneration(), first);
  ASSERT_FALSE(tinted.vertices.empty());
  EXPECT_EQ(tinted.vertices[0].color, Color::Hex(0x336699));

  text->SetText("Hello");  // the same text
  Draw();
  EXPECT_EQ(text->RenderGeneration(), first);

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes pile up on one label, so each entry must differ from the state left by those
  // before it. The box, for example, goes from 600 wide to 500.
  const Change changes[] = {
      {"text", [&] { text->SetText("World"); }},
      {"font size", [&] { text->FontSize = 50; }},
      {"alignment", [&] { text->Alignment = TextAnchor::MiddleCenter; }},
      {"bold", [&] { text->Bold = true; }},
      {"box size",
       [&] {
         object->Transform().SizeDelta = {500, 200};
       }},
      {"wrap", [&] { text->Wrap = false; }},
      {"best fit", [&] { text->BestFit = true; }},
      {"Han face", [&] { FontCache::SetHanPreference(HanFace::Korean); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    // Read afresh for each entry, because the previous one already raised the count. The first
    // draw must add exactly one, and the second must add nothing.
    const auto before = text->RenderGeneration();
    c.apply();
    Draw();
    EXPECT_EQ(text->RenderGeneration(), before + 1);
    Draw();
    EXPECT_EQ(text->RenderGeneration(), before + 1);
  }
  // Drawn at another scale on screen: rendered again at the new pixel size.
  const auto before = text->RenderGeneration();
  Draw(0.5f);
  EXPECT_EQ(text->RenderGeneration(), before + 1);
}

TEST_F(TextTest, TheQuadIsPlacedByTheAlignment) {
  text->FontSize = 40;
  struct Case {
    TextAnchor anchor;
    int horizontal;  // -1 left edge, 0 centred, 1 right edge
    int vertical;    // 1 top edge, 0 centred, -1 bottom edge
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, -1, 1},  {TextAnchor::UpperCenter, 0, 1},  {TextAnchor::UpperRight, 1, 1},
      {TextAnchor::MiddleLeft, -1, 0}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::MiddleRight, 1, 0},
      {TextAnchor::LowerLeft, -1, -1}, {TextAnchor::LowerCenter, 0, -1}, {TextAnchor::LowerRight, 1, -1},
  };
  const Rect box = object->Transform().GetRect();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    text->Alignment = c.anchor;
    const Mesh mesh = Draw();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners, bottom-left and top-right, so these two give the
    // whole quad.
    const float left = mesh.vertices[0].position.x, right = mesh.vertices[2].position.x;
    const float bottom = mesh.vertices[0].position.y, top = mesh.vertices[2].position.y;
    // A quad as wide as the box would land in the same place for left, centre and right, and the
    // cases would prove nothing.
    EXPECT_LT(right - left, box.width);
    // In the 600 wide box, a quad 100 wide has its centre 50 from the left edge when left-aligned,
    // 300 when centred and 550 when right-aligned.
    const float w = right - left, h = top - bottom;
    // Where the quad's centre belongs: against an edge, or in the middle.
    const float wantX =
        c.horizontal < 0 ? box.x + w / 2 : (c.horizontal > 0 ? box.XMax() - w / 2 : box.Center().x);
    const float wantY =
        c.vertical > 0 ? box.YMax() - h / 2 : (c.vertical < 0 ? box.y + h / 2 : box.Center().y);
    EXPECT_NEAR((left + right) / 2, wantX, 1.0f);
    EXPECT_NEAR((top + bottom) / 2, wantY, 1.0f);
  }
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndBetweenCjkCharacters) {
  object->Transform().SizeDelta = {300, 600};
  text->FontSize = 40;
  text->SetText("one two three four five six");
  Draw();
  const Vector2 wrapped = text->RenderedSize();
  EXPECT_LE(wrapped.x, 300);
  // One line at this font size stays under 70, as checked below, so a height over 100 needs at
  // least two.
  EXPECT_GT(wrapped.y, 100);  // several lines

  text->Wrap = false;
  Draw();
  EXPECT_GT(text->RenderedSize().x, 300);
  EXPECT_LT(text->RenderedSize().y, 70);  // one line

  text->Wrap = true;
  // Fifteen full-width characters at size 40 need about 600 units, twice the box, so they must
  // break without a space.
  text->SetText("世界の国旗世界の国旗世界の国旗");  // no spaces at all
  Draw();
  EXPECT_LE(text->RenderedSize().x, 300);
  EXPECT_GT(text->RenderedSize().y, 100);

  // Both words are short, so the extra height comes from the newline and not from wrapping.
  text->SetText("first\nsecond");
  Draw();
  EXPECT_GT(text->RenderedSize().y, 70);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
  text->BestFit = true;
  text->MinSize = 10;
  text->MaxSize = 200;
  // Without wrapping the long label can't fold into more lines, so the box's width limits the
  // size.
  text->Wrap = false;
  text->SetText("A rather long label");
  object->Transform().SizeDelta = {400, 300};
  Draw();
  const float fitted = text->RenderedFontSize();
  EXPECT_LT(fitted, 200);
  EXPECT_GT(fitted, 10);
  EXPECT_LE(text->RenderedSize().x, 400);
  // One step larger would not fit.
  text->BestFit = false;
  // With best fit off, FontSize applies directly. Two units over the fitted size must overflow,
  // which allows the search to stop just short of the exact limit.
  text->FontSize = fitted + 2;
  Draw();
  EXPECT_GT(text->RenderedSize().x, 400);

  // A short text in a big box grows to the largest size allowed.
  text->BestFit = true;
  text->MaxSize = 60;
  text->SetText("Hi");
  Draw();
  EXPECT_FLOAT_EQ(text->RenderedFontSize(), 60);

  // Nothing fits: the smallest size.
  object->Transform().SizeDelta = {5, 5};
  Draw();
  EXPECT_FLOAT_EQ(text->RenderedFontSize(), 10);
}

TEST_F(TextTest, RenderedAtThePixelSizeItIsShown) {
  text->FontSize = 40;
  Draw(1);
  const Vector2 units = text->RenderedSize();
  Draw(0.5f);
  // About the same size in canvas units, but drawn from half as many pixels.
  EXPECT_NEAR(text->RenderedSize().x, units.x, units.x * 0.1f);
  const Mesh mesh = Draw(0.5f);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  // The uv is in pixels, not 0 to 1: a text 100 units wide drawn at 0.5 pixels per unit should
  // reach about 50, give or take 6.
  EXPECT_NEAR(mesh.vertices[2].uv.x, units.x * 0.5f, units.x * 0.06f);
}

TEST_F(TextTest, EmptyOrBlankTextDrawsNothing) {
  for (const char* s : {"", "   ", "\n"}) {
    text->SetText(s);
    EXPECT_TRUE(Draw().Empty()) << '"' << s << '"';
  }
}

TEST_F(TextTest, BrokenUtf8DrawsReplacementsInsteadOfFailing) {
  // C3 opens a two-byte sequence and E6 97 begins a three-byte one, but a space follows each too
  // early; FF never occurs in UTF-8.
  text->SetText(std::string("ok \xC3 \xE6\x97 \xFF end \xE6", 14));
  EXPECT_FALSE(Draw().Empty());
}

TEST_F(TextTest, HanCharactersUseThePreferredFaceFirst) {
  FontCache::SetHanPreference(HanFace::Korean);
  const auto faces = FontCache::FallbackFaces();
  // Stops here if the list is short, since the next lines index into it.
  ASSERT_GE(faces.size(), 4u);
  EXPECT_NE(faces[1].path.find("CJK"), std::string::npos);
  // Accepts either a separate Korean file, known by its path, or face index 1 within a file.
  EXPECT_TRUE(faces[1].path.find("kr") != std::string::npos || faces[1].index == 1);
  FontCache::PreferHanFaceFor(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(FontCache::HanPreference(), HanFace::SimplifiedChinese);
  FontCache::PreferHanFaceFor(SystemLanguage::German);  // leaves the choice alone
  EXPECT_EQ(FontCache::HanPreference(), HanFace::SimplifiedChinese);
  // Slot 1 matches position 1 in the fallback list, where the preferred Han face stands.
  EXPECT_EQ(FontCache::SlotFor(U'国', 40), 1u);
}

TEST_F(TextTest, AClonedTextRendersOnItsOwn) {
  // Drawing before cloning gives the original a texture already, so a copy that went on sharing it
  // would fail the last check.
  Draw();
  SceneObject* copy = SceneObject::Instantiate(*object, object->Parent());
  auto* copyText = copy->GetComponent<Text>();
  ASSERT_NE(copyText, nullptr);
  EXPECT_EQ(copyText->GetText(), "Hello");
  copyText->SetText("Other");
  Mesh a, b;
  text->PopulateMesh(a, {});
  copyText->PopulateMesh(b, {});
  EXPECT_NE(a.texture, b.texture);
}

}  // namespace
