// ".rsm2" model files, versions 2.1, 2.2 and 2.3.
//
// Header: "OZSM", major (kept as the version), minor, animation length, shade
// type, alpha, frames per second. Names are a u32 length and that many bytes.
// Body: the texture names (2.1, 2.2 only), the root names, the nodes, the
// 232-byte volume boxes. Nodes keep their base matrix and animate with scale,
// rotation and position tracks; 2.2 and later store faces with a length and a
// list of smoothing groups; 2.3 nodes name their textures directly and carry
// texture animations.
#include <algorithm>

#include "resource/File.h"
#include "resource/ModelFileReader.h"
#include "resource/ModelRes.h"
#include "resource/ResMgr.h"
#include "shell/ErrorBox.h"

namespace {

constexpr size_t kFaceFixedSize = 20;
}  // namespace

bool C3dModelResV2::Load(const char* fullName) {
  CFile file(Files());
  if (!file.Open(fullName, 0)) return false;
  const bool ok = LoadFromMemory(file.Data(), file.GetLength(), fullName);
  file.Close();
  return ok;
}

bool C3dModelResV2::LoadFromMemory(const uint8_t* data, size_t size, const char* fullName) {
  modelfile::Reader in(data, size);
  const uint8_t* magic = in.Take(4);
  if (!magic || std::memcmp(magic, "OZSM", 4) != 0) {
    ErrorBoxes().Show("모델파일이 아닙니다. 형식을 다시한번 확인해주세요.");
    return false;
  }
  version = in.U8();
  const int minor = in.U8();
  // Any other minor version reads nothing more and leaves the model empty.
  if (minor >= 1 && minor <= 3 && !ReadBody(in, minor, fullName)) return false;
  fileName = fullName ? fullName : "";
  return true;
}

std::string C3dModelResV2::ReadName(modelfile::Reader& in) {
  const uint32_t length = in.U32();
  if (length == 0 || in.Ended()) return {};
  if (length > kMaxNameLength) {
    in.MarkDamaged("a name longer than 39 bytes");
    return {};
  }
  if (!in.Has(length)) {
    in.MarkDamaged("a name runs past the end of the file");
    return {};
  }
  // The name is used as text: it ends at its first NUL byte.
  return in.FixedString(length);
}

bool C3dModelResV2::ReadBody(modelfile::Reader& in, int minor, const char* fullName) {
  animLength = in.I32();
  shadeType = in.I32();
  alpha = in.U8();
  framesPerSecond = in.F32();

  std::vector<std::string> textureNames;
  if (minor < 3) {
    const int32_t textureCount = in.Count(4);
    for (int32_t i = 0; i < textureCount && !in.Ended(); ++i) textureNames.push_back(ReadName(in));
  }
  const int32_t rootCount = in.Count(4);
  for (int32_t i = 0; i < rootCount && !in.Ended(); ++i) {
    std::string name = ReadName(in);
    if (!in.Damaged()) rootNames.push_back(std::move(name));
  }

  // Name and parent lengths, texture count, matrix, the three counts of the
  // mesh, three tracks, and the texture-animation count of 2.3.
  const size_t minNodeSize = 4 + 4 + 4 + 48 + 4 + 4 + 4 + 3 * 4 + (minor == 3 ? 4 : 0);
  const int32_t nodeCount = in.Count(minNodeSize);
  for (int32_t i = 0; i < nodeCount && !in.Ended(); ++i) {
    std::unique_ptr<C3dNodeResV2> node = ReadNode(in, minor, textureNames);
    // A node cut by the end of the file is not kept.
    if (in.Ended()) break;
    AddNode(std::move(node));
  }
  if (!in.Damaged()) {
    LinkParents();
    const int32_t boxCount = in.Count(C3dVolumeBox::kFileSize);
    for (int32_t i = 0; i < boxCount; ++i) {
      if (!in.Has(C3dVolumeBox::kFileSize)) {
        in.Skip(C3dVolumeBox::kFileSize);
        break;
      }
      volumeBoxes.push_back(std::make_unique<C3dVolumeBox>(C3dVolumeBox::Read(in)));
    }
  }
  if (in.Damaged()) {
    ReportDamaged(fullName, in.DamageReason());
    Reset();
    return false;
  }
  return true;
}

