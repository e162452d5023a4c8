#include "math/MeshNormals.h"

#include <algorithm>
#include <cmath>

namespace {

bool HasLength(const C3dVector& v, float& len) {
  len = SqrtF(v.x * v.x + v.y * v.y + v.z * v.z);
  return len > 0.0f && std::isfinite(len);
}

}  // namespace

void C3dMesh::ComputeNormals() {
  const size_t faceCount = faces.size();
  const size_t vertexCount = vertices.size();

  // Face normals: n = (B - C) x (A - C), divided by its length.
  faceNormals.assign(faceCount, C3dVector{});
  for (size_t i = 0; i < faceCount; ++i) {
    const C3dFace& f = faces[i];
    if (f.vertIdx[0] >= vertexCount || f.vertIdx[1] >= vertexCount || f.vertIdx[2] >= vertexCount) continue;
    const C3dVector& a = vertices[f.vertIdx[0]];
    const C3dVector& b = vertices[f.vertIdx[1]];
    const C3dVector& c = vertices[f.vertIdx[2]];
    const C3dVector n = (b - c).Cross(a - c);
    float len;
    if (HasLength(n, len)) faceNormals[i] = {n.x / len, n.y / len, n.z / len};
  }

  // The faces that use each vertex, in face order and corner order (a face that
  // names one vertex twice is listed twice), as offsets into one flat list.
  uint32_t maxIndex = 0;
  for (const C3dFace& f : faces) {
    for (uint16_t v : f.vertIdx) maxIndex = std::max<uint32_t>(maxIndex, v);
  }
  std::vector<uint32_t> start(faceCount == 0 ? 1 : maxIndex + 2, 0);
  for (const C3dFace& f : faces) {
    for (uint16_t v : f.vertIdx) ++start[v + 1];
  }
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<uint32_t> users(faceCount * 3);
  {
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (size_t i = 0; i < faceCount; ++i) {
      for (uint16_t v : faces[i].vertIdx) users[fill[v]++] = static_cast<uint32_t>(i);
    }
  }

  // Corner normals: for each listed face j and each smoothing value g of face i
  // (in order), add face j's normal when g is among face j's values.
  cornerNormals.assign(faceCount * 3, C3dVector{});
  for (size_t i = 0; i < faceCount; ++i) {
    const std::vector<int32_t>& groups = faces[i].smoothGroups;
    for (int k = 0; k < 3; ++k) {
      C3dVector& sum = cornerNormals[3 * i + k];
      const uint16_t v = faces[i].vertIdx[k];
      for (uint32_t u = start[v]; u < start[v + 1]; ++u) {
        const uint32_t j = users[u];
        const std::vector<int32_t>& other = faces[j].smoothGroups;
        for (int32_t g : groups) {
          if (std::find(other.begin(), other.end(), g) != other.end()) sum += faceNormals[j];
        }
      }
    }
  }

  for (size_t i = 0; i < faceCount; ++i) {
    for (int k = 0; k < 3; ++k) {
      C3dVector& n = cornerNormals[3 * i + k];
      float len;
      if (HasLength(n, len)) {
        n = {n.x / len, n.y / len, n.z / len};
      } else {
        n = faceNormals[i];
      }
    }
  }
}
