// "rsx" animated model files.
//
// Header: 4 magic bytes (not checked), major, minor; for major 1 from minor 2 on
// a float and three floats, and for 1.3 one more i32; then shade type, frame
// count, an i32, 16 reserved bytes, the texture names (40 bytes each), the root
// node name and the nodes. Each node record is framed by the marker 0x12345678.
#include "resource/RsxModelRes.h"

#include "resource/File.h"
#include "resource/ModelFileReader.h"
#include "resource/ResMgr.h"
#include "shell/ErrorBox.h"

namespace {

// Marker, name, parent, and the counts and flag of an empty node, marker.
constexpr size_t kMinNodeSize = 4 + 40 + 40 + 4 + 4 + 4 + 4 + 4 + 4;
}  // namespace

// Gives back the one use that loading took for each entry, then offers the texture to the cache
// for release. The cache is found through the model, so the model must outlive its nodes.
C3dAnimNodeRes::~C3dAnimNodeRes() {
  ModelTextureCache* cache = ModelTexturesOf(model_);
  for (ModelTexture* texture : textures) {
    if (!texture) continue;
    texture->DropUse();
    if (cache) cache->Release(texture);
  }
}

const C3dVector* C3dAnimNodeRes::GetFrameVertices(int frame) const {
  if (frame < 0 || frame >= frameCount || vertexCount <= 0) return nullptr;
  // Frames lie end to end: with 100 vertices, frame 3 starts at entry 300.
  return vertices.data() + size_t(frame) * size_t(vertexCount);
}

const C3dTexVertex* C3dAnimNodeRes::GetFrameTexVertices(int frame) const {
  if (frame < 0 || frame >= frameCount || texVertexCount <= 0) return nullptr;
  if (sharedTexVertices) return frame == 0 ? texVertices.data() : nullptr;
  return texVertices.data() + size_t(frame) * size_t(texVertexCount);
}

// The nodes are cleared in the destructor body because their own destructors still look up the
// texture cache through this model.
C3dAnimModelRes::~C3dAnimModelRes() { C3dAnimModelRes::Reset(); }

void C3dAnimModelRes::Reset() { nodes.clear(); }

// Searches in file order, so of several nodes with the same name the first one is found.
C3dAnimNodeRes* C3dAnimModelRes::FindNode(const std::string& name) const {
  for (const auto& node : nodes) {
    if (node->name == name) return node.get();
  }
  return nullptr;
}

bool C3dAnimModelRes::Load(const char* fullName) {
  CFile file(Files());
  if (!file.Open(fullName, 0)) return false;
  const bool ok = LoadFromMemory(file.Data(), file.GetLength());
  file.Close();
  return ok;
}

