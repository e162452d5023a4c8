#pragma once
// The world's quadtree: the map's ground split four ways five times (1365
// nodes, 1024 leaves), each leaf listing the models that overlap it and the
// ground and attribute cells it covers, so that the view culls and draws leaf
// by leaf and the mouse ray is narrowed to a few leaves.
#include <cstdint>
#include <vector>

#include "math/Math3d.h"
#include "world/ground/Ground.h"

class C3dActor;
class C3dAttr;
struct WorldBoxTree;

class CWorldNode {
 public:
  static constexpr int kLeafDepth = 5;

  CWorldNode() = default;
  ~CWorldNode() { Destroy(); }
  CWorldNode(const CWorldNode&) = delete;
  CWorldNode& operator=(const CWorldNode&) = delete;

  // Makes the four children of every node down to the leaves (the box of this
  // node set already).
  void Split(int depth);
  // Deletes the subtrees.
  void Destroy();
  // Files a model into every leaf below whose box its oriented box overlaps.
  void InsertModel(C3dActor* model, int depth);
  // Takes every occurrence of the model out of the leaves below.
  void RemoveModel(C3dActor* model);
  void SetGroundRect(const C3dGround15* ground);
  void SetAttrRect(const C3dAttr* attr);
  // Computes the height ranges of the dirty leaves and widens their ancestors.
  void ComputeHeights(int depth);
  // Copies the bounds of a stored tree (depth first) and clears every dirty flag.
  void CopyBounds(const WorldBoxTree& tree);
  void MarkDirtyUp();

  CWorldNode* parent = nullptr;
  CWorldNode* children[4] = {nullptr, nullptr, nullptr, nullptr};
  float minX = 0, minY = 0, minZ = 0;
  float maxX = 0, maxY = 0, maxZ = 0;
  float centreX = 0, centreY = 0, centreZ = 0;
  float halfX = 0, halfY = 0, halfZ = 0;
  int32_t dirty = 1;
  std::vector<C3dActor*> models;
  const C3dGround15* ground = nullptr;
  CellRect groundRect;
  const C3dAttr* attr = nullptr;
  CellRect attrRect;

 private:
  void CopyBoundsFrom(const WorldBoxTree& tree, int& index, int depth);
};

// Separating-axis test of an oriented box against a node's box.
bool ObbOverlapsBox(const C3dOrientedBox& box, const CWorldNode& node);

// The leaves a ray meets, depth first, children in order 0 to 3.
class CWorldRayQuery {
 public:
  void Run(const float ray[6], const CWorldNode& root);
  bool TestBox(const CWorldNode& node) const;

  std::vector<const CWorldNode*> hits;
  C3dVector origin;
  C3dVector direction;
  float maxDistance = 0.0f;

 private:
  void Collect(const CWorldNode& node, int depth);
};
