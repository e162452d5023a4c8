#pragma once
// Static 3D models: ".rsm" (first generation, C3dModelResV1) and ".rsm2"
// (second generation, C3dModelResV2), both read into one shape: a flat list of
// named nodes with their textures and meshes, the names of the root nodes, an
// index of node meshes by name, volume boxes and a few model-wide values. The
// world turns a loaded model into actors with one live node per resource node;
// the resource itself stays unchanged while it is cached.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "math/KeyTrack.h"
#include "math/Math3d.h"
#include "math/MeshNormals.h"
#include "resource/ModelTexture.h"
#include "resource/Res.h"

namespace modelfile {
class Reader;
}
namespace platform {
class ByteReader;
}

// A volume box: 232 bytes, the same in memory and in version-2 files.
struct C3dVolumeBox {
  static constexpr size_t kFileSize = 232;
  static constexpr size_t kDerivedSize = 192;

  C3dVector size;
  C3dVector position;
  C3dVector rotation;
  // Values the world derives from the box; stored as read.
  std::array<uint8_t, kDerivedSize> derived{};
  int32_t flag = 0;

  // Reads a 232-byte record.
  static C3dVolumeBox Read(platform::ByteReader& in);
};

class C3dModelRes;

// The running game's world hands this in: it asks its video clip cache for the
// clip of the name (loop mode 1) and adds the position.
using ModelVideoClipHook = std::function<void(const std::string& clipName, float x, float y, float z)>;

class C3dNodeRes {
 public:
  explicit C3dNodeRes(C3dModelRes* model) : model_(model) {}
  virtual ~C3dNodeRes();
  C3dNodeRes(const C3dNodeRes&) = delete;
  C3dNodeRes& operator=(const C3dNodeRes&) = delete;

  std::string name;
  std::string parentName;  // empty for a root node
  C3dNodeRes* parent = nullptr;
  std::vector<C3dNodeRes*> children;  // not owned
  // One entry per texture reference of the node, in file order; each texture
  // that came back is held with one use. An entry may be null.
  std::vector<ModelTexture*> textures;
  std::unique_ptr<C3dMesh> mesh = std::make_unique<C3dMesh>();
  uint8_t alpha = 255;

  C3dModelRes* GetModel() const { return model_; }

 private:
  C3dModelRes* model_;
};

class C3dNodeResV1 : public C3dNodeRes {
 public:
  using C3dNodeRes::C3dNodeRes;

  C3dVector position;
  C3dVector rotationAxis;
  float rotationAngle = 0.0f;  // radians
  C3dVector scale;
  C3dPosTrack posTrack;  // empty after loading
  C3dRotTrack rotTrack;
};

class C3dNodeResV2 : public C3dNodeRes {
 public:
  using C3dNodeRes::C3dNodeRes;

  C3dMatrix baseMatrix;
  C3dVecTrack scaleTrack;
  C3dRotTrack rotTrack;
  C3dVecTrack posTrack;
  std::map<int32_t, TexAnimTrack> texAnims;  // by texture index
};

class C3dModelRes : public CRes {
 public:
  // Nodes' names are 40-byte fields: at most 39 characters.
  static constexpr size_t kNameField = 40;

  C3dModelRes() = default;
  ~C3dModelRes() override;

  bool Load(const char* fullName) override {
    (void)fullName;
    return false;
  }
  // Deletes every node and volume box and empties the name lists; version,
  // shade type, alpha, file name and the generation's values stay.
  void Reset() override;

  // The first node in list order whose name equals the text exactly.
  C3dNodeRes* FindNode(std::string_view name) const;
  // Calls the callback with each root name, in order.
  void ForEachRootName(const std::function<void(const std::string&)>& callback) const;
  // Registers each video texture with the clip cache of the running game's
  // world at the position of a placed model; an empty hook (no game running)
  // registers nothing.
  void RegisterVideoTextures(const ModelVideoClipHook& clips, float x, float y, float z) const;

  int32_t version = 0;  // the first version byte of the file
  std::vector<std::unique_ptr<C3dNodeRes>> nodes;
  std::vector<std::string> rootNames;
  std::map<std::string, C3dMesh*> meshesByName;  // not owning
  std::vector<std::unique_ptr<C3dVolumeBox>> volumeBoxes;
  std::string fileName;
  // 0 unlit, 1 lit per face, 2 lit per corner.
  int32_t shadeType = 0;
  uint8_t alpha = 255;
  std::vector<std::string> videoTextureNames;  // version-1 files only

 protected:
  // Fetches a node texture and holds it; the entry is appended also when no
  // texture came back.
  static void AddNodeTexture(C3dNodeRes& node, std::string_view name);
  // Appends a complete node and sets the mesh-by-name entry of its name.
  void AddNode(std::unique_ptr<C3dNodeRes> node);
  // Sets parents and children by parent name.
  void LinkParents();
  // Shows "<what> : <name>" for a damaged file.
  void ReportDamaged(const char* fullName, const char* what) const;
};

// ".rsm", versions 1.0 to 1.5.
class C3dModelResV1 : public C3dModelRes {
 public:
  std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dModelResV1>(); }
  bool Load(const char* fullName) override;
  // Reads a file image; the file name is used in messages.
  bool LoadFromMemory(const uint8_t* data, size_t size, const char* fullName);

  int32_t animLength = 0;  // frames

 private:
  std::unique_ptr<C3dNodeResV1> ReadNode(modelfile::Reader& in, int minor, const std::vector<std::string>& textures);
};

// ".rsm2", versions 2.1, 2.2 and 2.3.
class C3dModelResV2 : public C3dModelRes {
 public:
  // Names are read into 40-byte buffers: at most 39 bytes.
  static constexpr uint32_t kMaxNameLength = 39;

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dModelResV2>(); }
  bool Load(const char* fullName) override;
  bool LoadFromMemory(const uint8_t* data, size_t size, const char* fullName);

  float framesPerSecond = 0.0f;
  int32_t animLength = 0;  // frames

 private:
  // Header fields after the version bytes and the body of one minor version.
  bool ReadBody(modelfile::Reader& in, int minor, const char* fullName);
  std::unique_ptr<C3dNodeResV2> ReadNode(modelfile::Reader& in, int minor, const std::vector<std::string>& textures);
  static std::string ReadName(modelfile::Reader& in);
};
