// A frame of many overlapping sprites in depth order on the OpenGL back ends,
// compared with a golden image made once and looked at: palette sprites from
// several atlas sheets (some mirrored, some translucent), mixed with a
// 256 x 256 texture and a small one, so that the sprites' textures change in
// the middle of the far-to-near order. Translucent sprites over each other show
// any change of that order. Both back ends draw the same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/Surface.h"
#include "3dlib/TextureAtlas.h"
#include "3dlib/TextureCache.h"
#include "RendererFixtures.h"
#include "RendererTestEnv.h"
#include "TextPng.h"
#include "resource/SprRes.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr int kImages = 40;
constexpr int kSprites = 700;

// The quads made by Queue keep raw pointers to textures owned here, so the scene has to stay alive
// until the frame is drawn.
class SpriteScene {
 public:
  explicit SpriteScene(CRenderer& renderer) : renderer_(renderer) {
    // Images of a few size classes, each with a border, a face of its own
    // colour and a transparent corner.
    std::vector<rtest::IndexedImage> images;
    const int sides[][2] = {{24, 24}, {40, 40}, {64, 64}, {20, 60}, {48, 30}};
    for (int i = 0; i < kImages; ++i) {
      rtest::IndexedImage image;
      image.w = static_cast<int16_t>(sides[i % 5][0]);
      image.h = static_cast<int16_t>(sides[i % 5][1]);
      image.indices.assign(static_cast<size_t>(image.w) * image.h, 0);
      for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w; ++x) {
          // The corner is tested before the border and wins where they overlap: in a 24 x 24 image
          // the 8 x 8 pixels at the top left are all index 0.
          bool corner = x < image.w / 3 && y < image.h / 3;
          bool border = x < 2 || y < 2 || x >= image.w - 2 || y >= image.h - 2;
          image.indices[static_cast<size_t>(y) * image.w + x] =
              corner ? 0 : border ? 1 : static_cast<uint8_t>(2 + i);
        }
      }
      images.push_back(std::move(image));
    }
    std::vector<uint32_t> palette(256, 0);
    palette[1] = 0xF0F0F0;
    // The product fits in an int even for i = 255, and the mask keeps its low 24 bits: entry 5 is
    // 0x3B9123.
    for (int i = 2; i < 256; ++i) palette[i] = static_cast<uint32_t>((i * 0x3F1D07) & 0xFFFFFF);
    spr_ = rtest::LoadSpr(rtest::MakeSprFile(images, {}, palette));
    std::vector<uint32_t> big(256 * 256), small(64 * 64);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) big[y * 256 + x] = ((x / 32 + y / 32) & 1) ? 0xFF3060C0u : 0xFFC0C040u;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) small[y * 64 + x] = 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4);
    bigTexture_.reset(renderer_.Textures()->CreateTexture(
        256, 256, big.data(), kTexKind8888, false, true, false, false));
    smallTexture_.reset(renderer_.Textures()->CreateTexture(
        64, 64, small.data(), kTexKind8888, false, true, false, false));
  }

  bool Ready() const { return spr_ && bigTexture_ && smallTexture_; }

  void Queue() {
    const uint32_t* palette = spr_->GetPalette();
    for (int i = 0; i < kSprites; ++i) {
      RenderPrimQuad* q = renderer_.NewQuad();
      float u0 = 0, v0 = 0, u1 = 1, v1 = 1, w = 40, h = 40;
      // The first matching test wins: sprite 3 takes the big texture, sprite 5 the small one, and
      // sprite 38, which fits both, the big one. These quads keep the defaults above, a whole
      // texture at 40 x 40.
      if (i % 7 == 3) {
        q->texture = bigTexture_.get();
      } else if (i % 11 == 5) {
        q->texture = smallTexture_.get();
      } else {
        // 7 and 40 share no factor, so the step walks through all the images before it repeats
        // one.
        const SprImage* image = spr_->GetImage(0, (i * 7) % kImages);
        AtlasCell cell;
        // Images come round many times in a frame, so a cell already in the atlas is used again
        // and Insert runs only when Find has none.
        CTexture* sheet = renderer_.Atlas().Find(image, palette, &cell);
        if (!sheet) sheet = renderer_.Atlas().Insert(image, palette, &cell);
        q->texture = sheet;
        u0 = cell.uMin;
        v0 = cell.vMin;
        u1 = cell.uMax;
        v1 = cell.vMax;
        w = image->width * (0.75f + 0.25f * static_cast<float>(i % 3));
        h = image->height * (0.75f + 0.25f * static_cast<float>(i % 3));
        if (i % 5 == 0) std::swap(u0, u1);  // mirrored
      }
      // x runs from -10 to 205 and y from -10 to 151, so some sprites are cut by the left and top
      // edges.
      float x = static_cast<float>((i * 37) % (kWidth - 40)) - 10.0f;
      float y = static_cast<float>((i * 53) % (kHeight - 30)) - 10.0f;
      // 1399 is prime and larger than kSprites, so no two sprites share a distance and the order
      // does not hang on ties. Sprite 1 lies at 117, sprite 15 at 76.
      float rhw = 1.0f / (20.0f + static_cast<float>((i * 97) % 1399));
      uint32_t colour = (i % 3 == 1) ? 0xA0FFFFFFu : 0xFFFFFFFFu;
      // Corners go top left, top right, bottom left, bottom right; the four arrays must keep the
      // same order.
      const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
      const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
      for (int k = 0; k < 4; ++k) {
        q->quad[k] = {xs[k], ys[k], ProjectDepth(rhw), rhw, colour, 0xFF000000u, us[k], vs[k]};
      }
      renderer_.AddPrim(q, 0x1);
    }
  }

 private:
  CRenderer& renderer_;
  std::unique_ptr<CSprRes> spr_;
  std::unique_ptr<CTexture> bigTexture_;
  std::unique_ptr<CTexture> smallTexture_;
};

