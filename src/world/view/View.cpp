/*
 * Turns the camera's target values into a view matrix once per logic step and draws the world
 * through that matrix. Process moves the current values toward the targets, lets a running shake
 * disturb them and then builds eye, view and inverse, so Render uses the matrices of the last
 * Process. Render builds the frustum from that view, walks the leaves it collected, then draws
 * markers, objects and effects. Render and the shake share viewDrawn, which ties shake steps to
 * drawn frames. The pick tree is independent of the camera: boxes are inserted into its leaves and
 * then searched by screen point.
 */
#include "world/view/View.h"

#include <algorithm>
#include <cmath>

#include "3dlib/Renderer.h"
#include "platform/Clock.h"
#include "platform/Rand.h"
#include "platform/input/EventPump.h"
#include "resource/AttrRes.h"
#include "world/view/Model.h"
#include "world/view/World.h"
#include "world/view/WorldNode.h"

namespace {

constexpr float kDegToRad = 3.141592f / 180.0f;

// Brings an angle into 0 up to but not including 360: -30 becomes 330 and 360 becomes 0. Infinity
// is turned away first, because adding or subtracting 360 would never change it and the loops
// would not end.
float Wrap360(float a) {
  if (!std::isfinite(a)) return 0.0f;
  while (a < 0.0f) a += 360.0f;
  while (a >= 360.0f) a -= 360.0f;
  return a;
}

}  // namespace

// ---------------------------------------------------------------------------
// Frustum

void CFrustum::Build(float a, float b, const C3dMatrix& v, const CWorldNode* root) {
  const float* m = v.m;
  const C3dVector c0{m[0], m[3], m[6]}, c1{m[1], m[4], m[7]}, c2{m[2], m[5], m[8]};
  const float tx = m[9], ty = m[10], tz = m[11];
  // Each plane is written so that its value is positive on the inner side. In view coordinates
  // planes 0 and 1 read z - a*x and z + a*x, planes 2 and 3 the same with b and y. The normals are
  // not scaled to unit length; the box tests allow this because distance and radius grow by the
  // same factor.
  planes[0] = {c2 - c0 * a, tz - a * tx};
  planes[1] = {c2 + c0 * a, tz + a * tx};
  planes[2] = {c2 - c1 * b, tz - b * ty};
  planes[3] = {c2 + c1 * b, tz + b * ty};
  planes[4] = {c2, tz - 10.0f};
  planes[5] = {-c2, 1500.0f - tz};
  Clear();
  if (root) CollectLeaves(root, 0, false);
}

// Compares the centre's plane value s with the box's reach r along the normal. For the near plane
// facing +z (d = -10) and a half size of 5, a centre at z 12 gives s = 2 and crosses, z 4 gives -6
// and is outside, z 20 gives 10 and is inside. One plane is enough to reject, but a box near a
// corner may be reported as crossing though it misses the frustum.
int CFrustum::TestBox(const C3dVector& centre, const float half[3]) const {
  bool crossing = false;
  for (const Plane& p : planes) {
    const float s = p.n.Dot(centre) + p.d;
    const float r = std::fabs(p.n.x * half[0]) + std::fabs(p.n.y * half[1]) + std::fabs(p.n.z * half[2]);
    if (s <= -r) return -1;
    if (s <= r) crossing = true;
  }
  return crossing ? 0 : 1;
}

int CFrustum::TestOrientedBox(const C3dOrientedBox& box) const {
  bool crossing = false;
  for (const Plane& p : planes) {
    const float s = p.n.Dot(box.center) + p.d;
    // The reach of a turned box is the sum of its three axes projected on the normal, each
    // weighted by its half extent.
    const float r = std::fabs(p.n.Dot(box.axis[0])) * box.halfExtent[0] +
                    std::fabs(p.n.Dot(box.axis[1])) * box.halfExtent[1] +
                    std::fabs(p.n.Dot(box.axis[2])) * box.halfExtent[2];
    if (s <= -r) return -1;
    if (s <= r) crossing = true;
  }
  return crossing ? 0 : 1;
}

