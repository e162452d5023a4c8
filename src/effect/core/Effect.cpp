/*
 * Holds the frame cycle shared by all effects and a few random and angle helpers. Process takes
 * the owner's position, culls by distance to the player, fires due cues, runs Update and then
 * counts the frame; Render reuses the culled flag that Process left. Owners are looked up by id
 * through the context, and a missing context or owner source counts as "not found".
 */
#include "effect/core/Effect.h"

#include <cmath>

#include "3dlib/Renderer.h"
#include "effect/core/EffectMgr.h"

namespace {

constexpr float kPi = 3.141592f;

bool IsOptionBit2(uint32_t option) { return (option & 0x4u) != 0; }

}  // namespace

CEffect::CEffect(int32_t type) : typeId(type) {}

void CEffect::SetTarget(int32_t id) {
  EffectOwner target;
  // An id that does not resolve leaves the previous target and its position untouched.
  if (!FindOwner(id, target)) return;
  targetId = id;
  targetPosition = target.position;
}

void CEffect::AddSoundCue(int32_t kind, const char* wave, int32_t frame, float value) {
  SoundCue cue;
  cue.kind = kind;
  cue.frame = frame;
  cue.value = value;
  if (wave) cue.wave = wave;
  soundCues.push_back(std::move(cue));
}

void CEffect::SetSoundCueFrame(int32_t kind, int32_t frame) {
  for (SoundCue& cue : soundCues) {
    // Only the first cue of the kind is moved; later ones keep their frames.
    if (cue.kind == kind) {
      cue.frame = frame;
      return;
    }
  }
}

bool CEffect::FindOwner(int32_t id, EffectOwner& out) const {
  return context_ && context_->owners && context_->owners->FindOwner(id, out);
}

C3dVector CEffect::PlayerPosition() const {
  return context_ && context_->owners ? context_->owners->PlayerPosition() : C3dVector();
}

bool CEffect::IsOwnerAlive() const {
  // Owner 0 means the effect belongs to nobody, so it cannot die with an owner.
  if (ownerId == 0) return true;
  EffectOwner owner;
  return FindOwner(ownerId, owner);
}

namespace {

float DistanceTo(const C3dVector& p, const C3dVector& q) {
  const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

bool CEffect::CullByDistance() {
  const float d = DistanceTo(PlayerPosition(), position);
  // Written as a negated "less than" so that a NaN distance culls as well. At the default of 130,
  // a distance of exactly 130 is culled.
  culled = !(d < static_cast<float>(cullDistance));
  return culled;
}

bool CEffect::IsInRange() const { return DistanceTo(PlayerPosition(), position) < static_cast<float>(cullDistance); }

void CEffect::Process(int32_t owner) {
  EffectOwner o;
  if (FindOwner(owner, o)) position = o.position;
  CullByDistance();
  // A culled effect does not count the frame: one culled at frame 40 resumes at 40, with its cues
  // and lifetime still ahead.
  if (culled) return;
  const C3dVector player = PlayerPosition();
  EffectAudio* audio = context_ ? context_->audio : nullptr;
  for (size_t i = 0; i < soundCues.size(); ++i) {
    // Indexed: a cue's effect never adds cues, but the list must not be held by reference.
    const SoundCue& cue = soundCues[i];
    if (cue.frame != frameCount || !audio) continue;
    if (cue.kind == 0 && !cue.wave.empty())
      audio->PlayWave(cue.wave, position.x - player.x, cue.value, position.z - player.z);
    else if (cue.kind == 1)
      audio->ShakeCamera();
  }
  Update();
  frameCount += 1;
}

void CEffect::Render() {
  if (!context_) return;
  if (context_->owners && context_->owners->IsPlayerInState3()) return;
  if (context_->settings && !context_->settings->EffectsShown() && !forceRender) return;
  EffectOwner o;
  // A successful FindOwner proves that owners is set, so it is used here without a test. The
  // player's own effects and type 1900 skip the visibility checks.
  if (FindOwner(ownerId, o) && static_cast<uint32_t>(ownerId) != context_->owners->PlayerId() &&
      o.isPlayerCharacter && typeId != 1900) {
    if (!o.visible || !o.visible2 || IsOptionBit2(o.option)) return;
  }
  if (culled) return;
  Draw();
}

bool CEffect::RemoveIfDead() {
  if (IsAlive()) return false;
  if (context_ && context_->manager) context_->manager->RemoveEffect(this, false);
  return true;
}

float RandomTenths(float a, float b, EffectRandom& random) {
  if (a == b) return a;
  // Script-set ends may be anything: tenths beyond the int range (and NaN)
  // count as 0 instead of overflowing.
  auto tenths = [](float v) -> int64_t {
    const float t = v * 10.0f;
    return t > -2147483520.0f && t < 2147483520.0f ? static_cast<int64_t>(static_cast<int>(t)) : 0;
  };
  const int64_t lo = tenths(a);
  const int64_t hi = tenths(b);
  // Always at least 1, so the modulo is valid. For 0.5 and 1.2 the ends are 5 and 12, the span is
  // 8 and the results run from 0.5 to 1.2.
  const int64_t span = (hi > lo ? hi - lo : lo - hi) + 1;
  return static_cast<float>(static_cast<double>(lo + random.Next() % span) * 0.1);
}

void RandomPointInDisc(float x, float y, int64_t radius, EffectRandom& random, float& outX, float& outY) {
  const float angle = static_cast<float>(random.Next() / 32767.0 * 2.0 * 3.141592653589);
  // The square root spreads the points evenly over the area; without it they would crowd the
  // centre. A draw of 0.25 lands at half the radius.
  const float r = std::sqrt(static_cast<float>(random.Next() / 32767.0)) * static_cast<float>(radius);
  outX = x + std::cos(angle) * r;
  outY = y + std::sin(angle) * r;
}

float VectorAngleDeg(float x, float y) {
  const float a = std::acos(x * (1.0f / std::sqrt(x * x + y * y))) / kPi * 180.0f;
  // acos covers only 0 to 180, so the sign of y picks the half: (0, 1) gives 90 and (0, -1) gives
  // 270.
  return y < 0.0f ? 360.0f - a : a;
}
