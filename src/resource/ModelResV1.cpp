// ".rsm" model files, versions 1.0 to 1.5.
//
// Header: "OZSM", major 1, minor 0-5, animation length, shade type, the alpha
// byte from 1.4 on, 16 reserved bytes. Body: texture names (40 bytes each), the
// root node name, the nodes, the volume boxes (40-byte records from 1.3, 36
// bytes in 1.2, none before). Version 1.1 has 8-byte texture coordinates and
// 20-byte faces; every other version 12 and 24 bytes.
#include <algorithm>

#include "resource/File.h"
#include "resource/ModelFileReader.h"
#include "resource/ModelRes.h"
#include "resource/ResMgr.h"
#include "shell/ErrorBox.h"

namespace {

// Name, parent, texture count, matrix, position, angle, axis, scale and the
// four counts.
constexpr size_t kMinNodeSize = 40 + 40 + 4 + 48 + 12 + 4 + 12 + 12 + 4 + 4 + 4 + 4;

// The long form takes 24 bytes: 12 of indices, 2 of texture index, 2 skipped, 4 for the two-sided
// value and 4 for the smoothing group. The short form ends before the group, which becomes 0, and
// takes 20.
void ReadFace(modelfile::Reader& in, bool longForm, C3dFace& face) {
  for (uint16_t& v : face.vertIdx) v = in.U16();
  for (uint16_t& v : face.texVertIdx) v = in.U16();
  face.texIndex = in.U16();
  in.Skip(2);
  face.twoSided = in.I32();
  face.smoothGroups.assign(1, longForm ? in.I32() : 0);
}
}  // namespace

bool C3dModelResV1::Load(const char* fullName) {
  CFile file(Files());
  if (!file.Open(fullName, 0)) return false;
  const bool ok = LoadFromMemory(file.Data(), file.GetLength(), fullName);
  file.Close();
  return ok;
}

bool C3dModelResV1::LoadFromMemory(const uint8_t* data, size_t size, const char* fullName) {
  modelfile::Reader in(data, size);
  const uint8_t* magic = in.Take(4);
  // The null test covers an image with fewer than four bytes.
  if (!magic || std::memcmp(magic, "OZSM", 4) != 0) {
    ErrorBoxes().Show("모델파일이 아닙니다. 형식을 다시한번 확인해주세요.");
    return false;
  }
  version = in.U8();
  const int minor = in.U8();
  if (version != 1 || minor > 5) {
    ErrorBoxes().Show("지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다");
    return false;
  }
  animLength = in.I32();
  shadeType = in.I32();
  // Older files lack this byte, and reading it anyway would shift every later field by one.
  // ReadNode copies the value into each node, so it must be set before the nodes are read.
  alpha = minor >= 4 ? in.U8() : 255;
  in.Skip(16);

  std::vector<std::string> textureNames;
  const int32_t textureCount = in.Count(kNameField);
  for (int32_t i = 0; i < textureCount && !in.Ended(); ++i) {
    textureNames.push_back(in.FixedName(kNameField));
    // The match is case-sensitive and may lie anywhere in the name. The name also stays in the
    // texture list, so the nodes' texture indices keep their meaning.
    if (textureNames.back().find(".bik") != std::string::npos) videoTextureNames.push_back(textureNames.back());
  }
  const std::string rootName = in.FixedName(kNameField);

  // The minimum node size adds up to 188 bytes, so a count of 10 with fewer than 1880 bytes left
  // marks the file damaged before any node is read.
  const int32_t nodeCount = in.Count(kMinNodeSize);
  for (int32_t i = 0; i < nodeCount && !in.Ended(); ++i) {
    std::unique_ptr<C3dNodeResV1> node = ReadNode(in, minor, textureNames);
    // A node cut by the end of the file is not kept.
    if (in.Ended()) break;
    AddNode(std::move(node));
  }
  // Damage also ends the reader, so the loop above stops the same way for a cut file and a damaged
  // one. Only damage refuses the file; a cut file goes on with its complete nodes.
  if (in.Damaged()) {
    ReportDamaged(fullName, in.DamageReason());
    Reset();
    return false;
  }
  // Linking waits until all nodes are in the list, because a child may be stored before its
  // parent.
  LinkParents();
  rootNames.push_back(rootName);

  // Versions 1.0 and 1.1 store the box count but no boxes.
  const size_t boxSize = minor >= 3 ? 40 : minor == 2 ? 36 : 0;
  // The comma expression reads the stored count to step over it, then yields 0.
  const int32_t boxCount = boxSize ? in.Count(boxSize) : (in.I32(), 0);
  for (int32_t i = 0; i < boxCount; ++i) {
    auto box = std::make_unique<C3dVolumeBox>();
    box->size = {in.F32(), in.F32(), in.F32()};
    box->position = {in.F32(), in.F32(), in.F32()};
    box->rotation = {in.F32(), in.F32(), in.F32()};
    // The 36-byte record of version 1.2 has no flag, so its size stays as read. In the 40-byte
    // record a flag of 0 widens the box: a size of (10, 5, 10) becomes (13, 5, 13).
    if (boxSize == 40) {
      box->flag = in.I32();
      if (box->flag == 0) {
        box->size.x += 3.0f;
        box->size.z += 3.0f;
      }
    }
    volumeBoxes.push_back(std::move(box));
  }
  // The box count can be damaged too; the nodes already linked are then dropped with everything
  // else.
  if (in.Damaged()) {
    ReportDamaged(fullName, in.DamageReason());
    Reset();
    return false;
  }
  fileName = fullName ? fullName : "";
  return true;
}

