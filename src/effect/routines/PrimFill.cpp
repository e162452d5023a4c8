/*
 * Launches effect primitives and fills their four ring records for the ring routines, and narrows
 * outside numbers to the small types those records hold. The single-texture and series launches
 * both go through the list form of Open, which gives null before touching anything when no
 * primitive comes back. LaunchFallingLeaf calls the launcher directly and sets its own fields. On
 * resets a ring before switching it on, so a caller must fill the ring after that call.
 */
#include "effect/routines/PrimFill.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "effect/skill/TovSteps.h"

namespace prim_fill {

void LastingStart(CTovEffect& e) {
  if (e.frameCount < kLastingMark) return;
  e.frameCount = 0;
  e.SetDuration(kLasting);
}

CEffectPrim* Open(CTovEffect& e, int32_t kind, std::initializer_list<const char*> textures, float size) {
  CEffectPrim* p = tov_steps::Launch(e, kind);
  if (!p) return nullptr;
  p->drawFlags = 5;
  p->life = e.GetDuration();
  p->AllocTextures(static_cast<int32_t>(textures.size()));
  int i = 0;
  for (const char* name : textures) p->SetTexture(i++, name);
  p->size = size;
  return p;
}

CEffectPrim* Open(CTovEffect& e, int32_t kind, const char* texture, float size) {
  return Open(e, kind, {texture}, size);
}

CEffectPrim* OpenSeries(CTovEffect& e, int32_t kind, const char* stem, int count, const char* ext, float size) {
  CEffectPrim* p = Open(e, kind, {}, size);
  if (!p) return nullptr;
  // Open was given an empty list, so the slots are allocated here for the real count before any is
  // set.
  p->AllocTextures(count);
  for (int i = 0; i < count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", i + 1);
    p->SetTexture(i, (std::string(stem) + number + ext).c_str());
  }
  return p;
}

PrimRing& On(CEffectPrim& p, int k) {
  // An index outside 0..3 is clamped to the nearest ring, so 7 resets and returns ring 3.
  PrimRing& r = p.ring[static_cast<size_t>(std::clamp(k, 0, 3))];
  r = PrimRing{};
  r.active = 1;
  return r;
}

void Off(CEffectPrim& p, int from) {
  for (int k = std::max(from, 0); k < 4; ++k) p.ring[static_cast<size_t>(k)].active = 0;
}

int16_t Short(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}

uint8_t ByteOf(float v) {
  if (!std::isfinite(v)) return 0;
  // The clamp keeps the cast to 64 bits defined. 300.7 becomes 300 and then 44; -1.5 becomes -1
  // and then 255.
  const double whole = std::trunc(std::clamp(static_cast<double>(v), -1e15, 1e15));
  return static_cast<uint8_t>(static_cast<int64_t>(whole) & 0xFF);
}

int16_t Degrees(int v) { return static_cast<int16_t>(((v % 360) + 360) % 360); }

int16_t FromLaunch(const CTovEffect& e) { return VecToDegree(e.pos.x - e.targetPos.x, e.pos.z - e.targetPos.z); }

int16_t ToLaunch(const CTovEffect& e) { return VecToDegree(e.targetPos.x - e.pos.x, e.targetPos.z - e.pos.z); }

CEffectPrim* LaunchFallingLeaf(CTovEffect& e, const LeafShape& shape) {
  using tov_steps::R;
  CEffectPrim* p = tov_steps::Launch(e, PRIM_FALLING_LEAVES);
  if (!p) return nullptr;
  p->life = e.GetDuration();
  PrimRing& r = On(*p, 0);
  r.height = shape.sway * F(2 + R(e, shape.swaySteps));
  auto angles = [&] {
    for (int i = 0; i < 4; ++i) r.pointHeight[i] = F(R(e, 360));
  };
  // Each draw takes the next random number, so this order decides which numbers become the angles
  // and which the start.
  if (shape.anglesFirst) angles();
  const float x = e.pos.x + F(R(e, 300) - 150);
  const float z = e.pos.z + F(R(e, 300) - 150);
  r.point[2] = C3dVector(x, e.pos.y - 200.0f, z);
  if (!shape.anglesFirst) angles();
  r.pointFlag[0] = shape.flag;
  Off(*p, 1);
  p->size = F(shape.sizeBase + R(e, 6)) / 100.0f;
  p->alpha = 200.0f;
  p->SetSprite(shape.spr, shape.act);
  p->SetAction(shape.actions > 0 ? R(e, shape.actions) : 0, 36, 0);
  p->CopyToParts();
  return p;
}

}  // namespace prim_fill