// Sorts leaves into the two lists. Once a node is wholly inside, its descendants are taken without
// further tests, since they lie within it. The root itself is not tested, so a root without
// children lands in partly.
void CFrustum::CollectLeaves(const CWorldNode* node, int depth, bool isInside) {
  if (depth >= CWorldNode::kLeafDepth || !node->children[0]) {
    (isInside ? inside : partly).push_back(node);
    return;
  }
  for (const CWorldNode* child : node->children) {
    if (!child) continue;
    if (isInside) {
      CollectLeaves(child, depth + 1, true);
      continue;
    }
    const float half[3] = {child->halfX, child->halfY, child->halfZ};
    const int result = TestBox({child->centreX, child->centreY, child->centreZ}, half);
    if (result < 0) continue;
    CollectLeaves(child, depth + 1, result > 0);
  }
}

// ---------------------------------------------------------------------------
// Camera

void CView::ResetCamera() {
  // Current and target values are set together; otherwise the next steps would glide from the old
  // camera to the reset one.
  latitude = targetLatitude = -45.0f;
  rotation = targetRotation = 0.0f;
  distance = targetDistance = 300.0f;
  at = targetAt = {0, 0, 0};
  up = {0, 1, 0};
}

void CView::Process() {
  // A world without a player (a load that stopped on an error) keeps the target.
  if (world && world->player) targetAt = world->player->pos;
  // The order matters: the shake is added to the eased values, and the matrices are built last so
  // that they contain both.
  EaseCamera();
  UpdateShake();
  MakeCamera();
}

void CView::EaseCamera() {
  targetRotation = Wrap360(targetRotation);
  // Takes the shorter way round: from 350 to 10 the difference -340 becomes 20, so this step turns
  // by 2 to 352.
  float delta = targetRotation - rotation;
  while (delta < -180.0f) delta += 360.0f;
  while (delta >= 180.0f) delta -= 360.0f;
  rotation = Wrap360(rotation + delta / 10.0f);
  // Each step closes a tenth of the remaining gap: a distance of 300 with target 400 goes to 310,
  // then 319.
  latitude += (targetLatitude - latitude) / 10.0f;
  distance += (targetDistance - distance) / 10.0f;
  if (!fixedCamera) {
    at.x += (targetAt.x - at.x) / 10.0f;
    at.y += (targetAt.y - at.y) / 10.0f;
    at.z += (targetAt.z - at.z) / 10.0f;
  } else {
    at = targetAt;
  }
  // Latitude is negative when looking down, so -45 gives L = 45; fractions of a degree are
  // dropped.
  const int L = static_cast<int>(-latitude);
  const float s = renderer_ && renderer_->Height() > 0 ? static_cast<float>(renderer_->Height()) / 480.0f : 1.0f;
  const float sinL = SinDeg(L), cosL = CosDeg(L);
  spriteDepthSlope = cosL != 0.0f ? 0.16f * sinL / cosL / s : 0.0f;
  spriteDepthSlopeInv = sinL != 0.0f ? 0.16f * cosL / sinL / s : 0.0f;
  // At latitude -45 and distance 300 both ratios are 1, leaving the bare constants; doubling the
  // distance halves bias and offset. The zero tests here and above guard the divisions.
  spriteDepthBias = distance != 0.0f ? 300.0f / distance * (sinL / SinDeg(45)) * 0.000009f : 0.0f;
  spriteDepthOffset = distance != 0.0f ? 300.0f / distance * 0.000036f : 0.0f;
}

void CView::StartShake(int active, int durationCode, float ampAt, float ampDist, float ampLat) {
  shakeActive = active;
  shakeStart = platform::GetTickMs();
  shakeAmpAt = ampAt, shakeAmpDist = ampDist, shakeAmpLat = ampLat;
  // Code 0 means 650 ms and 1 means 200 ms; another value is taken as the milliseconds themselves.
  shakeDuration = durationCode == 0 ? 650u : durationCode == 1 ? 200u : static_cast<uint32_t>(durationCode);
  // Makes the next shake step load the amplitudes afresh, so SetShakeAmplitudes still counts until
  // that step and no longer afterwards.
  shakeStarted_ = false;
}

