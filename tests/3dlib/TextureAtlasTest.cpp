// The texture atlas: size classes, cell placement and texture coordinates,
// new sheets in front, reuse of stale cells, ageing of sheets with the spare
// textures, large images in sheets of their own, and the palette conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/Surface.h"
#include "3dlib/TextureAtlas.h"
#include "RendererFixtures.h"
#include "RendererTestEnv.h"
#include "platform/Clock.h"
#include "resource/SprRes.h"
#include "shell/ClientInfo.h"

namespace {

TEST(TextureAtlasClassTest, SizeClassesCellsAndSheets) {
  EXPECT_EQ(AtlasSizeClass(32, 32), 0);
  EXPECT_EQ(AtlasSizeClass(33, 32), 5);
  EXPECT_EQ(AtlasCellWidth(5), 64u);
  EXPECT_EQ(AtlasCellHeight(5), 32u);
  EXPECT_EQ(AtlasSizeClass(100, 40), 11);
  EXPECT_EQ(AtlasCellWidth(7), 64u);
  EXPECT_EQ(AtlasCellHeight(7), 128u);
  EXPECT_EQ(AtlasSizeClass(256, 257), 19);
  EXPECT_EQ(AtlasSizeClass(1000, 1000), 24);
  EXPECT_EQ(AtlasCellWidth(24), 512u);
  EXPECT_EQ(AtlasSheetSide(256), 256u);
  EXPECT_EQ(AtlasSheetSide(300), 512u);
  EXPECT_EQ(AtlasSheetSide(512), 768u);
}

TEST(TextureAtlasClassTest, PaletteConversion) {
  const uint8_t palette[] = {255, 0, 255, 7, 255, 255, 255, 0, 0, 0, 0, 0, 254, 3, 254, 0, 0x12, 0x34, 0x56, 0};
  uint32_t out[5] = {};
  // The sprite loader's palettes, in the form the atlas draws them.
  ConvertPalette16(out, palette, 5);
  EXPECT_EQ(out[0], 0x0421u);
  EXPECT_EQ(out[1], 0xFFFFu);
  EXPECT_EQ(out[2], 0x8000u);
  EXPECT_EQ(out[3], 0x0421u);
  EXPECT_EQ(out[4], 0x8000u | (0x12 >> 3) << 10 | (0x34 >> 3) << 5 | (0x56 >> 3));
}

class TextureAtlasTest : public rtest::Gl9Test {
 protected:
  void SetUp() override {
    Gl9Test::SetUp();
    if (IsSkipped()) return;
    atlas_ = std::make_unique<TextureAtlas>();
    atlas_->SetTextures(&render_.textures);
  }
  void TearDown() override {
    atlas_.reset();
    Gl9Test::TearDown();
  }
  // A sprite of images of the given sizes, each all index 1.
  std::unique_ptr<CSprRes> Sprite(const std::vector<std::pair<int, int>>& sizes) {
    std::vector<rtest::IndexedImage> images;
    for (auto [w, h] : sizes) images.push_back(rtest::SolidImage(int16_t(w), int16_t(h)));
    auto spr = rtest::LoadSpr(rtest::MakeSprFile(images, {}, {0, 0xFFFFFF}));
    EXPECT_NE(spr, nullptr);
    return spr;
  }
  static uint32_t Texel(CTexture* t, int x, int y) {
    SurfaceLock lock = t->Lock();
    if (!lock.locked) return 0xDEADBEEF;
    uint16_t v = 0;
    std::memcpy(&v, lock.bits + y * lock.pitch + x * 2, 2);
    t->Unlock();
    return v;
  }

  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{&clock_};
  std::unique_ptr<TextureAtlas> atlas_;
};

TEST_F(TextureAtlasTest, PlacesPairsInCellsOfTheirClass) {
  auto spr = Sprite({{32, 32}, {33, 32}, {100, 40}});
  const uint32_t* palette = spr->GetPalette();
  AtlasCell cell;
  EXPECT_EQ(atlas_->Find(spr->GetImage(0, 0), palette, &cell), nullptr);
  CTexture* t0 = atlas_->Insert(spr->GetImage(0, 0), palette, &cell);
  ASSERT_NE(t0, nullptr);
  EXPECT_EQ(atlas_->SheetCount(0), 1u);
  EXPECT_EQ(cell.sheet->cells.size(), 64u);
  CTexture* t1 = atlas_->Insert(spr->GetImage(0, 1), palette, &cell);
  EXPECT_NE(t1, t0);
  EXPECT_EQ(atlas_->SheetCount(5), 1u);
  EXPECT_EQ(cell.sheet->cellWidth, 64u);
  EXPECT_EQ(cell.sheet->cellHeight, 32u);
  // 100 x 40 in a fresh sheet of class 11 (128 x 64 cells): the first cell.
  CTexture* t2 = atlas_->Insert(spr->GetImage(0, 2), palette, &cell);
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(cell.x, 0u);
  EXPECT_EQ(cell.y, 0u);
  EXPECT_FLOAT_EQ(cell.uMax, 100.0f / 256.0f);
  EXPECT_FLOAT_EQ(cell.vMax, 40.0f / 256.0f);
  EXPECT_EQ(Texel(t2, 99, 39), 0xFFFFu);
  EXPECT_EQ(Texel(t2, 100, 39), 0u);
  // Found again: the same texture and coordinates.
  AtlasCell again;
  EXPECT_EQ(atlas_->Find(spr->GetImage(0, 2), palette, &again), t2);
  EXPECT_EQ(again.uMax, cell.uMax);
  // The same image with another palette is another pair.
  uint32_t otherPalette[256] = {};
  EXPECT_EQ(atlas_->Find(spr->GetImage(0, 2), otherPalette, &again), nullptr);
  // Service type 10 insets the coordinates of sides above 64 pixels.
  ClientInfoSettings edition;
  edition.languageType = 10;
  TextureAtlas inset;
  inset.SetTextures(&render_.textures);
  inset.SetClientInfo(&edition);
  inset.Insert(spr->GetImage(0, 2), otherPalette, &cell);
  EXPECT_FLOAT_EQ(cell.uMax, 100.0f / 256.0f - 0.005f);
  EXPECT_FLOAT_EQ(cell.vMax, 40.0f / 256.0f);
}

TEST_F(TextureAtlasTest, NewSheetsGoInFrontAndStaleCellsAreTakenOver) {
  std::vector<std::pair<int, int>> sizes(66, {16, 16});
  auto spr = Sprite(sizes);
  const uint32_t* palette = spr->GetPalette();
  AtlasCell cell;
  for (int i = 0; i < 64; ++i) ASSERT_NE(atlas_->Insert(spr->GetImage(0, i), palette, &cell), nullptr);
  EXPECT_EQ(atlas_->SheetCount(0), 1u);
  AtlasSheet* first = atlas_->Sheets(0).front().get();
  atlas_->Insert(spr->GetImage(0, 64), palette, &cell);
  ASSERT_EQ(atlas_->SheetCount(0), 2u);
  EXPECT_EQ(atlas_->Sheets(0).back().get(), first);
  EXPECT_EQ(cell.sheet, atlas_->Sheets(0).front().get());
  // After 3.75 s unused cells are stale: the next pair takes the front sheet's
  // first stale cell.
  clock_.Advance(3000);
  atlas_->Find(spr->GetImage(0, 64), palette, &cell);  // keeps the front sheet's first cell
  clock_.Advance(1000);
  atlas_->Insert(spr->GetImage(0, 65), palette, &cell);
  EXPECT_EQ(atlas_->SheetCount(0), 2u);
  EXPECT_EQ(cell.sheet, atlas_->Sheets(0).front().get());
  EXPECT_EQ(cell.x, 32u);  // the second cell of the front sheet
  EXPECT_EQ(atlas_->IndexSize(), 66u);
  // Later every cell is stale: a new pair takes over the first cell and its
  // old pair is no longer found.
  clock_.Advance(4000);
  uint32_t otherPalette[256] = {};
  atlas_->Insert(spr->GetImage(0, 0), otherPalette, &cell);
  EXPECT_EQ(cell.sheet, atlas_->Sheets(0).front().get());
  EXPECT_EQ(cell.x, 0u);
  EXPECT_EQ(atlas_->Find(spr->GetImage(0, 64), palette, &cell), nullptr);
  EXPECT_NE(atlas_->Find(spr->GetImage(0, 0), palette, &cell), nullptr);
  EXPECT_EQ(atlas_->IndexSize(), 66u);
  EXPECT_EQ(atlas_->SheetCount(0), 2u);
}

TEST_F(TextureAtlasTest, IdleSheetsAreGivenUpAndSparesReturn) {
  atlas_->Reserve(2);
  EXPECT_EQ(atlas_->SpareCount(), 2u);
  auto spr = Sprite({{16, 16}, {40, 16}, {16, 40}, {300, 20}});
  const uint32_t* palette = spr->GetPalette();
  AtlasCell cell;
  atlas_->Insert(spr->GetImage(0, 0), palette, &cell);
  atlas_->Insert(spr->GetImage(0, 1), palette, &cell);
  EXPECT_EQ(atlas_->SpareCount(), 0u);
  atlas_->Insert(spr->GetImage(0, 2), palette, &cell);  // made on demand
  atlas_->Insert(spr->GetImage(0, 3), palette, &cell);  // a large sheet, made on demand
  EXPECT_EQ(atlas_->SheetCount(), 4u);
  clock_.Advance(10000);
  atlas_->Find(spr->GetImage(0, 0), palette, &cell);  // renews its sheet
  clock_.Advance(6000);
  atlas_->AgeOut();
  EXPECT_EQ(atlas_->SheetCount(), 1u);
  EXPECT_EQ(atlas_->SpareCount(), 1u);  // the spare of the second sheet; the others were deleted
  EXPECT_EQ(atlas_->IndexSize(), 1u);
  EXPECT_NE(atlas_->Find(spr->GetImage(0, 0), palette, &cell), nullptr);
  EXPECT_EQ(atlas_->Find(spr->GetImage(0, 1), palette, &cell), nullptr);
  atlas_->Clear();
  EXPECT_EQ(atlas_->SheetCount(), 0u);
  EXPECT_EQ(atlas_->SpareCount(), 2u);
  atlas_->DropSpares();
  EXPECT_EQ(atlas_->SpareCount(), 0u);
}

// The renderer's own atlas gets 50 spare sheet textures when asked for them
// (once: asked again, it makes no more): a first sprite takes one (a pinned
// texture, none made in the frame), and the sheet given up hands it back. An
// atlas that already holds sheets keeps them and gets none.
TEST_F(TextureAtlasTest, TheRenderersAtlasKeepsFiftySpareSheets) {
  ASSERT_NE(renderer_, nullptr);
  TextureAtlas& atlas = renderer_->Atlas();
  EXPECT_EQ(atlas.SpareCount(), 0u) << "none before they are asked for";
  renderer_->MakeSpareSheets();
  EXPECT_EQ(atlas.SpareCount(), 50u);
  renderer_->MakeSpareSheets();
  EXPECT_EQ(atlas.SpareCount(), 50u);
  auto spr = Sprite({{16, 16}});
  AtlasCell cell;
  CTexture* texture = atlas.Insert(spr->GetImage(0, 0), spr->GetPalette(), &cell);
  ASSERT_NE(texture, nullptr);
  EXPECT_NE(texture->useCount, 0);
  EXPECT_EQ(atlas.SpareCount(), 49u);
  clock_.Advance(15001);
  atlas.AgeOut();
  EXPECT_EQ(atlas.SheetCount(), 0u);
  EXPECT_EQ(atlas.SpareCount(), 50u);
  // The same cache given again, a sheet in use: asking keeps the sheet.
  renderer_->SetTextures(renderer_->Textures());
  ASSERT_NE(atlas.Insert(spr->GetImage(0, 0), spr->GetPalette(), &cell), nullptr);
  renderer_->MakeSpareSheets();
  EXPECT_EQ(atlas.SheetCount(), 1u);
  EXPECT_EQ(atlas.SpareCount(), 49u);
  EXPECT_NE(atlas.Find(spr->GetImage(0, 0), spr->GetPalette(), &cell), nullptr);
}

TEST_F(TextureAtlasTest, LargeImagesFitWholeInSheetsOfTheirOwn) {
  auto spr = Sprite({{600, 40}, {300, 40}, {1100, 40}});
  const uint32_t* palette = spr->GetPalette();
  AtlasCell cell;
  CTexture* t = atlas_->Insert(spr->GetImage(0, 0), palette, &cell);
  ASSERT_NE(t, nullptr);
  // The sheet asked for 768 x 256; the device made 1024 x 256, and the
  // coordinates are those of the texture made.
  EXPECT_EQ(cell.sheet->width, 1024u);
  EXPECT_EQ(cell.sheet->cellWidth, 1024u);
  EXPECT_EQ(cell.sheet->cellHeight, 64u);
  EXPECT_FLOAT_EQ(cell.uMax, 600.0f / 1024.0f);
  EXPECT_FLOAT_EQ(cell.vMax, 40.0f / 256.0f);
  EXPECT_EQ(Texel(t, 599, 39), 0xFFFFu);
  EXPECT_EQ(Texel(t, 600, 39), 0u);
  EXPECT_EQ(Texel(t, 10, 40), 0u);
  // A smaller image of the class takes the next cell of that sheet.
  EXPECT_EQ(atlas_->Insert(spr->GetImage(0, 1), palette, &cell), t);
  EXPECT_EQ(cell.y, 64u);
  EXPECT_FLOAT_EQ(cell.uMax, 300.0f / 1024.0f);
  // A wider one does not fit its cells and gets a sheet of its own.
  CTexture* wide = atlas_->Insert(spr->GetImage(0, 2), palette, &cell);
  ASSERT_NE(wide, nullptr);
  EXPECT_NE(wide, t);
  EXPECT_GE(cell.sheet->cellWidth, 1100u);
  EXPECT_EQ(atlas_->SheetCount(21), 2u);
}

}  // namespace
