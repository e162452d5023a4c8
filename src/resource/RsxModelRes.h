#pragma once
// Animated models ("rsx"): every node stores its whole vertex array once per
// frame, with texture coordinates shared by all frames or stored per frame.
// Nothing else in the client reads the contents of a loaded model; the type is
// registered so that such names load through the resource manager.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/Math3d.h"
#include "math/MeshNormals.h"
#include "resource/ModelTexture.h"
#include "resource/Res.h"

class C3dAnimModelRes;

// A 24-byte face record of the file.
struct C3dAnimFace {
  uint16_t vertIdx[3] = {0, 0, 0};
  uint16_t texVertIdx[3] = {0, 0, 0};
  uint16_t texIndex = 0;
  int32_t twoSided = 0;
  int32_t smoothGroup = 0;
};

class C3dAnimNodeRes {
 public:
  explicit C3dAnimNodeRes(C3dAnimModelRes* model) : model_(model) {}
  ~C3dAnimNodeRes();
  C3dAnimNodeRes(const C3dAnimNodeRes&) = delete;
  C3dAnimNodeRes& operator=(const C3dAnimNodeRes&) = delete;

  // The vertex array of a frame (vertexCount entries), or null outside the
  // frames.
  const C3dVector* GetFrameVertices(int frame) const;
  // The texture coordinates of a frame (texVertexCount entries): with shared
  // coordinates frame 0 holds them and the other frames have none.
  const C3dTexVertex* GetFrameTexVertices(int frame) const;

  std::string name;
  std::string parentName;
  C3dAnimNodeRes* parent = nullptr;
  std::vector<C3dAnimNodeRes*> children;  // not owned
  int32_t vertexCount = 0;
  int32_t texVertexCount = 0;
  int32_t faceCount = 0;
  int32_t textureCount = 0;
  int32_t sharedTexVertices = 0;  // not 0: one array, kept in frame 0's entry
  int32_t frameCount = 0;
  // Frames one after another: frameCount x vertexCount vertices.
  std::vector<C3dVector> vertices;
  // Shared: texVertexCount entries; else frameCount x texVertexCount.
  std::vector<C3dTexVertex> texVertices;
  std::vector<C3dAnimFace> faces;
  std::vector<uint32_t> faceColours;  // 3 per face, not filled by the file
  std::vector<ModelTexture*> textures;  // each held with one use; entries may be null

 private:
  C3dAnimModelRes* model_;
};

class C3dAnimModelRes : public CRes {
 public:
  // Marker before and after every node record.
  static constexpr uint32_t kNodeMarker = 0x12345678;
  static constexpr size_t kNameField = 40;

  C3dAnimModelRes() = default;
  ~C3dAnimModelRes() override;

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<C3dAnimModelRes>(); }
  bool Load(const char* fullName) override;
  bool LoadFromMemory(const uint8_t* data, size_t size);
  // Deletes every node with its arrays and held textures.
  void Reset() override;

  C3dAnimNodeRes* FindNode(const std::string& name) const;

  std::vector<std::unique_ptr<C3dAnimNodeRes>> nodes;
  std::vector<std::string> rootNames;
  int32_t shadeType = 2;
  int32_t frameCount = 0;
  // Header values kept as read, not interpreted.
  int32_t headerValue3 = 0;
  float headerValue1 = 1.0f;
  float headerValues2[3] = {0.0f, 0.0f, 0.0f};
  int32_t headerValue4 = 255;
};
