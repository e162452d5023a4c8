// Face and corner normals with smoothing groups.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "math/MeshNormals.h"

namespace {

C3dFace Face(uint16_t a, uint16_t b, uint16_t c, std::initializer_list<int32_t> groups) {
  C3dFace f;
  f.vertIdx[0] = a;
  f.vertIdx[1] = b;
  f.vertIdx[2] = c;
  f.smoothGroups = groups;
  return f;
}

void ExpectVecNear(const C3dVector& got, const C3dVector& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

bool Finite(const C3dVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Two triangles folded along the edge (0, 0, 0) - (1, 0, 0): one in the xy plane
// (normal -z), one in the xz plane (normal +y). Vertices 0 and 1 are shared.
C3dMesh Fold(std::initializer_list<int32_t> g0, std::initializer_list<int32_t> g1) {
  C3dMesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  m.faces = {Face(0, 1, 2, g0), Face(0, 1, 3, g1)};
  return m;
}

const C3dVector kN0{0, 0, -1};
const C3dVector kN1{0, 1, 0};

}  // namespace

TEST(MeshNormals, FaceNormalIsTheCrossProductOfTheEdgesAtTheThirdCorner) {
  C3dMesh m = Fold({1}, {2});
  m.ComputeNormals();
  ASSERT_EQ(m.faceNormals.size(), 2u);
  EXPECT_EQ(m.faceNormals[0], kN0);  // (B - C) x (A - C)
  EXPECT_EQ(m.faceNormals[1], kN1);
  // Groups that do not meet: flat shading.
  ASSERT_EQ(m.cornerNormals.size(), 6u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(m.cornerNormals[k], kN0);
    EXPECT_EQ(m.cornerNormals[3 + k], kN1);
  }
}

TEST(MeshNormals, SmoothingGroupsAreComparedAsValues) {
  const float r5 = 1 / std::sqrt(5.0f);
  const float h = std::sqrt(0.5f);
  struct Case {
    const char* name;
    std::initializer_list<int32_t> g0, g1;
    C3dVector shared0, shared1;  // corner normals of face 0 and face 1 at a shared vertex
  } cases[] = {
      // Same value: each face adds itself and the other once.
      {"same group", {4}, {4}, {0, h, -h}, {0, h, -h}},
      // Values, not bit masks: 1 and 3 share the bit 1 but not the value.
      {"1 and 3", {1}, {3}, kN0, kN1},
      // {1, 2} and {2, 3}: face 0 adds itself for 1 and 2 and face 1 for 2.
      {"overlapping lists", {1, 2}, {2, 3}, {0, r5, -2 * r5}, {0, 2 * r5, -r5}},
      // {1, 1}: every match of face 0 counts twice, itself included.
      {"repeated value", {1, 1}, {1}, {0, h, -h}, {0, h, -h}},
      {"repeated value against two", {1, 1}, {1, 2}, {0, h, -h}, {0, 2 * r5, -r5}},
      {"two against repeated", {1, 2}, {2, 2}, {0, r5, -2 * r5}, {0, h, -h}},
  };
  for (const Case& c : cases) {
    C3dMesh m = Fold(c.g0, c.g1);
    m.ComputeNormals();
    // Vertex 0 is corner 0 of both faces.
    ExpectVecNear(m.cornerNormals[0], c.shared0, c.name);
    ExpectVecNear(m.cornerNormals[3], c.shared1, c.name);
    // Vertex 2 belongs to face 0 only.
    ExpectVecNear(m.cornerNormals[2], kN0, c.name);
  }
}

TEST(MeshNormals, ClosedSmoothSurfaceGetsRadialNormals) {
  // An octahedron, all faces in one group: by symmetry every corner normal
  // points from the centre to its vertex.
  C3dMesh m;
  m.vertices = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const uint16_t tris[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
  for (const auto& t : tris) m.faces.push_back(Face(t[0], t[1], t[2], {7}));
  m.ComputeNormals();
  for (size_t i = 0; i < m.faces.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      const C3dVector v = m.vertices[m.faces[i].vertIdx[k]];
      const C3dVector n = m.cornerNormals[3 * i + k];
      // Our winding faces inwards; the normal is radial either way.
      ExpectVecNear(n, v * (n.Dot(v) < 0 ? -1.0f : 1.0f), "radial");
      EXPECT_NEAR(std::fabs(n.Dot(v)), 1.0f, 1e-6);
    }
  }
}

TEST(MeshNormals, CasesWithoutADirectionStayFinite) {
  // A face without smoothing values: flat, and it adds nothing to its neighbour.
  {
    C3dMesh m = Fold({}, {1});
    m.ComputeNormals();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(m.cornerNormals[k], kN0);
    for (int k = 3; k < 6; ++k) EXPECT_EQ(m.cornerNormals[k], kN1);
  }
  // A face without area (collinear corners, or a vertex named twice) has the
  // normal 0 and does not disturb its smoothed neighbour.
  {
    C3dMesh m = Fold({1}, {1});
    m.vertices.push_back({2, 0, 0});
    m.faces.push_back(Face(0, 1, 4, {1}));
    m.faces.push_back(Face(0, 0, 2, {1}));
    m.ComputeNormals();
    EXPECT_EQ(m.faceNormals[2], C3dVector());
    EXPECT_EQ(m.faceNormals[3], C3dVector());
    for (const C3dVector& n : m.cornerNormals) EXPECT_TRUE(Finite(n));
    const float h = std::sqrt(0.5f);
    ExpectVecNear(m.cornerNormals[0], {0, h, -h}, "neighbour of a flat face");
    ExpectVecNear(m.cornerNormals[6], {0, h, -h}, "flat face at a smoothed vertex");
    EXPECT_EQ(m.cornerNormals[8], C3dVector());  // vertex 4: only the flat face
  }
  // Two coplanar faces facing opposite ways in one group cancel out: the corner
  // takes its face's normal.
  {
    C3dMesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.faces = {Face(0, 1, 2, {1}), Face(0, 2, 1, {1})};
    m.ComputeNormals();
    EXPECT_EQ(m.cornerNormals[0], m.faceNormals[0]);
    EXPECT_EQ(m.cornerNormals[3], m.faceNormals[1]);
  }
  // A vertex index beyond the vertex array: no read outside it.
  {
    C3dMesh m = Fold({1}, {1});
    m.faces.push_back(Face(0, 1, 900, {1}));
    m.ComputeNormals();
    EXPECT_EQ(m.faceNormals[2], C3dVector());
    for (const C3dVector& n : m.cornerNormals) EXPECT_TRUE(Finite(n));
  }
}

TEST(MeshNormals, EmptyMeshAndRecomputation) {
  C3dMesh empty;
  empty.ComputeNormals();
  EXPECT_TRUE(empty.faceNormals.empty());
  EXPECT_TRUE(empty.cornerNormals.empty());

  C3dMesh m = Fold({1}, {1});
  m.ComputeNormals();
  const std::vector<C3dVector> first = m.cornerNormals;
  m.ComputeNormals();  // starts again from 0, not from the last result
  EXPECT_EQ(m.cornerNormals, first);
}
