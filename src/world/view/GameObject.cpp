/*
 * Gives map objects their shared base behaviour: camera-relative angles, locked sprite and action
 * resources, colour, distances, and the animated ground pointer. A direction is found in two
 * steps: GetDirectionAngle turns two ground points into a facing angle, and the relative helpers
 * combine that angle with the camera's rotation into an index or whole degrees. The resource
 * setters and the destructor together keep one lock on the resource currently held. The pointer is
 * driven by messages that place or hide it, while its OnProcess picks the frame from the elapsed
 * time.
 */
#include "world/view/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Clock.h"
#include "resource/ActRes.h"
#include "resource/AttrRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "state/ClientState.h"
#include "world/actors/Actor.h"
#include "world/view/View.h"
#include "world/view/World.h"

namespace {

constexpr float kDegreesPerRadian = 180.0f / 3.141592f;

uint8_t ClampByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

// Angle 0 points toward negative z and 90 toward positive x. From (0, 0), the point (-1, 0) gives
// -90, which becomes 270.
float GetDirectionAngle(float x1, float z1, float x2, float z2) {
  float a = static_cast<float>(std::atan2(static_cast<double>(x2 - x1), static_cast<double>(-(z2 - z1)))) *
            kDegreesPerRadian;
  if (a >= 360.0f) a -= 360.0f;
  if (a < 0.0f) a += 360.0f;
  return a;
}

// Adding 360 to a tiny negative value can round to exactly 360, so the upper loop must run after
// the lower one to keep the result below 360.
float RelativeAngle(float cameraRotation, float angle) {
  float r = -cameraRotation - angle;
  // Bounded: a non-finite value would never come into range.
  if (!std::isfinite(r)) return 0.0f;
  while (r < 0.0f) r += 360.0f;
  while (r >= 360.0f) r -= 360.0f;
  return r;
}

// With r = 70, truncation gives 70 / 45 = 1 and rounding gives 92.5 / 45 = 2. The cap matters at
// exactly 337.5, where rounding would reach 360 / 45 = 8.
int RelativeDirection(float cameraRotation, float angle, bool round) {
  const float r = RelativeAngle(cameraRotation, angle);
  if (!round) return std::min(7, static_cast<int>(r / 45.0f));
  if (r < 22.5f || r > 337.5f) return 0;
  return std::min(7, static_cast<int>((r + 22.5f) / 45.0f));
}

int RelativeAngleDegrees(float cameraRotation, float angle) {
  const float value = -cameraRotation - angle;
  if (!std::isfinite(value)) return 0;
  const int64_t n = static_cast<int64_t>(value);
  if (n >= 0) return static_cast<int>(n % 360);
  // Counts down from 359 so that negative values wrap without a negative remainder: -10 gives 359
  // - 9 = 350, and -360 gives 359 - 359 = 0.
  return static_cast<int>(359 - ((-n - 1) % 360));
}

// ---------------------------------------------------------------------------
// CGameObject

CGameObject::CGameObject(ObjectSerials* serials) : serial(serials ? serials->Next() : 0) {}

void CGameObject::SendMsg(CGameObject*, int64_t, int64_t, int64_t, int64_t, int64_t) {}

int CGameObject::GetDirection(float angle) const {
  float rotation = 0.0f;
  if (!CameraRotation(rotation)) return 0;
  return RelativeDirection(rotation, angle, false);
}

// ---------------------------------------------------------------------------
// CRenderObject

CRenderObject::CRenderObject(const ObjectContext& context) : CGameObject(context.serials), context_(context) {
  createTime = platform::GetTickMs();
  // An object made without a client state or resource manager starts with no sprite or act, so
  // code that uses either pointer has to test it.
  if (context_.state && context_.resources) {
    const std::string job = context_.state->GetJobName(46, -1);
    char name[300];
    std::snprintf(name, sizeof name, "NPC\\%s.spr", job.c_str());
    SetSprRes(name);
    std::snprintf(name, sizeof name, "NPC\\%s.act", job.c_str());
    SetActRes(name);
  }
}

CRenderObject::~CRenderObject() {
  if (actRes_) actRes_->Unlock();
  if (sprRes_) sprRes_->Unlock();
}

int CRenderObject::GetDirection(float a) const { return CGameObject::GetDirection(a); }

bool CRenderObject::CameraRotation(float& rotation) const {
  if (!context_.view) return false;
  rotation = context_.view->rotation;
  return true;
}

// Releases the lock on the old resource before taking one on the new. The pointer ends up null
// without a resource manager or when GetAs returns null, so a failed change does not keep the
// previous act.
void CRenderObject::SetActRes(const char* name) {
  if (actRes_) actRes_->Unlock();
  actRes_ = context_.resources ? context_.resources->GetAs<CActRes>(name) : nullptr;
  if (actRes_) actRes_->Lock();
}

void CRenderObject::SetSprRes(const char* name) {
  if (sprRes_) sprRes_->Unlock();
  sprRes_ = context_.resources ? context_.resources->GetAs<CSprRes>(name) : nullptr;
  if (sprRes_) sprRes_->Lock();
}

const char* CRenderObject::GetActName() const { return actRes_ ? actRes_->GetName().data() : nullptr; }

int CRenderObject::MotionCount(int action) const {
  // A negative action is turned away before the cast, which would make it a huge unsigned index.
  return actRes_ && action >= 0 ? actRes_->GetMotionCount(static_cast<uint32_t>(action)) : 0;
}

// Because -1 means "keep", the other values are cut to their low byte, not clamped: 256 stores 0.
// This setter works even while colorLocked is set, unlike AddArgb.
void CRenderObject::SetArgb(int a, int r, int g, int b) {
  if (a != -1) colorA = static_cast<uint8_t>(a);
  if (r != -1) colorR = static_cast<uint8_t>(r);
  if (g != -1) colorG = static_cast<uint8_t>(g);
  if (b != -1) colorB = static_cast<uint8_t>(b);
}

void CRenderObject::AddArgb(int da, int dr, int dg, int db) {
  if (colorLocked) return;
  colorA = ClampByte(colorA + da);
  colorR = ClampByte(colorR + dr);
  colorG = ClampByte(colorG + dg);
  colorB = ClampByte(colorB + db);
}

void CRenderObject::FacePoint(float x, float z) {
  // Without this test, atan2 of a zero distance would still yield an angle (about 180, from the
  // negated zero) and turn the object.
  if (x == pos.x && z == pos.z) return;
  angle = GetDirectionAngle(pos.x, pos.z, x, z);
}

float CRenderObject::GetDistance2D(float x, float z) const {
  const float dx = x - pos.x, dz = z - pos.z;
  return SqrtF(dx * dx + dz * dz);
}

float CRenderObject::GetDistance3D(float x, float y, float z) const {
  const float dx = x - pos.x, dz = z - pos.z, dy = y - pos.y;
  const float ground = dx * dx + dz * dz;
  return SqrtF(ground + dy * dy);
}

float CRenderObject::GetElapsedTicks() const {
  // One tick is 24 ms, so 120 ms after the motion started the result is 5.
  return static_cast<float>(platform::GetTickMs() - motionStartTime) / 24.0f;
}

bool CRenderObject::GetActorPosition(uint32_t actorId, C3dVector& out) const {
  CWorld* world = context_.world;
  const CPlayer* player = world ? world->player : nullptr;
  const C3dVector playerPos = player ? player->pos : C3dVector{};
  // The player is matched by account id before the world is searched, so this case does not depend
  // on GetActor knowing the player.
  if (player && context_.state && actorId == context_.state->Character().accountId) {
    out = playerPos;
    return true;
  }
  if (world) {
    if (const CGameActor* actor = world->GetActor(actorId)) {
      out = actor->pos;
      return true;
    }
  }
  // Mirrors the player through this object: with pos.x 10 and the player at 4, x becomes 16. The
  // output is filled even though false is returned.
  out = {pos.x * 2.0f - playerPos.x, pos.y * 2.0f - playerPos.y, pos.z * 2.0f - playerPos.z};
  return false;
}

// ---------------------------------------------------------------------------
// CMousePointer

CMousePointer::CMousePointer(const ObjectContext& context) : CRenderObject(context) {
  isFlat = 1;
  isVisible = 0;
  motionStartTime = platform::GetTickMs();
  // Replaces the default sprite and act that the base constructor may have loaded; the setters
  // release those locks.
  SetSprRes("cursors.spr");
  SetActRes("cursors.act");
  // Action 3, looping.
  SetAction(3, 2, 0);
}

bool CMousePointer::OnProcess() {
  curAction = baseAction;
  const int count = MotionCount(curAction);
  const float ticks = static_cast<float>(platform::GetTickMs() - motionStartTime) / 24.0f;
  // The frame follows from the time since motionStartTime, not from a count of calls: 240 ms at
  // delay 1 is frame 10, and with 4 motions that shows motion 2.
  const int frame = static_cast<int>(ticks / motionDelay);
  curMotion = count > 0 ? frame % count : 0;
  if (hideCountdown != 0) {
    // A count of 3 hides the pointer during the third call after the message.
    if (--hideCountdown == 0) isVisible = 0;
  }
  // Must stay true, since the world removes an object that returns false, as the base version
  // does.
  return true;
}

void CMousePointer::SendMsg(CGameObject*, int64_t msg, int64_t par1, int64_t par2, int64_t, int64_t) {
  const auto message = static_cast<ActorMsg>(msg);
  if ((static_cast<uint64_t>(msg) >> 32) != 0) return;
  switch (message) {
    case ActorMsg::PlacePointer: {
      // par1 is the address of two floats, x and then z; the height is taken from the map's
      // attributes, or is 0 without them.
      const float* xz = reinterpret_cast<const float*>(static_cast<intptr_t>(par1));
      if (!xz) return;
      const C3dAttr* attr = context_.world ? context_.world->attr : nullptr;
      pos = {xz[0], attr ? attr->GetHeight(xz[0], xz[1]) : 0.0f, xz[1]};
      isVisible = 1;
      // Cancels a countdown left by an earlier HidePointer, which would otherwise hide the newly
      // placed pointer.
      hideCountdown = 0;
      if (par2 != 0) {
        SetArgb(255, 255, 0, 0);
      } else {
        SetArgb(255, 255, 255, 255);
      }
      break;
    }
    case ActorMsg::HidePointer:
      if (par1 != 0) {
        hideCountdown = static_cast<int32_t>(par1);
      } else {
        isVisible = 0;
      }
      break;
    default: break;
  }
}
