#pragma once
// The mesh of one model node: vertices, texture coordinates and faces as read
// from the model file, plus the face and corner normals computed once after
// loading. Corner normals are smoothed only across faces that share a vertex
// and a smoothing-group value, so a model can have hard and soft edges.
#include <array>
#include <cstdint>
#include <vector>

#include "math/Math3d.h"

// A texture coordinate record of the model files (12 bytes: colour, u, v).
struct C3dTexVertex {
  uint32_t color = 0;
  float u = 0.0f;
  float v = 0.0f;
};

struct C3dFace {
  uint16_t vertIdx[3] = {0, 0, 0};
  uint16_t texVertIdx[3] = {0, 0, 0};
  uint16_t texIndex = 0;  // index into the node's texture list
  int32_t twoSided = 0;
  // One value in version-1 and version-2.1 files, 0 or more in later versions.
  // Compared as whole values, not as bit masks.
  std::vector<int32_t> smoothGroups;
};

class C3dMesh {
 public:
  C3dMesh() = default;


  // Fills faceNormals (one per face) and cornerNormals (three per face; corner k
  // of face i is entry 3i + k) from the vertices, faces and smoothing groups.
  // Running it again recomputes from scratch.
  //
  // Cases that have no direction of their own store a finite value instead of
  // dividing by 0: a face without area, or one naming a vertex that does not
  // exist, gets the normal (0, 0, 0); a corner whose smoothed sum has no length
  // (a face without smoothing values, or neighbours that cancel out) takes its
  // face's normal.
  void ComputeNormals();

  std::vector<C3dVector> vertices;
  std::vector<C3dFace> faces;
  std::vector<C3dTexVertex> texVertices;
  std::vector<C3dVector> faceNormals;    // empty until ComputeNormals
  std::vector<C3dVector> cornerNormals;  // empty until ComputeNormals
};