void CView::UpdateShake() {
  if (!shakeActive) return;
  const uint32_t now = platform::GetTickMs();
  // The unsigned difference stays right when the tick counter wraps. On expiry the camera jumps to
  // its targets, leaving no shake offset to ease away.
  if (now - shakeStart >= shakeDuration) {
    at = targetAt;
    distance = targetDistance;
    latitude = targetLatitude;
    shakeActive = 0;
    return;
  }
  if (!viewDrawn) return;
  viewDrawn = false;
  if (!shakeStarted_) {
    shakeA_ = shakeAmpAt, shakeB_ = shakeAmpDist, shakeC_ = shakeAmpLat;
    shakeStarted_ = true;
  }
  const int rot = static_cast<int>(rotation);
  // For a non-negative random number each k runs from -2 to 2, a jitter of at most 0.2 on position
  // and distance.
  const int k1 = platform::Rand() % 5 - 2, k2 = platform::Rand() % 5 - 2;
  const int k3 = platform::Rand() % 5 - 2, k4 = platform::Rand() % 5 - 2;
  at.x += CosDeg(rot) * (static_cast<float>(k1) / 10.0f + shakeA_);
  at.z -= SinDeg(rot) * (static_cast<float>(k2) / 10.0f + shakeA_);
  // Flipping the sign makes the next step push the other way, so the shake swings around the eased
  // camera instead of drifting.
  shakeA_ = -shakeA_;
  distance += static_cast<float>(k3) / 10.0f + shakeB_;
  shakeB_ = -shakeB_;
  latitude += static_cast<float>(k4) / 15.0f + shakeC_;
  shakeC_ = -shakeC_;
}

C3dVector CView::EyeFor(float rot) const {
  C3dMatrix r;
  r.MakeRotX(latitude * kDegToRad);
  r.AppendRotY(rot * kDegToRad);
  C3dVector e = at + r.TransformDir({0, 0, -distance});
  if (world && world->attr) {
    const float groundY = world->attr->GetHeight(e.x, e.z);
    // Heights grow downward here: a greater y is below the ground, so the eye is lifted to the
    // ground's height.
    if (e.y > groundY) e.y = groundY;
  }
  return e;
}

void CView::MakeCamera() {
  eye = EyeFor(rotation);
  view.MakeView(eye, at, up);
  invView.MakeInverse(view);
}

C3dVector CView::GetViewDir() const { return (at - eye).Normalized(); }

// Builds the view the camera would have at another rotation, with the ground limit applied, and
// changes no member.
C3dMatrix CView::GetViewForRotation(float rot) const {
  C3dMatrix m;
  m.MakeView(EyeFor(rot), at, up);
  return m;
}

// ---------------------------------------------------------------------------
// Drawing

void CView::Render(CRenderer* renderer) {
  // Set before the early return, so a shake keeps stepping even when there is nothing to draw
  // with.
  viewDrawn = true;
  if (!renderer || !world) return;
  // The camera of the frame: the eye, the look-at point and the up vector.
  const float eyePoint[3] = {eye.x, eye.y, eye.z}, lookAt[3] = {at.x, at.y, at.z}, upVector[3] = {up.x, up.y, up.z};
  renderer->SetViewPoint(eyePoint, lookAt, upVector);
  const float a = renderer->HorizontalFocal() != 0.0f
                      ? static_cast<float>(renderer->HalfWidth()) / renderer->HorizontalFocal()
                      : 1.0f;
  const float b = renderer->VerticalFocal() != 0.0f
                      ? static_cast<float>(renderer->HalfHeight()) / renderer->VerticalFocal()
                      : 1.0f;
  // Without a ground no leaves are collected, so the models in the tree are skipped while the
  // world's objects are still drawn.
  frustum.Build(a, b, view, world->ground ? &world->root : nullptr);
  const int32_t frame = renderer->FrameCount();
  C3dGround15* ground = world->ground.get();
  for (const CWorldNode* leaf : frustum.partly) {
    for (C3dActor* model : leaf->models) {
      // A model can be filed in several leaves; the frame stamp keeps it from being animated and
      // drawn twice.
      if (model->visitFrame == frame) continue;
      const int result = frustum.TestOrientedBox(model->box);
      // The model has its own test because its leaf only crosses the frustum. One found outside is
      // still animated and stamped, but not drawn.
      if (logicFramesRan_) model->UpdateAnimation();
      if (result > 0) model->Render(view, false);
      if (result == 0) model->Render(view, true);
      model->visitFrame = frame;
    }
    if (ground) ground->RenderCells(view, leaf->groundRect, true);
  }
  for (const CWorldNode* leaf : frustum.inside) {
    for (C3dActor* model : leaf->models) {
      if (model->visitFrame == frame) continue;
      if (logicFramesRan_) model->UpdateAnimation();
      model->Render(view, false);
      model->visitFrame = frame;
    }
    if (ground) ground->RenderCells(view, leaf->groundRect, false);
  }
  if (hooks_) hooks_->DrawRouteMarkers(view);
  if (ground && !cellMarkerHidden) {
    // A range of 1 covers 3 by 3 cells and the limit of 16 covers 33 by 33, which bounds the
    // drawing work.
    const int r = std::clamp(cellMarkerRange, 0, kMaxCellMarkerRange);
    for (int y = cellMarkerY - r; y <= cellMarkerY + r; ++y)
      for (int x = cellMarkerX - r; x <= cellMarkerX + r; ++x) ground->DrawGridCell(view, x, y, cellMarkerColor);
  }
  // A termination request cuts the drawing of a crowd short: the frame that
  // is under way ends at once, and the shutdown follows.
  const std::atomic<bool>& terminating = platform::TerminationFlag();
  for (CGameObject* object : world->objects) {
    if (terminating.load(std::memory_order_relaxed)) break;
    object->Render(view);
  }
  if (hooks_) hooks_->RenderEffects();
  // The lists hold bare node pointers, so they are not kept past the frame in case the tree is
  // rebuilt.
  frustum.Clear();
  if (ground) ground->PostRender(view);
}

