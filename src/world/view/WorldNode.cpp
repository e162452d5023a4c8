/*
 * Builds a four-way tree of boxes over the x/z plane and finds the leaves a ray meets. Split needs
 * the root's x and z bounds set; models and the ground and attribute rectangles are then filed
 * into its nodes and mark them dirty. ComputeHeights turns what dirty leaves hold into y ranges,
 * while CopyBounds takes stored boxes instead. CWorldRayQuery reads the resulting bounds and keeps
 * pointers to nodes, so its hits last only as long as the tree.
 */
#include "world/view/WorldNode.h"

#include <algorithm>
#include <cmath>

#include "resource/AttrRes.h"
#include "resource/WorldRes.h"
#include "world/view/Model.h"

namespace {
constexpr float kFar = 999999.0f;
}

// The y range starts wide open, so until heights are known InsertModel is in effect decided by x
// and z alone.
void CWorldNode::Split(int depth) {
  minY = -kFar;
  maxY = kFar;
  centreY = 0.0f;
  centreX = (minX + maxX) / 2;
  centreZ = (minZ + maxZ) / 2;
  if (depth >= kLeafDepth) return;
  for (int k = 0; k < 4; ++k) {
    auto* child = new CWorldNode();
    child->parent = this;
    // Bit 0 of k picks the x half and bit 1 the z half: child 1 is high x, low z. CopyBoundsFrom
    // relies on this order matching the stored tree.
    child->minX = (k & 1) ? centreX : minX;
    child->maxX = (k & 1) ? maxX : centreX;
    child->minZ = (k & 2) ? centreZ : minZ;
    child->maxZ = (k & 2) ? maxZ : centreZ;
    children[k] = child;
    child->Split(depth + 1);
  }
}

void CWorldNode::Destroy() {
  for (CWorldNode*& child : children) {
    // The child's destructor calls Destroy in turn, which frees the whole subtree. Nulling the
    // pointer makes a second call harmless and turns this node into a leaf for the children[0]
    // tests.
    delete child;
    child = nullptr;
  }
}

void CWorldNode::MarkDirtyUp() {
  for (CWorldNode* n = this; n; n = n->parent) n->dirty = 1;
}

void CWorldNode::InsertModel(C3dActor* model, int depth) {
  if (depth >= kLeafDepth || !children[0]) {
    models.push_back(model);
    MarkDirtyUp();
    return;
  }
  for (CWorldNode* child : children) {
    // A model across a border goes into several leaves, so whoever walks the leaves can meet it
    // more than once.
    if (child && ObbOverlapsBox(model->box, *child)) child->InsertModel(model, depth + 1);
  }
}

void CWorldNode::RemoveModel(C3dActor* model) {
  if (!children[0]) {
    // Every leaf is searched without testing the box, so a model is found even if its box changed
    // after it was filed.
    const auto end = std::remove(models.begin(), models.end(), model);
    if (end != models.end()) {
      models.erase(end, models.end());
      MarkDirtyUp();
    }
    return;
  }
  for (CWorldNode* child : children) {
    if (child) child->RemoveModel(model);
  }
}

void CWorldNode::SetGroundRect(const C3dGround15* g) {
  ground = g;
  if (g) {
    g->WorldToCell(minX, minZ, groundRect.x0, groundRect.y0);
    g->WorldToCell(maxX, maxZ, groundRect.x1, groundRect.y1);
  }
  dirty = 1;
  for (CWorldNode* child : children) {
    if (child) child->SetGroundRect(g);
  }
}

void CWorldNode::SetAttrRect(const C3dAttr* a) {
  attr = a;
  if (a) {
    const float size = static_cast<float>(a->CellSize());
    // Cell 0 lies half the grid from the world's origin. The floor matters for negative positions:
    // with width 200, size 5 and minX -12, -2.4 becomes -3 and the cell is 97, where truncation
    // would give 98.
    attrRect.x0 = a->Width() / 2 + static_cast<int>(std::floor(minX / size));
    attrRect.y0 = a->Height() / 2 + static_cast<int>(std::floor(minZ / size));
    attrRect.x1 = a->Width() / 2 + static_cast<int>(std::floor(maxX / size));
    attrRect.y1 = a->Height() / 2 + static_cast<int>(std::floor(maxZ / size));
  }
  dirty = 1;
  for (CWorldNode* child : children) {
    if (child) child->SetAttrRect(a);
  }
}

void CWorldNode::ComputeHeights(int depth) {
  dirty = 0;
  if (depth < kLeafDepth && children[0]) {
    for (CWorldNode* child : children) {
      // Clean subtrees are skipped, which is why a change in a leaf has to mark all its ancestors.
      if (child && child->dirty) child->ComputeHeights(depth + 1);
    }
    return;
  }
  // The attribute range starts inverted so that a missing grid never wins the min and max below; a
  // missing ground counts as height 0.
  float gLow = 0, gHigh = 0, aLow = kFar, aHigh = -kFar;
  if (ground) ground->GetRectHeightRange(groundRect, gLow, gHigh);
  if (attr) attr->GetHeightRange(attrRect.x0, attrRect.y0, attrRect.x1, attrRect.y1, aLow, aHigh);
  float low = std::min(gLow, aLow), high = std::max(gHigh, aHigh);
  for (const C3dActor* model : models) {
    low = std::min(low, model->minY);
    high = std::max(high, model->maxY);
  }
  minY = low;
  maxY = high;
  for (CWorldNode* n = this; n; n = n->parent) {
    n->minY = std::min(n->minY, low);
    n->maxY = std::max(n->maxY, high);
    n->centreY = (n->minY + n->maxY) / 2;
    n->halfX = n->maxX - n->centreX;
    n->halfY = n->maxY - n->centreY;
    n->halfZ = n->maxZ - n->centreZ;
  }
}

