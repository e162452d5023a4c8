/*
 * Checks how CImfRes reads its nested lists of layers, actions and motions, and how it answers
 * lookups by priority. MakeImf turns a nested list into file bytes, which are loaded through the
 * resource manager in the first test and straight from memory in the second. The second test pairs
 * accepted files with refused ones close to the limits.
 */
#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "resource/ImfRes.h"
#include "resource/ResMgr.h"

using restest::Bytes;

namespace {

class ImfResTest : public restest::ResTest {};

// layers[l][a] = list of (priority, x, y)
using Layers = std::vector<std::vector<std::vector<std::array<int32_t, 3>>>>;

// Writes the version, a filler word, the highest layer index rather than the layer count, and then
// each list behind its own length. An empty list therefore stores -1. A motion takes 12 bytes.
std::vector<uint8_t> MakeImf(float version, const Layers& layers) {
  Bytes b;
  b.F32(version).U32(0xDEADBEEF).I32(int32_t(layers.size()) - 1);
  for (const auto& layer : layers) {
    b.I32(int32_t(layer.size()));
    for (const auto& action : layer) {
      b.I32(int32_t(action.size()));
      for (const auto& m : action) b.I32(m[0]).I32(m[1]).I32(m[2]);
    }
  }
  return b.data;
}

TEST_F(ImfResTest, ReadsLayersAndFindsLayersByPriority) {
  Layers layers(2);
  layers[0].resize(4);
  layers[1].resize(4);
  layers[0][3] = {{1, 10, 11}};
  layers[1][3] = {{0, 20, 21}, {1, 22, 23}};
  layers[0][0] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  layers[0][1] = std::vector<std::array<int32_t, 3>>(8, {1, 0, 0});
  layers[0][2] = std::vector<std::array<int32_t, 3>>(5, {1, 0, 0});
  WriteData("imf/knight.imf", MakeImf(1.01f, layers));
  auto* imf = resources_.GetAs<CImfRes>("Knight.imf");
  ASSERT_NE(imf, nullptr);
  EXPECT_EQ(imf->GetLayerCount(), 2);
  EXPECT_EQ(imf->GetActionCount(1), 4);
  EXPECT_EQ(imf->GetMotionCount(1, 3), 2);
  // The actions of layer 0 hold 4, 8, 5 and 1 motions. The largest is neither first nor last, so
  // taking either end would fail.
  EXPECT_EQ(imf->GetMaxMotionCount(0), 8);
  EXPECT_EQ(imf->GetPriority(1, 3, 1), 1);
  EXPECT_EQ(imf->GetAnchor(1, 3, 1), (std::pair<int32_t, int32_t>{22, 23}));
  // At action 3, motion 0, layer 0 has priority 1 and layer 1 has priority 0, so the layer found
  // is the reverse of the priority asked for.
  EXPECT_EQ(imf->FindLayerByPriority(0, 3, 0), 1);
  EXPECT_EQ(imf->FindLayerByPriority(1, 3, 0), 0);
  EXPECT_EQ(imf->FindLayerByPriority(15, 3, 0), -1);
  EXPECT_EQ(imf->FindLayerByPriority(-1, 3, 0), -1);
  EXPECT_EQ(imf->FindLayerByPriority(1, 4, 0), -1);
  EXPECT_EQ(imf->FindLayerByPriority(1, 3, 1), 1);   // layer 1 has motion 1, layer 0 not
  EXPECT_EQ(imf->FindLayerByPriority(0, 3, 1), -1);  // layer 0's count of (action 3) is 1
  // Out-of-range queries answer 0 instead of reading outside the lists.
  EXPECT_EQ(imf->GetPriority(5, 0, 0), 0);
  EXPECT_EQ(imf->GetAnchor(0, 3, 9), (std::pair<int32_t, int32_t>{0, 0}));
  EXPECT_EQ(imf->GetMotionCount(0, 99), 0);
}

TEST_F(ImfResTest, VersionsAndBrokenFiles) {
  CImfRes imf;
  auto v100 = MakeImf(1.0f, {});
  EXPECT_FALSE(imf.LoadFromMemory(v100.data(), v100.size()));
  auto empty = MakeImf(1.01f, {});
  ASSERT_TRUE(imf.LoadFromMemory(empty.data(), empty.size()));  // M = -1
  EXPECT_EQ(imf.GetLayerCount(), 0);
  EXPECT_EQ(imf.GetMaxMotionCount(0), 0);
  // A NaN version makes every ordered comparison false, so a test such as "less than 1.01" would
  // let it pass. The rest is a valid empty file, which leaves the version as the only reason to
  // refuse it.
  auto nan = Bytes().U32(0x7FC00000).U32(0).I32(-1).data;
  EXPECT_FALSE(imf.LoadFromMemory(nan.data(), nan.size()));

  // Each layer has one empty action and the data are complete, so only the number of layers can
  // cause the refusal.
  Layers sixteen(16, std::vector<std::vector<std::array<int32_t, 3>>>(1));
  auto tooMany = MakeImf(1.01f, sixteen);
  EXPECT_FALSE(imf.LoadFromMemory(tooMany.data(), tooMany.size()));
  Layers wide(1, std::vector<std::vector<std::array<int32_t, 3>>>(105));
  auto tooWide = MakeImf(1.01f, wide);
  EXPECT_FALSE(imf.LoadFromMemory(tooWide.data(), tooWide.size()));
  // 104 actions load and 105 do not, which pins the limit from both sides.
  Layers ok(1, std::vector<std::vector<std::array<int32_t, 3>>>(104, {{1, 2, 3}}));
  auto good = MakeImf(1.01f, ok);
  ASSERT_TRUE(imf.LoadFromMemory(good.data(), good.size()));
  for (size_t cut = 0; cut < good.size(); cut += 7) EXPECT_FALSE(imf.LoadFromMemory(good.data(), cut)) << cut;
  // The last word promises 0x7FFFFFFF motions, about 25 GB at 12 bytes each, with nothing behind
  // it. The count has to be checked before memory is taken for it.
  auto huge = Bytes().F32(1.01f).U32(0).I32(0).I32(1).I32(0x7FFFFFFF).data;
  EXPECT_FALSE(imf.LoadFromMemory(huge.data(), huge.size()));
  EXPECT_EQ(resources_.Get("none.imf"), nullptr);
}

}  // namespace
