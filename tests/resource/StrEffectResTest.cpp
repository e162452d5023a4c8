#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "ModelTestSupport.h"
#include "resource/ResMgr.h"
#include "resource/StrEffectRes.h"

namespace {

using namespace modeltest;

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

class StrTest : public ModelTest {
 protected:
  bool Load(CEZeffectRes& res, const std::vector<uint8_t>& bytes) {
    res.SetManager(&resources_);  // its textures come from the test's cache
    return res.LoadFromMemory(bytes.data(), bytes.size(), "texture\\effect\\t.str");
  }
  // A key frame whose every field has its own value.
  static std::array<uint32_t, 31> Key() {
    std::array<uint32_t, 31> k{};
    k[0] = 12;      // frame
    k[1] = 1;       // type
    for (int i = 2; i < 20; ++i) k[i] = Bits(float(i) + 0.5f);
    k[20] = Bits(3.0f);  // texture index
    k[21] = 2;           // animation type
    k[22] = Bits(0.25f);
    k[23] = Bits(512.0f);  // angle
    k[24] = Bits(255.0f);
    k[25] = Bits(128.0f);
    k[26] = Bits(64.0f);
    k[27] = Bits(32.0f);
    k[28] = 5;
    k[29] = 6;
    k[30] = 7;
    return k;
  }
};

TEST_F(StrTest, HeaderLayersNamesAndKeyFrames) {
  StrLayer first;
  first.textures = {"spark", "glow.tga", std::string(128, 'z')};
  first.keys = {Key(), Key()};
  StrLayer empty;
  CEZeffectRes res;
  ASSERT_TRUE(Load(res, MakeStr({first, empty}, 148, 7, 60)));
  EXPECT_EQ(res.framesPerSecond, 60);
  EXPECT_EQ(res.secondHeaderValue, 7);
  ASSERT_EQ(res.layerCount, 2);
  const STR_LAYER& layer = res.layers[0];
  EXPECT_EQ(layer.textureCount, 3);
  EXPECT_EQ(layer.GetTextureName(1), "glow.tga");
  EXPECT_EQ(layer.GetTextureName(2), std::string(128, 'z'));  // a full field without NUL stays in its field
  EXPECT_EQ(layer.GetTextureName(3), "1.bmp");
  ASSERT_EQ(layer.keyFrameCount, 2);
  const STR_KEYFRAME& k = layer.keyFrames[1];
  EXPECT_EQ(k.frame, 12);
  EXPECT_EQ(k.type, 1);
  EXPECT_EQ(k.x, 2.5f);
  EXPECT_EQ(k.y, 3.5f);
  EXPECT_EQ(k.u, 4.5f);
  EXPECT_EQ(k.v, 5.5f);
  EXPECT_EQ(k.uSize, 6.5f);
  EXPECT_EQ(k.vSize, 7.5f);
  EXPECT_EQ(k.texCoords2[3], 11.5f);
  EXPECT_EQ(k.cornerX[0], 12.5f);
  EXPECT_EQ(k.cornerY[3], 19.5f);
  EXPECT_EQ(k.textureIndex, 3.0f);
  EXPECT_EQ(k.animType, 2);
  EXPECT_EQ(k.animStep, 0.25f);
  EXPECT_EQ(k.angle, 512.0f);
  EXPECT_EQ(k.red, 255.0f);
  EXPECT_EQ(k.alpha, 32.0f);
  EXPECT_EQ(k.srcBlend, 5);
  EXPECT_EQ(k.destBlend, 6);
  EXPECT_EQ(k.renderValue, 7);
  EXPECT_EQ(res.layers[1].textureCount, 0);
  EXPECT_EQ(res.layers[1].keyFrameCount, 0);
  EXPECT_TRUE(res.layers[1].keyFrames.empty());
  EXPECT_TRUE(cache_.calls.empty());  // textures wait for their first use
}

TEST_F(StrTest, LayerTexturesLoadOnFirstUseAndStayHeld) {
  StrLayer layer;
  layer.textures = {"spark", "glow.tga"};
  CEZeffectRes res;
  ASSERT_TRUE(Load(res, MakeStr({layer, StrLayer{}})));
  STR_LAYER& l = res.layers[0];
  // A name without '.' gets ".bmp"; one with a '.' is used as it is.
  ModelTexture* spark = l.GetTexture(0);
  EXPECT_EQ(spark->GetName(), "effect\\spark.bmp");
  EXPECT_EQ(l.GetTexture(1)->GetName(), "effect\\glow.tga");
  EXPECT_EQ(l.GetTexture(0), spark);
  ASSERT_EQ(cache_.calls.size(), 2u);  // the second use found it in the layer
  EXPECT_EQ(cache_.calls[0].keyFlag, 1);
  EXPECT_EQ(cache_.calls[0].keepSize, 0);
  EXPECT_EQ(cache_.calls[0].arg1, 1);
  EXPECT_EQ(cache_.calls[0].arg2, 0);
  EXPECT_EQ(spark->GetUseCount(), 1);
  // Beyond the texture count, and in a layer without textures: the shared texture.
  EXPECT_EQ(l.GetTexture(2), &cache_.shared);
  EXPECT_EQ(l.GetTexture(-1), &cache_.shared);
  EXPECT_EQ(res.layers[1].GetTexture(0), &cache_.shared);
  // With a folder between "effect\" and the name.
  StrLayer other;
  other.textures = {"ring"};
  CEZeffectRes second;
  ASSERT_TRUE(Load(second, MakeStr({other})));
  EXPECT_EQ(second.layers[0].GetTextureIn(0, "fire\\")->GetName(), "effect\\fire\\ring.bmp");
  // Reset gives the uses back.
  res.Reset();
  EXPECT_EQ(spark->GetUseCount(), 0);
  EXPECT_EQ(res.layerCount, 0);
  EXPECT_TRUE(res.layers.empty());
}

TEST_F(StrTest, LimitsVersionsAndDamagedFiles) {
  const std::string damaged = "Str::Damaged file";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  StrLayer tooMany;
  tooMany.textures.assign(111, "t");
  StrLayer cutNames;
  cutNames.textures = {"a", "b"};
  cutNames.textureCountOverride = 3;
  StrLayer cutKeys;
  cutKeys.keys = {Key()};
  cutKeys.keyCountOverride = 2;
  const std::vector<Case> cases = {
      {"version 147", MakeStr({StrLayer{}}, 147), "LoadAniClip: Version is incorrect"},
      {"version 149", MakeStr({StrLayer{}}, 149), "LoadAniClip: Version is incorrect"},
      {"61 layers", MakeStr(std::vector<StrLayer>(61)), damaged},
      {"layer count beyond the file", MakeStr({StrLayer{}}, 148, 0, 0, 2), damaged},
      {"111 textures", MakeStr({tooMany}), damaged},
      {"names beyond the file", MakeStr({cutNames}), damaged},
      {"key frames beyond the file", MakeStr({cutKeys}), damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.Clear();
    CEZeffectRes res;
    EXPECT_FALSE(Load(res, c.bytes));
    EXPECT_TRUE(res.layers.empty());
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(BoxTexts()[0].substr(0, c.message.size()), c.message);
  }
  // The limits themselves load.
  StrLayer full;
  full.textures.assign(110, "t");
  CEZeffectRes res;
  EXPECT_TRUE(Load(res, MakeStr(std::vector<StrLayer>(59, StrLayer{}))));
  std::vector<StrLayer> sixty(60);
  sixty[59] = full;
  EXPECT_TRUE(Load(res, MakeStr(sixty)));
  EXPECT_EQ(res.layers[59].textureCount, 110);
  EXPECT_EQ(res.layers[59].GetTexture(109)->GetName(), "effect\\t.bmp");
}

TEST_F(StrTest, LoadsThroughTheResourceManager) {
  StrLayer layer;
  layer.textures = {"a"};
  WriteData("texture/effect/hit.str", MakeStr({layer}));
  CResMgr& mgr = resources_;
  auto* res = mgr.GetAs<CEZeffectRes>("hit.str");
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->layerCount, 1);
  // A missing file: the loader's message, then the manager's report, once
  // however often the name is asked for.
  EXPECT_EQ(mgr.Get("gone.str"), nullptr);
  EXPECT_EQ(mgr.Get("gone.str"), nullptr);
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Str::Cannot find File : texture\\effect\\gone.str");
  EXPECT_EQ(boxes[1], "Resource File Loading fail\ngone.str\ntexture\\effect\\gone.str");
}

}  // namespace