std::unique_ptr<C3dNodeResV1> C3dModelResV1::ReadNode(modelfile::Reader& in, int minor,
                                                      const std::vector<std::string>& textureNames) {
  auto node = std::make_unique<C3dNodeResV1>(this);
  node->alpha = alpha;
  node->name = in.FixedName(kNameField);
  node->parentName = in.FixedName(kNameField);

  const int32_t refCount = in.Count(4);
  for (int32_t i = 0; i < refCount && !in.Ended(); ++i) {
    const int32_t index = in.I32();
    if (index < 0 || size_t(index) >= textureNames.size()) {
      in.MarkDamaged("a texture index outside the texture list");
      // The caller sees that the reader has ended and discards this partial node, whose destructor
      // gives back the textures added so far.
      return node;
    }
    AddNodeTexture(*node, textureNames[size_t(index)]);
  }

  // Nine matrix values, then the translation in m[9] to m[11]. With an identity matrix and
  // translation (5, 0, 0), the vertex (1, 2, 3) becomes (6, 2, 3).
  float m[12];
  for (float& v : m) v = in.F32();
  node->position = {in.F32(), in.F32(), in.F32()};
  node->rotationAngle = in.F32();
  node->rotationAxis = {in.F32(), in.F32(), in.F32()};
  node->scale = {in.F32(), in.F32(), in.F32()};

  C3dMesh& mesh = *node->mesh;
  const int32_t vertexCount = in.Count(12);
  mesh.vertices.reserve(size_t(vertexCount));
  for (int32_t i = 0; i < vertexCount; ++i) {
    // Separate declarators are initialised in order, so x, y and z follow the file; as operands of
    // one expression the reads would have no fixed order.
    const float x = in.F32(), y = in.F32(), z = in.F32();
    // The node matrix is applied at once and not kept.
    mesh.vertices.push_back({x * m[0] + y * m[3] + z * m[6] + m[9], x * m[1] + y * m[4] + z * m[7] + m[10],
                             x * m[2] + y * m[5] + z * m[8] + m[11]});
  }

  const bool shortForm = minor == 1;
  const int32_t texVertexCount = in.Count(shortForm ? 8 : 12);
  mesh.texVertices.reserve(size_t(texVertexCount));
  for (int32_t i = 0; i < texVertexCount; ++i) {
    C3dTexVertex tv;
    // The short form stores no colour, so all four bytes are set to full.
    tv.color = shortForm ? 0xFFFFFFFFu : in.U32();
    tv.u = in.F32();
    tv.v = in.F32();
    mesh.texVertices.push_back(tv);
  }

  const int32_t faceCount = in.Count(shortForm ? 20 : 24);
  mesh.faces.resize(size_t(faceCount));
  for (C3dFace& face : mesh.faces) ReadFace(in, !shortForm, face);
  // Brings faces with the same texture together, and the stable sort keeps file order within each
  // group: texture indices 2, 0, 2, 0 give faces 1, 3, 0, 2. Sorting before ComputeNormals means
  // the normals are computed for the final face order.
  std::stable_sort(mesh.faces.begin(), mesh.faces.end(),
                   [](const C3dFace& a, const C3dFace& b) { return a.texIndex < b.texIndex; });
  mesh.ComputeNormals();

  // The rotation keys close the node record. If the file stops before their count, the reader ends
  // without damage and the caller drops this node; keys that run past the end refuse the whole
  // file.
  in.Track([&](modelfile::Reader& r) { return node->rotTrack.ReadRotKeys(r); });
  return node;
}