void CompareWithGolden(const std::vector<uint32_t>& pixels, const std::string& name) {
  texttest::Image actual{kWidth, kHeight, pixels};
  const std::string golden = std::string(TIRNAVEL_3DLIB_TEST_DATA) + "/" + name;
  // An update run goes on to read back the file it has just written, so the reading path is still
  // exercised.
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, actual));
  }
  auto expected = texttest::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  int different = texttest::CountDifferentPixels(actual, *expected, 12);
  if (different != 0) texttest::WritePng(name + ".actual.png", actual);
  // Up to 245 of the 49152 pixels may be off by more than 12 in some channel. The actual picture
  // is saved for any difference, even one within this limit.
  EXPECT_LE(different, kWidth * kHeight / 200) << "see " << name << ".actual.png";
}

// A template because each fixture declares its own Read. Both tests use one golden file, which
// ties the two back ends to each other.
template <typename Fixture>
void DrawSpriteFrame(Fixture& test, CRenderer& renderer) {
  SpriteScene scene(renderer);
  ASSERT_TRUE(scene.Ready());
  renderer.SetClearColor(0xFF102030u);
  renderer.ClearBackground();
  // The quads have to be queued before BeginScene, since the pixels are read straight after it.
  scene.Queue();
  ASSERT_TRUE(renderer.BeginScene());
  CompareWithGolden(test.Read(), "sprite_frame.png");
}

class SpriteFrame9Test : public rtest::Gl9Test {
 public:
  std::vector<uint32_t> Read() { return ReadRect(0, 0, kWidth, kHeight); }
};
class SpriteFrame7Test : public rtest::Gl7Test {
 public:
  std::vector<uint32_t> Read() { return ReadRect(0, 0, kWidth, kHeight); }
};

TEST_F(SpriteFrame9Test, ManySpritesInDepthOrderMatchTheGolden) { DrawSpriteFrame(*this, *renderer_); }

TEST_F(SpriteFrame7Test, TheDirectDrawBackEndDrawsTheSameSprites) { DrawSpriteFrame(*this, *renderer_); }

}  // namespace
