#pragma once
// Fixtures of the model, effect-animation and model-settings tests: a texture
// cache that records what the loaders ask for, and writers that build ".rsm",
// ".rsm2", "rsx" and ".str" files byte by byte from plain descriptions.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ResTestSupport.h"
#include "resource/ModelTexture.h"

namespace modeltest {

// Hands out one texture per name and records every call; Release is recorded
// and deletes nothing, so tests can look at use counts after an unload.
class FakeTextureCache : public ModelTextureCache {
 public:
  struct Call {
    std::string name;
    int keyFlag, keepSize, arg1, arg2;
  };
  ModelTexture* GetTexture(std::string_view name, int keyFlag, int keepSize, int arg1, int arg2) override;
  void Release(ModelTexture* texture) override;
  ModelTexture* GetSharedTexture() override { return &shared; }

  // The texture of a name (made when missing).
  ModelTexture* Get(const std::string& name);
  std::vector<std::string> CallNames() const;

  std::vector<Call> calls;
  std::vector<std::string> released;
  std::map<std::string, std::unique_ptr<ModelTexture>> textures;
  ModelTexture shared{"<shared>"};
};

// A resource test whose resource manager holds its model textures in the fake
// cache.
class ModelTest : public restest::ResTest {
 protected:
  ModelTest();
  ~ModelTest() override;

  FakeTextureCache cache_;
};

// A 40-byte name field (text NUL-padded; the text may fill all 40 bytes).
void PutName40(restest::Bytes& b, const std::string& name);

struct TexVert {
  uint32_t colour = 0xFFFFFFFF;
  float u = 0, v = 0;
};

struct Face {
  std::array<uint16_t, 3> v{0, 1, 2};
  std::array<uint16_t, 3> t{0, 0, 0};
  uint16_t tex = 0;
  int32_t twoSided = 0;
  std::vector<int32_t> smooth{1};  // version 1 and 2.1: the first value is written
  uint32_t extraBytes = 0;         // 2.2 and later: bytes after the smoothing groups
  int32_t lengthOverride = -1;     // 2.2 and later: written as the length when >= 0
};

struct Box {
  std::array<float, 9> values{};  // size, position, rotation
  int32_t flag = 0;
  std::array<uint8_t, 192> derived{};  // version 2 only
};

// --- version 1 ---------------------------------------------------------------

struct RsmNode {
  std::string name, parent;
  std::vector<int32_t> texRefs;
  std::array<float, 12> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::array<float, 3> position{}, axis{}, scale{1, 1, 1};
  float angle = 0;
  std::vector<std::array<float, 3>> vertices;
  std::vector<TexVert> texVerts;
  std::vector<Face> faces;
  std::vector<std::array<float, 5>> rotKeys;  // frame, x, y, z, w
  int32_t vertexCountOverride = -1;
};

struct RsmModel {
  uint8_t major = 1, minor = 5;
  int32_t animLength = 0, shadeType = 0;
  uint8_t alpha = 255;
  std::vector<std::string> textures;
  std::string root;
  std::vector<RsmNode> nodes;
  std::vector<Box> boxes;
  bool writeBoxCount = true;
};
std::vector<uint8_t> MakeRsm(const RsmModel& model);

// --- version 2 ---------------------------------------------------------------

struct TexAnim {
  int32_t textureIndex = 0;
  // channel, keys (frame, value)
  std::vector<std::pair<int32_t, std::vector<std::pair<int32_t, float>>>> channels;
};

struct Rsm2Node {
  std::string name, parent;
  std::vector<int32_t> texRefs;        // 2.1, 2.2
  std::vector<std::string> texNames;   // 2.3
  std::array<float, 12> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::vector<std::array<float, 3>> vertices;
  std::vector<TexVert> texVerts;
  std::vector<Face> faces;
  std::vector<std::array<float, 5>> scaleKeys, rotKeys, posKeys;  // frame + 4 floats
  std::vector<TexAnim> texAnims;  // 2.3
  int32_t nameLengthOverride = -1;
};

struct Rsm2Model {
  uint8_t major = 2, minor = 3;
  int32_t animLength = 0, shadeType = 0;
  uint8_t alpha = 255;
  float fps = 0;
  std::vector<std::string> textures;  // 2.1, 2.2
  std::vector<std::string> roots;
  std::vector<Rsm2Node> nodes;
  std::vector<Box> boxes;
  bool writeBoxCount = true;
};
std::vector<uint8_t> MakeRsm2(const Rsm2Model& model);

// --- rsx ---------------------------------------------------------------------

struct RsxNode {
  std::string name, parent;
  std::vector<int32_t> texRefs;
  int32_t vertexCount = 0;
  std::vector<std::array<float, 3>> vertices;  // all frames, one after another
  int32_t texVertCount = 0;
  int32_t shared = 1;
  std::vector<TexVert> texVerts;  // once, or once per frame
  std::vector<Face> faces;
  uint32_t leadMarker = 0x12345678, tailMarker = 0x12345678;
};

struct RsxModel {
  uint8_t major = 1, minor = 4;
  float value1 = 1.0f;
  std::array<float, 3> values2{};
  int32_t value4 = 255;
  int32_t shadeType = 2, frameCount = 1, value3 = 0;
  std::vector<std::string> textures;
  std::string root;
  std::vector<RsxNode> nodes;
};
std::vector<uint8_t> MakeRsx(const RsxModel& model);

// --- str ---------------------------------------------------------------------

struct StrLayer {
  std::vector<std::string> textures;
  std::vector<std::array<uint32_t, 31>> keys;  // raw 124-byte records as words
  int32_t textureCountOverride = -1;
  int32_t keyCountOverride = -1;
};
std::vector<uint8_t> MakeStr(const std::vector<StrLayer>& layers, uint32_t version = 148, uint32_t second = 7,
                             uint32_t fps = 60, int32_t layerCountOverride = -1);

}  // namespace modeltest
