#pragma once
// The camera of the game mode and its drawing of the world: the camera eases
// toward its targets once per logic frame, stays above the ground and plays a
// timed shake; each drawn frame it culls the quadtree against the view frustum
// and draws the visible ground leaves, the models, the cell markers, every
// world object and the effects. CActorPickNode collects the screen boxes of
// pickable objects during a frame's drawing and answers the one under the mouse.
#include <cstdint>
#include <memory>
#include <vector>

#include "math/Math3d.h"

class CRenderer;
class CWorld;
class CWorldNode;

class CFrustum {
 public:
  struct Plane {
    C3dVector n;
    float d = 0.0f;
  };
  // The six planes (left, right, bottom, top, near at depth 10, far at 1500)
  // of a view with the given horizontal and vertical slopes, then the leaves.
  void Build(float xSlope, float ySlope, const C3dMatrix& view, const CWorldNode* root);
  // 1 inside, 0 crossing, -1 outside for a box of centre and half sizes.
  int TestBox(const C3dVector& centre, const float half[3]) const;
  int TestOrientedBox(const C3dOrientedBox& box) const;
  void Clear() {
    inside.clear();
    partly.clear();
  }

  std::vector<const CWorldNode*> inside;
  std::vector<const CWorldNode*> partly;
  Plane planes[6];

 private:
  void CollectLeaves(const CWorldNode* node, int depth, bool isInside);
};

// What the view draws besides the world's own objects.
class ViewDrawHooks {
 public:
  virtual ~ViewDrawHooks() = default;
  virtual void DrawRouteMarkers(const C3dMatrix& view) = 0;
  virtual void RenderEffects() = 0;
};

class CView {
 public:
  CView() = default;
  virtual ~CView() = default;

  virtual void ResetCamera();
  virtual void OnExit() {}
  // renderer may be null: nothing is drawn.
  virtual void Render(CRenderer* renderer);
  virtual void Process();

  void SetWorld(CWorld* w) { world = w; }
  void SetHooks(ViewDrawHooks* hooks) { hooks_ = hooks; }
  // The renderer whose size gives the slopes of the sprite depth factors (null: 480 lines).
  void SetRenderer(CRenderer* renderer) { renderer_ = renderer; }

  void AddTargetRotation(float delta) { targetRotation += delta; }
  void AddTargetLatitude(float delta) { targetLatitude += delta; }
  void AddTargetDistance(float delta) { targetDistance += delta; }
  C3dVector GetViewDir() const;
  C3dMatrix GetViewForRotation(float rotation) const;
  void StartShake(int active, int durationCode, float ampAt, float ampDist, float ampLat);
  void SetShakeAmplitudes(float at, float dist, float lat) {
    shakeAmpAt = at, shakeAmpDist = dist, shakeAmpLat = lat;
  }
  void SetUpVector(float x, float y, float z) { up = {x, y, z}; }
  // Whether at least one logic frame ran in the frame being drawn (models animate then).
  void SetLogicFramesRan(bool ran) { logicFramesRan_ = ran; }

  float shakeAmpAt = 0, shakeAmpDist = 0, shakeAmpLat = 0;
  int32_t shakeActive = 0;
  uint32_t shakeStart = 0;
  uint32_t shakeDuration = 0;
  C3dVector at;
  float latitude = 0, rotation = 0, distance = 0;
  C3dVector targetAt;
  float targetLatitude = 0, targetRotation = 0, targetDistance = 0;
  C3dVector eye;
  C3dVector up{0, 1, 0};
  C3dMatrix view;
  C3dMatrix invView;
  CFrustum frustum;
  CWorld* world = nullptr;

  // Set by Render, cleared by a shake step (at most one shake step per drawn frame).
  bool viewDrawn = false;
  // The fixed-camera option: the look-at point follows the player exactly.
  bool fixedCamera = false;
  // The sprite depth factors of the last camera step.
  float spriteDepthSlope = 0, spriteDepthSlopeInv = 0, spriteDepthBias = 0, spriteDepthOffset = 0;
  // The mouse-cell marker: shown when not hidden, at an attribute cell and colour.
  bool cellMarkerHidden = true;
  int cellMarkerX = 0, cellMarkerY = 0;
  uint32_t cellMarkerColor = 0xFFFFFFFFu;
  // Above 0: the marker covers the square of cells this many cells around it
  // (at most kMaxCellMarkerRange).
  static constexpr int kMaxCellMarkerRange = 16;
  int cellMarkerRange = 0;

 private:
  void EaseCamera();
  void UpdateShake();
  void MakeCamera();
  C3dVector EyeFor(float rot) const;

  ViewDrawHooks* hooks_ = nullptr;
  CRenderer* renderer_ = nullptr;
  bool logicFramesRan_ = true;
  float shakeA_ = 0, shakeB_ = 0, shakeC_ = 0;
  bool shakeStarted_ = false;
};

// The screen-space tree of pick boxes of one drawn frame.
struct PickBox {
  float left = 0, top = 0, right = 0, bottom = 0;
  float depth1 = 0, depth2 = 0;
  uint32_t id = 0;
  int32_t job = 0;
  int32_t kind = 0;
  int32_t value = 0;
};

class CActorPickNode {
 public:
  CActorPickNode() = default;
  virtual ~CActorPickNode() { Clear(); }
  CActorPickNode(const CActorPickNode&) = delete;
  CActorPickNode& operator=(const CActorPickNode&) = delete;

  void Build(int depth, int left, int top, int right, int bottom);
  void Insert(const PickBox& box);
  const PickBox* Find(float x, float y) const;
  void Clear();

  int left = 0, top = 0, right = 0, bottom = 0;
  std::unique_ptr<CActorPickNode> children[4];
  std::vector<PickBox> boxes;

 private:
  int Quadrant(int x, int y) const;
};
