#pragma once
// The kit the effect classes are built on: a base that reaches the effect's
// context (pools, camera, random numbers, notes) for its class, the particle
// list chores, the orientation builders, ribbon bands, wandering motes, the
// view-space shift, screen angles, ".str" clip chores and flights that cannot
// divide by zero.
#include <cstdint>
#include <string>
#include <vector>

#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "effect/particles/Particle.h"
#include "effect/particles/ParticlePools.h"
#include "effect/str/StrParticle.h"
#include "math/Math3d.h"


namespace effect_kit {

constexpr float kPi = 3.141592f;
constexpr float kQuarterTurn = 1.570796f;

// Degrees to radians as the effects convert them (degrees / 180 x 3.141592).
inline float Radians(float degrees) { return degrees / 180.0f * kPi; }
// A whole number of degrees brought into 0..359.
inline int Wrap360(int degrees) {
  const int r = degrees % 360;
  return r < 0 ? r + 360 : r;
}
// Truncation of a float to int that cannot overflow: values beyond the int
// range (and NaN) give 0.
int TruncInt(float value);

// --- orientation builders (each a particle's drawing matrix)

// scale (size, size, 1), then 90 degrees about X: a quad lying on the ground.
C3dMatrix FlatOnGround(float size);
// scale (sx, sy, 1), then the camera's pitch about X; with halfTurn a further
// 180 degrees, so that with the heading the draw adds the quad faces the camera.
C3dMatrix FacingCamera(float sx, float sy, float pitchDegrees, bool halfTurn);
// m, then a move by d.
C3dMatrix ThenTranslate(const C3dMatrix& m, const C3dVector& d);

// --- ribbon bands: quads whose neighbours share an edge

// The last edge of a band, carried from one segment to the next in list order.
struct RibbonJoint {
  C3dVector prevOuter, prevInner;
  // Corner 1 = outer, 3 = inner; for col > 0 corners 0 and 2 take the previous
  // edge (segment 0 only seeds the first joint). The joint moves on.
  void Join(CParticle& p, int col, const C3dVector& outer, const C3dVector& inner);
};
// The standard draw: mode 0, the whole texture, depth kept.
inline void DrawWhole(CParticle& p) { p.Render(0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1); }
// A ribbon segment drawn as one of 21 slices of its texture: u from slice / 21
// to (slice + 1) / 21, v 0 to 1, mode 0, depth kept.
void DrawRibbonSlice(CParticle& p, int slice, uint8_t mode = 0);

// --- wandering motes (petals and the level-99 orbs): a mote waits below its
// start height, shows while it rises 20 units, fades over the next 10 and
// starts again with a new delay; on the way it drifts sideways, steered by
// two angles that step toward targets drawn anew when reached.
struct WanderingMote {
  C3dVector offset;
  float wanderA = 0, wanderB = 0, targetA = 0, targetB = 0;