// ---------------------------------------------------------------------------
// Pick boxes

void CActorPickNode::Clear() {
  boxes.clear();
  for (auto& child : children) child.reset();
}

// Each level splits into four until depth reaches 0, so depth 2 gives 16 leaves. The children's
// order must match the numbers Quadrant returns.
void CActorPickNode::Build(int depth, int l, int t, int r, int b) {
  Clear();
  left = l, top = t, right = r, bottom = b;
  if (depth <= 0) return;
  const int mx = r / 2, my = b / 2;
  const int rects[4][4] = {{l, t, mx, my}, {mx + 1, t, r, my}, {mx + 1, my + 1, r, b}, {l, my + 1, mx, b}};
  for (int k = 0; k < 4; ++k) {
    children[k] = std::make_unique<CActorPickNode>();
    children[k]->Build(depth - 1, rects[k][0], rects[k][1], rects[k][2], rects[k][3]);
  }
}

int CActorPickNode::Quadrant(int x, int y) const {
  const bool east = x > right / 2, south = y > bottom / 2;
  if (east && south) return 2;
  if (east) return 1;
  if (south) return 3;
  return 0;
}

// Files the box in one leaf, chosen by its top left corner alone, even when it reaches into other
// quadrants.
void CActorPickNode::Insert(const PickBox& box) {
  const int x = ScreenPixel(box.left), y = ScreenPixel(box.top);
  CActorPickNode* node = this;
  while (node->children[0]) node = node->children[node->Quadrant(x, y)].get();
  node->boxes.push_back(box);
}

// Looks first in the quadrant of the point, then in the others, because a box covering the point
// may be filed under a corner elsewhere. Depth is compared within a leaf only. The pointer refers
// into that leaf's vector, so a later Insert or Clear can invalidate it.
const PickBox* CActorPickNode::Find(float x, float y) const {
  if (children[0]) {
    const int first = Quadrant(ScreenPixel(x), ScreenPixel(y));
    if (const PickBox* hit = children[first]->Find(x, y)) return hit;
    for (int k = 0; k < 4; ++k) {
      if (k == first) continue;
      if (const PickBox* hit = children[k]->Find(x, y)) return hit;
    }
    return nullptr;
  }
  const PickBox* best = nullptr;
  float bestSum = 0.0f;
  for (const PickBox& box : boxes) {
    if (!(box.left < x && x < box.right && box.top < y && y < box.bottom)) continue;
    const float sum = box.depth1 + box.depth2;
    // Starting from 0, a box needs a positive depth sum to be chosen; among equal sums the one
    // inserted first stays.
    if (sum > bestSum) {
      best = &box;
      bestSum = sum;
    }
  }
  return best;
}
