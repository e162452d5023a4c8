#pragma once
// The 3D models that stand on a map: a C3dActor per placed model holding a
// tree of C3dNode objects that mirrors the node tree of its model resource,
// one class pair per model generation (C3dActorV1 / C3dNodeV1 for the first,
// C3dActorV2 / C3dNodeV2 for the second). A model object places the model in
// the world, runs its animation clock, bakes per-face vertex colours from the
// map's light once, keeps an oriented bounding box for culling, picking and
// the quadtree, and queues its faces as transformed-and-lit triangles.
//
// Meshes and textures stay with the model resource. Each node keeps its own
// projection and output vertex buffers (made when it is first drawn) so that
// drawing allocates nothing per frame after the first; a node is drawn at most
// once a frame.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "math/KeyTrack.h"
#include "math/Math3d.h"

class C3dActor;
class C3dGround15;
class C3dMesh;
class C3dModelRes;
class C3dNodeRes;
class ModelTexture;
class CRenderer;
class CResMgr;
class CTexture;
class WorldRenderer;
struct MapLight;
struct RSW_MODEL;

// A model resource's video texture at a placed model's position (the
// resource layer's C3dModelRes::RegisterVideoTextures calls it).
using ModelVideoClipHook = std::function<void(const std::string& clipName, float x, float y, float z)>;

// The colours (blue in the low byte, then green, red, alpha) and UVs of a face.
struct FaceLight {
  uint32_t color[3] = {0, 0, 0};
  float u[3] = {0, 0, 0};
  float v[3] = {0, 0, 0};
};

struct VolumeBox {
  C3dVector size, position, rotation;
  C3dVector corners[8];
  C3dMatrix local, inverseLocal;
  int32_t flag = 0;
};

// What drawing reads besides the model: the renderer, the render textures of
// the resource's textures, and the map's light levels.
struct ModelDrawContext {
  WorldRenderer* renderer = nullptr;
  const MapLight* light = nullptr;
};

class C3dNode {
 public:
  explicit C3dNode(C3dActor* owner, C3dNode* parent) : owner(owner), parent(parent) {}
  virtual ~C3dNode() = default;
  C3dNode(const C3dNode&) = delete;
  C3dNode& operator=(const C3dNode&) = delete;

  virtual void Build(const C3dNodeRes& res) = 0;
  virtual void Animate(double time) = 0;
  void Render(const C3dMatrix& parentMatrix, bool mirrored, bool clip, uint8_t drawByte, const ModelDrawContext& draw);
  C3dNode* FindByName(const std::string& name);
  void ExpandBounds(C3dVector& low, C3dVector& high, const C3dMatrix& parentMatrix) const;
  void BakeLighting(const C3dMatrix& parentMatrix, const MapLight& light, int shadeType, const C3dGround15* ground);

  std::string name;
  C3dActor* owner;
  C3dNode* parent;
  std::vector<std::unique_ptr<C3dNode>> children;
  const C3dMesh* mesh = nullptr;
  C3dMatrix local;
  // The resource's textures; their render textures are asked for when drawing
  // (uploads happen on the main thread only).
  std::vector<ModelTexture*> textures;
  float alpha = 1.0f;
  std::vector<FaceLight> faceLights;
  std::vector<std::array<uint8_t, 9>> intensities;  // 0-255 each
  // UV transforms of the last Animate (second generation), by texture index:
  // the texture-animation channels (offsets, scales, angle).
  std::map<int32_t, std::array<float, kTexAnimChannelCount>> uvTransforms;

 protected:
  void CopyCommon(const C3dNodeRes& res);
  // The first generation's facing test differs from the second's.
  virtual bool FacesViewer(const TLVertex& a, const TLVertex& b, const TLVertex& c) const = 0;
  virtual bool IsTwoSided(int32_t value) const = 0;

 private:
  std::vector<TLVertex> projected_;
  std::vector<TLVertex> output_;
};

class C3dNodeV1 : public C3dNode {
 public:
  using C3dNode::C3dNode;
  void Build(const C3dNodeRes& res) override;
  void Animate(double time) override;

  C3dScaleTrack scaleTrack;
  C3dRotTrack rotTrack;
  C3dPosTrack posTrack;

 protected:
  bool FacesViewer(const TLVertex& a, const TLVertex& b, const TLVertex& c) const override;
  bool IsTwoSided(int32_t value) const override { return value != 0; }
};

class C3dNodeV2 : public C3dNode {
 public:
  using C3dNode::C3dNode;
  void Build(const C3dNodeRes& res) override;
  void Animate(double frame) override;

  C3dMatrix offset;
  C3dMatrix base;
  C3dVecTrack scaleTrack;
  C3dRotTrack rotTrack;
  C3dVecTrack posTrack;
  std::map<int32_t, TexAnimTrack> texAnims;

 protected:
  bool FacesViewer(const TLVertex& a, const TLVertex& b, const TLVertex& c) const override;
  bool IsTwoSided(int32_t value) const override { return value == 1; }
};

