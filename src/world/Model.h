#pragma once
// The background models of a map as the world keeps them: each placed model
// is a C3dActor with an oriented box (for the quadtree and the view's culling),
// the height range of its bounding box, the renderer frame of its last visit
// and its draw operations. The node trees and their animation clocks live in
// the model classes made by the world's model builder.
#include <cstdint>
#include <memory>

#include "math/Math3d.h"

class C3dGround15;
struct MapLight;
struct RSW_MODEL;

class C3dActor {
 public:
  virtual ~C3dActor() = default;
  // Advances the animation by one logic frame.
  virtual void UpdateAnimation() {}
  // Queues the model's faces; clip asks for screen clipping.
  virtual void Render(const C3dMatrix& view, bool clip) { (void)view, (void)clip; }

  C3dOrientedBox box;
  float minY = 0.0f;  // bounding-box height range
  float maxY = 0.0f;
  int32_t visitFrame = -1;  // the renderer frame of the last visit by the view
};

// Builds the model object of a world file's model record: the model resource,
// its node, the tree, the baked light. May run on the model-loader thread, so
// it reads only what is complete before the thread starts (the light and the
// ground). Null when the record's model or node cannot be had.
class ModelBuilder {
 public:
  virtual ~ModelBuilder() = default;
  virtual std::unique_ptr<C3dActor> BuildModel(const RSW_MODEL& record, const MapLight& light,
                                               const C3dGround15* ground) = 0;
};