// Reads strictly in file order and links parents only at the end. After a failure the nodes
// finished so far stay in the list without links, so callers must go by the return value.
bool C3dAnimModelRes::LoadFromMemory(const uint8_t* data, size_t size) {
  ModelTextureCache* const textureCache = ModelTexturesOf(this);
  modelfile::Reader in(data, size);
  in.Skip(4);
  const int major = in.U8();
  const int minor = in.U8();
  if (major == 1 && minor >= 2) {
    headerValue1 = in.F32();
    for (float& v : headerValues2) v = in.F32();
  }
  if (major == 1 && minor == 3) headerValue4 = in.I32();
  shadeType = in.I32();
  frameCount = in.I32();
  headerValue3 = in.I32();
  in.Skip(16);
  // The arrays are sized by this count, in which a negative value becomes 0; the model's own
  // frameCount stays as read.
  const int32_t frames = frameCount > 0 ? frameCount : 0;

  std::vector<std::string> textureNames;
  const int32_t textureCount = in.Count(kNameField);
  for (int32_t i = 0; i < textureCount && !in.Ended(); ++i) {
    textureNames.push_back(in.FixedName(kNameField));
    // Fetched once so that the texture is cached; not held.
    if (!in.Damaged() && textureCache) textureCache->GetTexture(textureNames.back(), 0, 0, 1, 0);
  }
  const std::string rootName = in.FixedName(kNameField);

  const int32_t nodeCount = in.Count(kMinNodeSize);
  for (int32_t n = 0; n < nodeCount && !in.Ended(); ++n) {
    auto node = std::make_unique<C3dAnimNodeRes>(this);
    node->frameCount = frames;
    // A wrong marker shows that reading is out of step with the records, before any of this node's
    // content is used.
    if (in.U32() != kNodeMarker) {
      ErrorBoxes().Show("data corrupt");
      return false;
    }
    node->name = in.FixedName(kNameField);
    node->parentName = in.FixedName(kNameField);

    node->textureCount = in.Count(4);
    for (int32_t i = 0; i < node->textureCount && !in.Ended(); ++i) {
      const int32_t index = in.I32();
      // The index points into the name list of the whole model. A bad one only marks the data
      // here; the check after the faces refuses the node.
      if (index < 0 || size_t(index) >= textureNames.size()) {
        in.MarkDamaged("texture index");
        break;
      }
      ModelTexture* texture =
          textureCache ? textureCache->GetTexture(textureNames[size_t(index)], 0, 0, 1, 0) : nullptr;
      // A texture listed twice gets two uses, matching the one use per entry that the destructor
      // drops. A null is stored as well, so that positions stay those of the file.
      if (texture) texture->AddUse();
      node->textures.push_back(texture);
    }

    // Per-frame arrays: their total size is checked against what remains.
    node->vertexCount = in.I32();
    if (node->vertexCount < 0) node->vertexCount = 0;
    // The product is formed in 64 bits so that it can't wrap. 30 frames of 200 vertices make 6000
    // entries, 72000 bytes at three floats each.
    const uint64_t vertexTotal = uint64_t(frames) * uint64_t(node->vertexCount);
    if (vertexTotal * 12 > in.Remaining()) in.MarkDamaged("vertices");
    // Nothing is reserved for damaged data, so a broken count can't ask for a huge block.
    node->vertices.reserve(in.Damaged() ? 0 : size_t(vertexTotal));
    for (uint64_t i = 0; i < vertexTotal && !in.Ended(); ++i) {
      const float x = in.F32(), y = in.F32(), z = in.F32();
      node->vertices.push_back({x, y, z});
    }

    node->texVertexCount = in.I32();
    if (node->texVertexCount < 0) node->texVertexCount = 0;
    node->sharedTexVertices = in.I32();
    // Shared coordinates live in frame 0: a model without frames cannot hold them.
    if (node->sharedTexVertices && node->texVertexCount > 0 && frames == 0) in.MarkDamaged("no frames");
    // 200 coordinates over 30 frames are 200 entries when shared and 6000 when not, each of 12
    // bytes: colour, u and v.
    const uint64_t texTotal =
        uint64_t(node->texVertexCount) * (node->sharedTexVertices ? 1 : uint64_t(frames));
    if (texTotal * 12 > in.Remaining()) in.MarkDamaged("texture coordinates");
    node->texVertices.reserve(in.Damaged() ? 0 : size_t(texTotal));
    for (uint64_t i = 0; i < texTotal && !in.Ended(); ++i) {
      C3dTexVertex tv;
      tv.color = in.U32();
      tv.u = in.F32();
      tv.v = in.F32();
      node->texVertices.push_back(tv);
    }

    // 24 bytes a face: six 16-bit indices, the texture index, 2 skipped bytes and two 32-bit
    // values.
    node->faceCount = in.Count(24);
    node->faceColours.assign(size_t(node->faceCount) * 3, 0);
    node->faces.resize(size_t(node->faceCount));
    for (C3dAnimFace& face : node->faces) {
      for (uint16_t& v : face.vertIdx) v = in.U16();
      for (uint16_t& v : face.texVertIdx) v = in.U16();
      face.texIndex = in.U16();
      in.Skip(2);
      face.twoSided = in.I32();
      face.smoothGroup = in.I32();
    }
    // Damage marked anywhere in the node ends here, before it joins the list; dropping the node
    // also gives back the textures it holds.
    if (in.Damaged()) {
      ErrorBoxes().Show("data corrupt");
      return false;
    }
    nodes.push_back(std::move(node));
    if (in.U32() != kNodeMarker) {
      ErrorBoxes().Show("data corrupt");
      return false;
    }
  }
  if (in.Damaged()) {
    ErrorBoxes().Show("data corrupt");
    return false;
  }

  // Links wait until all nodes are read, since a parent may follow its child in the file. The
  // plain pointers stay valid because the list owns each node by pointer. A node whose parent name
  // is unknown stays without a parent.
  for (const auto& node : nodes) {
    if (node->parentName.empty()) continue;
    C3dAnimNodeRes* parent = FindNode(node->parentName);
    if (!parent) continue;
    node->parent = parent;
    parent->children.push_back(node.get());
  }
  rootNames.push_back(rootName);
  return true;
}