std::unique_ptr<C3dNodeResV2> C3dModelResV2::ReadNode(modelfile::Reader& in, int minor,
                                                      const std::vector<std::string>& textureNames) {
  auto node = std::make_unique<C3dNodeResV2>(this);
  node->name = ReadName(in);
  node->parentName = ReadName(in);

  const int32_t refCount = in.Count(4);
  for (int32_t i = 0; i < refCount && !in.Ended(); ++i) {
    if (minor == 3) {
      const std::string name = ReadName(in);
      if (in.Damaged()) return node;
      AddNodeTexture(*node, name);
    } else {
      const int32_t index = in.I32();
      if (in.Ended()) break;
      if (index < 0 || size_t(index) >= textureNames.size()) {
        in.MarkDamaged("a texture index outside the texture list");
        return node;
      }
      AddNodeTexture(*node, textureNames[size_t(index)]);
    }
  }

  for (float& v : node->baseMatrix.m) v = in.F32();

  C3dMesh& mesh = *node->mesh;
  const int32_t vertexCount = in.Count(12);
  mesh.vertices.reserve(size_t(vertexCount));
  for (int32_t i = 0; i < vertexCount; ++i) {
    const float x = in.F32(), y = in.F32(), z = in.F32();
    mesh.vertices.push_back({x, y, z});
  }
  const int32_t texVertexCount = in.Count(12);
  mesh.texVertices.reserve(size_t(texVertexCount));
  for (int32_t i = 0; i < texVertexCount; ++i) {
    C3dTexVertex tv;
    tv.color = in.U32();
    tv.u = in.F32();
    tv.v = in.F32();
    mesh.texVertices.push_back(tv);
  }

  const int32_t faceCount = in.Count(minor == 1 ? 24 : 4 + kFaceFixedSize);
  mesh.faces.reserve(size_t(faceCount));
  for (int32_t i = 0; i < faceCount && !in.Ended(); ++i) {
    uint32_t length = 24;
    if (minor != 1) {
      length = in.U32();
      if (in.Ended()) break;
      if (length < kFaceFixedSize) {
        in.MarkDamaged("a face record shorter than 20 bytes");
        return node;
      }
      if (length > in.Remaining()) {
        in.MarkDamaged("a face record runs past the end of the file");
        return node;
      }
    }
    C3dFace face;
    for (uint16_t& v : face.vertIdx) v = in.U16();
    for (uint16_t& v : face.texVertIdx) v = in.U16();
    face.texIndex = in.U16();
    in.Skip(2);
    face.twoSided = in.I32();
    const uint32_t groups = (length - kFaceFixedSize) / 4;
    for (uint32_t g = 0; g < groups; ++g) face.smoothGroups.push_back(in.I32());
    in.Skip((length - kFaceFixedSize) % 4);
    if (in.Ended()) break;
    mesh.faces.push_back(std::move(face));
  }
  std::stable_sort(mesh.faces.begin(), mesh.faces.end(),
                   [](const C3dFace& a, const C3dFace& b) { return a.texIndex < b.texIndex; });
  mesh.ComputeNormals();

  in.Track([&](modelfile::Reader& r) { return node->scaleTrack.ReadVecKeys(r); });
  in.Track([&](modelfile::Reader& r) { return node->rotTrack.ReadRotKeysV2(r); });
  in.Track([&](modelfile::Reader& r) { return node->posTrack.ReadVecKeys(r); });

  if (minor == 3) {
    const int32_t animCount = in.Count(8);
    for (int32_t i = 0; i < animCount && !in.Ended(); ++i) {
      const int32_t textureIndex = in.I32();
      TexAnimTrack track;
      in.Track([&](modelfile::Reader& r) { return track.Read(r); });
      if (in.Ended()) break;
      // A later entry for the same texture replaces the earlier one.
      node->texAnims[textureIndex] = track;
    }
  }
  return node;
}