void CWorldNode::CopyBounds(const WorldBoxTree& tree) {
  int index = 0;
  CopyBoundsFrom(tree, index, 0);
}

void CWorldNode::CopyBoundsFrom(const WorldBoxTree& tree, int& index, int depth) {
  // The index is shared by the whole recursion: 0 is the root, 1 its first child, 2 that child's
  // first child. If the stored tree runs out, the remaining nodes keep their bounds and dirty
  // flags.
  if (index >= static_cast<int>(tree.nodes.size())) return;
  const WorldBoxNode& n = tree.nodes[static_cast<size_t>(index++)];
  maxX = n.maximum.x, maxY = n.maximum.y, maxZ = n.maximum.z;
  minX = n.minimum.x, minY = n.minimum.y, minZ = n.minimum.z;
  halfX = n.size.x, halfY = n.size.y, halfZ = n.size.z;
  centreX = n.centre.x, centreY = n.centre.y, centreZ = n.centre.z;
  dirty = 0;
  if (depth >= kLeafDepth) return;
  for (CWorldNode* child : children) {
    if (child) child->CopyBoundsFrom(tree, index, depth + 1);
  }
}

bool ObbOverlapsBox(const C3dOrientedBox& a, const CWorldNode& node) {
  const C3dVector bCentre{(node.minX + node.maxX) / 2, (node.minY + node.maxY) / 2, (node.minZ + node.maxZ) / 2};
  const float bHalf[3] = {(node.maxX - node.minX) / 2, (node.maxY - node.minY) / 2, (node.maxZ - node.minZ) / 2};
  const C3dVector bAxis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const C3dVector t = bCentre - a.center;
  auto separated = [&](const C3dVector& l) {
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += std::fabs(a.axis[i].Dot(l)) * a.halfExtent[i];
      rb += std::fabs(bAxis[i].Dot(l)) * bHalf[i];
    }
    // Boxes that just touch count as overlapping. Parallel edges give a zero cross product, for
    // which this is 0 > 0.000001, so such an axis never separates.
    return std::fabs(t.Dot(l)) - (ra + rb) > 0.000001f;
  };
  for (const C3dVector& l : bAxis) {
    if (separated(l)) return false;
  }
  for (const C3dVector& l : a.axis) {
    if (separated(l)) return false;
  }
  for (const C3dVector& u : a.axis) {
    for (const C3dVector& v : bAxis) {
      const C3dVector l{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
      if (separated(l)) return false;
    }
  }
  return true;
}

void CWorldRayQuery::Run(const float ray[6], const CWorldNode& root) {
  hits.clear();
  origin = {ray[0], ray[1], ray[2]};
  direction = {ray[3], ray[4], ray[5]};
  maxDistance = kFar;
  // The root's own box is not tested, and a root without children gives no hits.
  for (const CWorldNode* child : root.children) {
    if (child && TestBox(*child)) Collect(*child, 1);
  }
}

bool CWorldRayQuery::TestBox(const CWorldNode& node) const {
  float t = kFar, r = -kFar;
  const float mins[3] = {node.minX, node.minY, node.minZ}, maxs[3] = {node.maxX, node.maxY, node.maxZ};
  const float o3[3] = {origin.x, origin.y, origin.z}, d3[3] = {direction.x, direction.y, direction.z};
  for (int i = 0; i < 3; ++i) {
    const float c = (mins[i] + maxs[i]) / 2, o = c - o3[i], h = maxs[i] - c;
    if (std::fabs(d3[i]) > 0.00001f) {
      const float u = (o + h) / d3[i], v = (o - h) / d3[i];
      // t is the nearest exit and r the farthest entry so far. From x 0 along +1, a box from 10 to
      // 20 gives u = 20 and v = 10, so t = 20 and r = 10. An exit before the entry or behind the
      // origin is a miss.
      t = std::min(t, std::min(std::max(u, v), kFar));
      r = std::max(r, std::max(std::min(u, v), -kFar));
      if (t < r || t < 0) return false;
    } else if (o < -h || o > h) {
      // A ray parallel to the axis passes wherever it lies inside the box's
      // extent on it (counting only 0.7 of the half size lost every ray along
      // the border between two nodes: the screen's middle column never
      // reached the ground with the camera facing north).
      return false;
    }
  }
  // The entry is the distance that counts when the ray starts outside the box, the exit when it
  // starts inside.
  if (r > 0 && r > maxDistance) return false;
  if (r <= 0 && t > maxDistance) return false;
  return true;
}

void CWorldRayQuery::Collect(const CWorldNode& node, int depth) {
  if (depth >= CWorldNode::kLeafDepth || !node.children[0]) {
    hits.push_back(&node);
    return;
  }
  for (const CWorldNode* child : node.children) {
    if (child && TestBox(*child)) Collect(*child, depth + 1);
  }
}