  // offset (0, rand() % 100, 0); then the four angles, each rand() % 360.
  void Start(EffectRandom& random);
  // One frame with speed s; alpha is the particle's.
  void Step(EffectRandom& random, float s, int32_t& alpha);
};

// --- the view-space shift: a point taken into view space, moved there by
// (dx, dy) (a negative dy lifts it on the screen) and taken back.
C3dVector ShiftInView(const C3dVector& point, float dx, float dy, const C3dMatrix& view);

// --- screen angles
// The screen direction in degrees (0 right, 90 down, 270 up) from one world
// point to another through the view matrix; 0 when they meet on the screen.
float GetScreenAngle(const C3dVector& from, const C3dVector& to, const C3dMatrix& view, const CRenderer& renderer);
// The same through the camera turned to rotation 0, snapped to a multiple of
// 90 and corrected by the camera's rotation (above 0, at most 720).
float GetScreenAngleSnapped(const C3dVector& from, const C3dVector& to, EffectScene& scene);

// --- ".str" clips
// A clip plays on while its lifetime is 0 or lifetime x 60 exceeds its age.
bool PlaysOn(const CParticle& p);
// A clip has ended once its time is over, or when it never loaded.
bool ClipEnded(const CEZ2STRParticle& clip);
// Draws every clip of a list through the view matrix; nothing without one.
template <class ClipList>
void RenderClips(const C3dMatrix* view, const ClipList& clips) {
  if (!view) return;
  for (CEZ2STRParticle* clip : clips) clip->Render(*view);
}

// --- pictures
// Texture coordinates covering exactly a picture inside its device texture,
// the renderer's texel offset added: u from tu / W to (w + tu) / W, v from
// tv / H (top) to (h + tv) / H (bottom). The whole texture without a
// texture, a renderer or a texture size.
struct PictureArea {
  float uLeft = 0.0f, uRight = 1.0f, vTop = 0.0f, vBottom = 1.0f;
};
PictureArea PictureAreaOf(const CTexture* texture, const CRenderer* renderer);

// --- flights
// A ground flight from one point to another: the whole-degree direction
// (VectorToDegree of dx, dz) and the ground distance. Points closer than 1e-6
// give direction 0 and distance 0 (no movement).
struct GroundAim {
  int direction = 0;
  float distance = 0.0f;
};
GroundAim AimOnGround(const C3dVector& from, const C3dVector& to);
// num / den, or 0 when den is 0 or the result is not finite.
float SafeDivide(float num, float den);
// The quadratic curve point: t^2 a + 2t(1-t) c + (1-t)^2 b.
C3dVector CurvePoint(const C3dVector& a, const C3dVector& c, const C3dVector& b, float t);
// d scaled to the length; the zero vector when d is shorter than 1e-6.
C3dVector ScaledTo(const C3dVector& d, float length);
// A flight in equal steps from a start toward an aim point: a step is
// 1 / steps of the way, lengthened for ways shorter than 40 units by
// speedFactor = 40 / distance (the flight then takes fewer steps), and it
// begins 4 units along the way. An aim on the start point: no step, the
// flight begins at the start.
struct SteppedFlight {
  C3dVector step, base;
  float speedFactor = 1.0f;
};
SteppedFlight PlanSteppedFlight(const C3dVector& start, const C3dVector& aim, int steps);
// The ground direction of d (atan2 of z over x, in degrees) turned by the
// camera heading and brought above 0; d without a ground part counts as 0.
float GroundHeadingOnScreen(const C3dVector& d, float cameraHeading);

// --- the base of the classes

class KitEffect : public CEffect {
 public:
  using CEffect::CEffect;

 protected:
  CEffectMemoryMgr* Pools() const { return context_ ? context_->pools : nullptr; }
  EffectScene* Scene() const { return context_ ? context_->scene : nullptr; }
  EffectRandom* RandomSource() const { return context_ ? context_->random : nullptr; }
  // rand() of the context (0..32767); 0 without one.
  int Rand() const;
  // rand() % n; 0 (and no number drawn) when n <= 0.
  int RandMod(int n) const;
  float CameraPitch() const;
  float CameraHeading() const;
  // The view matrix, or null without a camera.
  const C3dMatrix* View() const;
  int MinEffectOption() const;

  CParticle* TakeParticle(const C3dVector& at, int32_t drawFlags);
  CSpriteParticle* TakeSprite(const C3dVector& at, int32_t drawFlags);
  CEZ2STRParticle* TakeStr(const C3dVector& at, int32_t drawFlags);
  CMultiTexParticle* TakeMultiTex(const C3dVector& at, int32_t drawFlags);
  // Gives a particle back and clears the handle; null is ignored.
  template <class T>
  void GiveBack(T*& particle) {
    if (particle && Pools()) Pools()->FreeParticle(particle);
    particle = nullptr;
  }
  // Gives every particle of a list back and empties it.
  template <class T>
  void GiveBackAll(std::vector<T*>& list) {
    for (T*& p : list) GiveBack(p);
    list.clear();
  }
  // The particle's usual tags: tag = the type id, kind, col and row.
  void Tag(CParticle& p, int kind, int col, int row) const;
  // Says a text once per manager under a key (on standard error).
  void NoteOnce(const char* key, const std::string& text) const;
  // The wave at a point, relative to the player.
  void PlayWaveAt(const char* wave, const C3dVector& at, float y) const;
};

// An effect that draws a list of sprite particles and gives them all back
// when it is cleared.
class SpriteListEffect : public KitEffect {
 public:
  SpriteListEffect() : KitEffect(-1) {}
  void Clear() override { GiveBackAll(particles); }

  std::vector<CSpriteParticle*> particles;
};

}  // namespace effect_kit
