#pragma once
// The steps the per-effect routines share: effect sounds placed at the
// effect, flat or with a height; the owner's tint, draw flags and their pass
// parameters; the view quake; the screen anchor and the strike heading; and
// the launch, texture, sprite, placing and fade steps of the primitives.
#include <cstdint>

#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovEffect.h"

class CGameActor;

namespace tov_steps {

// --- the frame
// "At frame n": the effect's frame counter equals n.
inline bool At(const CTovEffect& e, int32_t n) { return e.frameCount == n; }
inline bool Within(const CTovEffect& e, int32_t a, int32_t b) { return e.frameCount >= a && e.frameCount <= b; }

// --- rand and options
int Rand(CTovEffect& e);
// r(n): rand() mod n (a draw is made also for n of 0 or less, which gives 0).
int R(CTovEffect& e, int n);
// The minimal-effects option holds 1.
bool Minimal(const CTovEffect& e);

// --- sounds
void FollowOwner(CTovEffect& e);
// The owner's place is copied first; the wave plays at the effect's offset
// from the player, with the height as its middle coordinate.
void EffectSound(CTovEffect& e, const char* wave, float height = 0.0f);
void EffectSoundInPlace(CTovEffect& e, const char* wave, float height = 0.0f);
void FlatSound(CTovEffect& e, const char* wave);

// --- the owner
// Adds the draw flag when the owner lacks it; true when it was added.
bool OwnerFlag(CTovEffect& e, uint32_t flag);
// The owner's pass parameters, in the order of its record: 0 (8-bit),
// 1 (8-bit), 2 (8-bit), the phase (16-bit), 3 (8-bit), 4 (8-bit).
enum class Pass { P0, P1, P2, Phase, P3, P4 };
void SetPass(CTovEffect& e, Pass which, int32_t value);
// The flag, and when it was added the parameter.
void OwnerFlagWith(CTovEffect& e, uint32_t flag, Pass which, int32_t value);
// SetArgb(-1, r, g, b) on the owner, after adding the flag (0: none).
void OwnerTint(CTovEffect& e, int r, int g, int b, uint32_t flag = 0);
// Three rand() % 255 draws: blue, green, red.
void RandomTint(CTovEffect& e);
CGameActor* OwnerActor(const CTovEffect& e);

// --- the game mode
void Quake(CTovEffect& e, int32_t argument);
void QuakeStrengths(CTovEffect& e, float a, float b, float c);

// --- screen
// The owner's place projected through the view into the effect's screen anchor.
void ScreenAnchor(CTovEffect& e);
// 180 minus the owner's turn, whole degrees, 0..359.
int StrikeHeading(const CTovEffect& e);

// --- primitives
// Launches a primitive (it becomes the effect's last primitive); null when
// none could be made, which the caller tests before it fills one.
CEffectPrim* Launch(CTovEffect& e, int32_t kind, float x = 0.0f, float y = 0.0f, float z = 0.0f);
// The texture list of texCount entries, entry 0 the named texture.
void Texture(CEffectPrim& p, const char* name);
// The sprite and act of the effect folder ("particle1"), then CopyToParts.
void SpriteFinish(CEffectPrim& p, const char* stem);
// Placed at distance d on heading h (degrees) with the height shift s.
void PlaceAt(CEffectPrim& p, float d, float h, float s);
// Alpha 0, rising by a tenth of the maximum, fading over the last fifth.
void FadeSet(CEffectPrim& p);
// The rotation of a about X, then b about Y (whole degrees).
void MatrixXY(C3dMatrix& m, float a, float b);
// The rotation of a about Y (whole degrees).
void MatrixY(C3dMatrix& m, float a);
// A spray of particle sprites (kind 8) for 60 frames: moved by the offset,
// its radius measured to (midX, midZ), facing (faceX, faceZ), turned by the
// turn angle; it crosses twice its radius over its life. Null when none was
// made.
struct SprayShot {
  C3dVector offset;
  float midX = 0.0f, midZ = 0.0f, faceX = 0.0f, faceZ = 0.0f;
  float turn = 0.0f;
  int red = 255, green = 255, blue = 255;
  float size = 1.0f;
};
CEffectPrim* LaunchSpray(CTovEffect& e, const SprayShot& shot);

}  // namespace tov_steps