class C3dActor {
 public:
  virtual ~C3dActor() = default;
  virtual void Create(const C3dModelRes& res) { (void)res; }
  virtual void UpdateMatrix();
  virtual void UpdateBounds() {}
  // Bakes the face colours with the map's light and the ground under the model (null: white).
  virtual void BakeLighting(const MapLight& light, const C3dGround15* ground) { (void)light, (void)ground; }
  virtual void SetAnimTime(double time) { (void)time; }
  // Advances the animation by one clock step.
  virtual void UpdateAnimation() {}
  // Queues the model's faces; clip asks for screen clipping.
  virtual void Render(const C3dMatrix& view, bool clip) { (void)view, (void)clip; }
  virtual C3dNode* FindNode(const std::string& name) { (void)name; return nullptr; }
  // Marks the model as covering when it may fade and the ray meets its bounds.
  virtual void TestRayCover(const C3dRay& ray) {
    if (mayFade && RayHitsBox(ray, box)) covering = 1;
  }
  virtual void SetAnimSpeed(float speed) { animSpeed = speed != 0.0f ? speed / 3.0f : 0.0f; }
  void AddVolumeBoxes(const C3dModelRes& res);
  void SetDrawContext(const ModelDrawContext& draw) { draw_ = draw; }
  // Mirrored when an odd number of scale components is negative.
  bool IsMirrored() const;

  C3dVector position;
  C3dVector rotation;
  C3dVector scale{1, 1, 1};
  C3dVector centring;
  C3dMatrix matrix, inverse;
  uint8_t dirty = 1;
  // The oriented bounds: half extents, centre and axes, the eight corners and
  // their axis-aligned box.
  C3dOrientedBox box;
  C3dVector corners[8];
  C3dVector aabbMin, aabbMax;
  float minY = 0.0f;  // height range of the bounds (for the quadtree)
  float maxY = 0.0f;
  int32_t visitFrame = -1;  // the renderer frame of the last visit by the view
  uint8_t mayFade = 0, covering = 0, alpha = 255, drawByte = 0;
  std::vector<VolumeBox> volumeBoxes;
  int32_t animMode = 2;
  float animSpeed = 0.0f;
  int32_t shadeType = 0;

 protected:
  // Rotation and scale of the model: Scale x RotY x RotX x RotZ.
  C3dMatrix Orientation() const;
  void FinishBounds(const C3dVector& low, const C3dVector& high);
  ModelDrawContext draw_;
};

class C3dActorV1 : public C3dActor {
 public:
  void Create(const C3dModelRes& res) override;
  void UpdateMatrix() override;
  void UpdateBounds() override;
  void BakeLighting(const MapLight& light, const C3dGround15* ground) override;
  void SetAnimTime(double time) override;
  void UpdateAnimation() override;
  void Render(const C3dMatrix& view, bool clip) override;
  C3dNode* FindNode(const std::string& name) override { return root ? root->FindByName(name) : nullptr; }

  std::unique_ptr<C3dNodeV1> root;
  int32_t currentFrame = 0;
  int32_t animLength = 0;
  uint32_t lastTick = 0;
};

class C3dActorV2 : public C3dActor {
 public:
  C3dActorV2();
  void Create(const C3dModelRes& res) override;
  void UpdateMatrix() override;
  void UpdateBounds() override;
  void BakeLighting(const MapLight& light, const C3dGround15* ground) override;
  void SetAnimTime(double time) override;
  void UpdateAnimation() override;
  void Render(const C3dMatrix& view, bool clip) override;
  C3dNode* FindNode(const std::string& name) override;
  void SetAnimSpeed(float speed) override { animSpeed = speed; }

  std::vector<std::unique_ptr<C3dNodeV2>> roots;
  float framesPerSecond = 0.0f;
  double duration = 0.0;
  uint32_t startTick = 0;
};

// Builds the model object of a world file's model record: the model resource,
// its node, the tree, the baked light. May run on the model-loader thread, so
// it reads only what is complete before the thread starts (the light and the
// ground). Null when the record's model or node cannot be had. A model
// resource's video textures are registered at the record's position through
// videoClips (empty: not registered).
class ModelBuilder {
 public:
  virtual ~ModelBuilder() = default;
  virtual std::unique_ptr<C3dActor> BuildModel(const RSW_MODEL& record, const MapLight& light,
                                               const C3dGround15* ground, const ModelVideoClipHook& videoClips) = 0;
};

// The model builder over the resource manager.
class ResourceModelBuilder : public ModelBuilder {
 public:
  // Models draw through the renderer port with the light of the world that builds them.
  ResourceModelBuilder(CResMgr& resources, WorldRenderer* renderer) : resources_(resources), textures_(renderer) {}
  std::unique_ptr<C3dActor> BuildModel(const RSW_MODEL& record, const MapLight& light,
                                       const C3dGround15* ground, const ModelVideoClipHook& videoClips) override;

 private:
  CResMgr& resources_;
  WorldRenderer* textures_;
};

// Builds a model object from a resource (null for an unknown generation).
std::unique_ptr<C3dActor> MakeModelObject(const C3dModelRes& res);
