#pragma once
// World files (".rsw"): what a map is made of. A world file names the map's
// ground file and cell attribute file, gives the water and the light of the
// scene and the extent of the ground, and lists the placed objects: 3D models,
// sound emitters and effect emitters. Files from version 2.1 on end with the
// bounds of the map's quad tree. Versions run from 0.x to 2.6; a field is in
// the file only from a certain version on, and absent fields take defaults.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "math/Math3d.h"
#include "resource/Res.h"

struct RSW_MODEL {
  std::string name;       // up to 40 bytes in the file (versions 1.3 and later)
  std::string modelFile;  // up to 80 bytes
  std::string nodeName;   // up to 80 bytes
  C3dVector position;
  C3dVector rotation;
  C3dVector scale;
  int32_t animType = 0;
  int32_t blockType = 0;
  float animSpeed = 1.0f;
  uint8_t flag = 0;  // version 2.6 files of build 186 and later
};

// 192 bytes in the file from version 2.0, the first 188 before.
struct RSW_SOUND {
  std::string name;      // up to 80 bytes
  std::string waveName;  // up to 80 bytes
  C3dVector position;
  float volume = 0.0f;
  int32_t width = 0;
  int32_t height = 0;
  float range = 0.0f;
  float cycle = 4.0f;  // seconds; 4.0 for files before 2.0
};

// 116 bytes in the file.
struct RSW_EFFECT {
  std::string name;  // up to 80 bytes
  C3dVector position;
  int32_t effectId = 0;
  float params[5] = {0, 0, 0, 0, 0};
};

// One node of the stored quad tree.
struct WorldBoxNode {
  C3dVector maximum;
  C3dVector minimum;
  C3dVector size;
  C3dVector centre;
};

// The bounds of the map's quad tree as a world file stores them: depth 5
// below the root (1365 nodes), depth first: each node, then its four
// children in order. The world copies them into its own tree.
struct WorldBoxTree {
  static constexpr int kDepth = 5;
  static constexpr int kNodeCount = 1365;
  static constexpr uint32_t kNodeSize = 48;  // twelve f32

  // Number of nodes in a subtree whose root stands at this level (0 = root).
  static constexpr int SubtreeSize(int level) {
    int n = 1;
    for (int l = level; l < kDepth; ++l) n = n * 4 + 1;
    return n;
  }
  // Index of child k (0..3) of the node at index 'node' on 'level'.
  static constexpr int ChildIndex(int node, int level, int k) { return node + 1 + k * SubtreeSize(level + 1); }

  std::vector<WorldBoxNode> nodes;  // kNodeCount entries
};

class C3dWorldRes : public CRes {
 public:
  static constexpr uint8_t kNewestMajor = 2;
  static constexpr uint8_t kNewestMinor = 6;
  static constexpr uint32_t kNameSize = 40;
  static constexpr uint32_t kModelTailSize = 196;
  static constexpr uint32_t kOldSoundSize = 188;
  static constexpr uint32_t kSoundSize = 192;
  static constexpr uint32_t kEffectSize = 116;
  static constexpr uint32_t kSkippedObjectSize = 108;
  static constexpr uint32_t kFlagBuild = 186;

  // Receives the map's diffuse and ambient colours at the end of every
  // successful load (the renderer's light colours). Its owner sets it before
  // loading; a clone takes the sink of the resource it was made from, so a
  // prototype with a sink hands it to every world its manager loads.
  using LightSink = std::function<void(const C3dVector& diffuse, const C3dVector& ambient)>;
  void SetLightSink(LightSink sink) { lightSink_ = std::move(sink); }

  std::unique_ptr<CRes> Clone() const override {
    auto world = std::make_unique<C3dWorldRes>();
    world->lightSink_ = lightSink_;
    return world;
  }
  bool Load(const char* fullName) override;
  // Reads a file image; the same rules as Load (the messages included, which
  // name the file as given).
  bool LoadFromMemory(const uint8_t* data, size_t size, const char* name = "a world file");
  // Frees the records and the tree; names, water, light and extent stay.
  void Reset() override;

  uint8_t MajorVersion() const { return major_; }
  uint8_t MinorVersion() const { return minor_; }
  uint32_t BuildNumber() const { return build_; }
  uint8_t RendererFlag() const { return rendererFlag_; }

  const std::string& GroundFile() const { return groundFile_; }
  const std::string& AttrFile() const { return attrFile_; }
  const std::string& SourceFile() const { return sourceFile_; }

  float WaterLevel() const { return waterLevel_; }
  int32_t WaterType() const { return waterType_; }
  float WaveHeight() const { return waveHeight_; }
  float WaveSpeed() const { return waveSpeed_; }
  float WavePitch() const { return wavePitch_; }
  int32_t TextureAnimSpeed() const { return textureAnimSpeed_; }

  int32_t LightLongitude() const { return lightLongitude_; }
  int32_t LightLatitude() const { return lightLatitude_; }
  const C3dVector& LightDirection() const { return lightDir_; }
  const C3dVector& Diffuse() const { return diffuse_; }
  const C3dVector& Ambient() const { return ambient_; }
  // Ground extent in file order (defaults -500, 500, -500, 500).
  const int32_t* GroundExtent() const { return extent_; }

  const std::vector<RSW_MODEL>& Models() const { return models_; }
  const std::vector<RSW_SOUND>& Sounds() const { return sounds_; }
  const std::vector<RSW_EFFECT>& Effects() const { return effects_; }
  // The stored quad tree (versions 2.1 and later) or null.
  const WorldBoxTree* BoxTree() const { return boxTree_.get(); }

 private:
  LightSink lightSink_;
  std::vector<RSW_MODEL> models_;
  std::vector<RSW_EFFECT> effects_;
  std::vector<RSW_SOUND> sounds_;
  std::unique_ptr<WorldBoxTree> boxTree_;
  std::string groundFile_;
  std::string attrFile_;
  std::string sourceFile_;
  float waterLevel_ = 0.0f;
  int32_t waterType_ = 0;
  float waveHeight_ = 1.0f;
  float waveSpeed_ = 2.0f;
  float wavePitch_ = 50.0f;
  int32_t textureAnimSpeed_ = 3;
  int32_t lightLongitude_ = 45;
  int32_t lightLatitude_ = 45;
  C3dVector lightDir_;
  C3dVector diffuse_{1.0f, 1.0f, 1.0f};
  C3dVector ambient_{0.3f, 0.3f, 0.3f};
  uint8_t major_ = 0;
  uint8_t minor_ = 0;
  uint32_t build_ = 0;
  int32_t extent_[4] = {-500, 500, -500, 500};
  uint8_t rendererFlag_ = 0;
};
