#pragma once
// CEffectPrim: one visual piece of a skill effect (a ring on the ground, a
// card flying to a target, a spark, a screen flash). A skill effect launches
// it with a kind id (0 to 173) and an offset; the world owns it in its object
// list, steps it once per logic frame and draws it once per screen frame. It
// carries one large record that all kinds share (motion, colour and alpha,
// key tables, four ring records, a 50-entry trail and a 512-entry triangle
// list) and dispatches its step and its drawing on the kind.
//
// The primitive and its owner effect point at each other: the effect tells
// its primitives that it is gone (message 24), the primitive tells its effect
// when it is deleted (message 25), so neither is left pointing at the other.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/Renderer.h"
#include "effect/primitives/PrimKinds.h"
#include "effect/skill/SkillEnv.h"
#include "math/Math3d.h"
#include "shell/EffectMsg.h"
#include "world/view/GameObject.h"

class CActRes;
class CClientState;
class CSprRes;
class CTexture;
class CTovEffect;
struct EffectContext;

// One of the four sub-records; each kind gives the fields its own roles (ring
// walls use them as their names say).
struct PrimRing {
  uint8_t active = 0;
  int16_t alpha = 0;
  int16_t variant = 0;
  int16_t arcSpan = 0;
  float height = 0.0f;
  int32_t ringFrame = 0;
  int16_t startAngle = 0;
  float pointHeight[21] = {};
  uint8_t pointFlag[21] = {};
  int16_t tilt = 0;
  float radius = 0.0f;
  C3dVector point[4];
};

// One entry of the trail (or of a multi-part kind).
struct PrimPart {
  C3dVector position;
  C3dVector corner[4];
  float radius = 0.0f;
  float size = 0.0f;
  float dirAngle = 0.0f;
  C3dMatrix matrix;
  int32_t red = 0, green = 0, blue = 0;
  float alpha = 0.0f;
  uint32_t argb = 0;
};

// The triangle record the renderer reads when the frame is drawn.
using EffectTriangle = RenderTriangle;

// ((alpha x 256 + red) x 256 + green) x 256 + blue with each colour's low
// byte; the alpha is held to 0..255 first, so that a value past 255 does not
// wrap into a nearly transparent colour.
uint32_t PackPrimColor(int32_t alpha, int32_t red, int32_t green, int32_t blue);

// The direction of (x, y) in whole degrees 0..360 from the x axis toward the
// y axis, by the first table cosine not above x / length (180 for (0, 0)).
int16_t VecToDegree(float x, float y);
// Turns four points about x by the angle a, then about y by the angle b
// (whole degrees read from the tables).
void RotatePoints4(C3dVector points[4], int32_t b, int32_t a);

// The primitive's 512 triangle records. Every record reads as cleared (all
// zero, its vertices without fog) until a kind writes it, but a record is
// cleared only when a kind first reaches it: the block is taken at the first
// access and grows its cleared part up to the highest record asked for, so a
// primitive that draws two triangles clears two records, not 512 (about
// 60 KB), and one that draws none takes no block at all. References to records
// stay valid for the primitive's life.
class PrimTriangles {
 public:
  static constexpr size_t kCount = 512;
  PrimTriangles() = default;
  PrimTriangles(const PrimTriangles&) = delete;
  PrimTriangles& operator=(const PrimTriangles&) = delete;

  EffectTriangle& operator[](size_t i) {
    if (i >= cleared_) Reach(i);
    return Records()[i];
  }
  const EffectTriangle& operator[](size_t i) const { return const_cast<PrimTriangles&>(*this)[i]; }
  static constexpr size_t size() { return kCount; }
  // The whole list (every record reached).
  EffectTriangle* begin() {
    if (cleared_ < kCount) Reach(kCount - 1);
    return Records();
  }
  EffectTriangle* end() { return begin() + kCount; }
  const EffectTriangle* begin() const { return const_cast<PrimTriangles&>(*this).begin(); }
  const EffectTriangle* end() const { return const_cast<PrimTriangles&>(*this).end(); }
  // How many records have been cleared so far (the highest reached + 1).
  size_t Cleared() const { return cleared_; }
  // The block of the records, null before the first access (what was queued
  // from it points into it).
  const EffectTriangle* data() const { return block_ ? reinterpret_cast<const EffectTriangle*>(block_.get()) : nullptr; }

 private:
  struct alignas(EffectTriangle) Slot {
    std::byte bytes[sizeof(EffectTriangle)];
  };
  EffectTriangle* Records() { return reinterpret_cast<EffectTriangle*>(block_.get()); }
  void Reach(size_t i);

  std::unique_ptr<Slot[]> block_;
  size_t cleared_ = 0;
};

class CEffectPrim : public CRenderObject {
 public:
  static constexpr int kMaxParts = 50;
  static constexpr int kMaxTriangles = 512;
  // A change value that holds exactly this is not set.
  static constexpr float kNotSet = 0.0001f;

  // The object context is the owner effect's; env the skill effects' own.
  CEffectPrim(const ObjectContext& context, const SkillEnv& env);
  ~CEffectPrim() override;

  // Right after construction: the owner, the kind and the launch offset; the
  // owner's position becomes the anchor and the position.
  void Init(CTovEffect* owner, int32_t primId, float x, float y, float z);
  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;
  // EffectMsg::OwnerGone: the owner is gone. Every other message is ignored.
  void OnMsg(CGameObject* sender, EffectMsg msg, int64_t par1, int64_t par2, int64_t par3);
  // Whether the primitive is drawn: hidden together with the actor that
  // carries its effect, and while effects are switched off.
  bool IsShown() const;

  // --- the helpers every kind shares
  void UpdateAlpha();
  void ShiftTrail();
  void CopyToParts();
  bool StepSpriteFrame();
  bool StepTextureFrame();
  void GetOwnerColor(uint8_t* r, uint8_t* g, uint8_t* b) const;
  // The quad emitters: each writes two triangle records at *count and queues
  // them, unless *count is 510 or more (then nothing happens).
  void AddQuad(int32_t* count, int16_t alpha, const C3dVector& p0, const C3dVector& p1, const C3dVector& p2,
               const C3dVector& p3, const C3dMatrix& view, int16_t blendMode, int8_t textureIndex, uint8_t absolute,
               uint8_t red, uint8_t green, uint8_t blue, float vBottom, float vTop, float uLeft, float uRight,
               uint8_t depthMode);
  void AddPresetQuad(int32_t* count, int32_t column, int16_t alpha, const C3dVector& p0, const C3dVector& p1,
                     const C3dVector& p2, const C3dVector& p3, const C3dMatrix& view, int8_t textureIndex);
  void AddStripQuad(int32_t* count, int32_t row, int16_t alpha, const C3dVector& p0, const C3dVector& p1,
                    const C3dVector& p2, const C3dVector& p3, const C3dMatrix& view, uint8_t blendMode, uint8_t red,
                    uint8_t green, uint8_t blue);
  // Clears the vertex and projects the point into it.
  void MakeProjectedVertex(TLVertex& vertex, const C3dMatrix& view, float x, float y, float z) const;
  // Queues triangle record i with the draw-list flags (through the scene).
  void QueueTriangle(int32_t i, int32_t listFlags);

  // --- what the launching scripts fill
  // A texture list of n entries (all null), replacing any.
  void AllocTextures(int32_t n);
  // Entry i of the texture list (loaded through the texture cache); nothing
  // when i is outside the list.
  void SetTexture(int32_t i, const char* name);
  CTexture* Texture(int32_t i) const;
  // The sprite and act the sprite kinds draw (held while the primitive lives).
  void SetSprite(const char* sprName, const char* actName);
  // The sprite and act of one name in the effect sprite folder: "particle1"
  // gives "이팩트\particle1.spr" and its ".act".
  void SetEffectSprite(const char* stem);
  CSprRes* Sprite() const { return spr_; }
  CActRes* Act() const { return act_; }

  CTovEffect* Owner() const { return owner; }
  const SkillEnv& Env() const { return env_; }
  // The ports of the effect subsystem (may be null in a bare test).
  EffectContext* Effects() const { return env_.effects; }
  // Logic frames elapsed in this screen frame (1 without a game mode).
  int LogicFrames() const;
  // The platform's rand(), 0..32767 (0 without a generator).
  int Rand() const;
  // r(n): rand() mod n (0 for n of 0 or less).
  int R(int n) const;
  bool MinimalEffects() const;
  // Says a text once under a key.
  void Note(const std::string& key, const std::string& text) const;
  // The player's account id (0 without a client or an owner port).
  uint32_t PlayerAccountId() const;

  // An effect a drawing launches on an actor. A drawing runs while the world
  // walks its object list, so it only asks; the launches are made at the
  // start of the primitive's next logic frame. Every drawing keeps its
  // launches: the queue holds one for each of the four records over sixteen
  // drawings between two logic frames (a logic frame lasts 16 ms), and only a
  // longer run of drawings without one (a stalled logic clock) loses the rest.
  struct PendingLaunch {
    uint32_t target = 0;
    int32_t effectId = 0;
    C3dVector point;
    bool hasStep = false;  // a second vector for message 14
    C3dVector step;
  };
  static constexpr size_t kMaxLaunches = 4 * 16;
  // False when this frame's launches are used up.
  bool QueueLaunch(uint32_t target, int32_t effectId, const C3dVector& point);
  bool QueueLaunch(const PendingLaunch& launch);
  void ApplyLaunches();
  // Launches an effect on an actor (or the player) at once and hands it the
  // point through message 14; nothing when the actor is not in the world.
  void LaunchOnActor(uint32_t target, int32_t effectId, const C3dVector& point);
  void LaunchOnActor(const PendingLaunch& launch);
  // A message to the running game mode (nothing without one).
  void SendModeMsg(int32_t msg);
  const std::vector<PendingLaunch>& PendingLaunches() const { return pendingLaunches_; }

  // --- the shared record (defaults of the constructor)
  int32_t changed = 0;
  int32_t variant = 0;
  CTovEffect* owner = nullptr;
  int32_t arrived = 0;
  int32_t alphaSpeedKeyed = 0;
  int32_t alphaKeyed = 0;
  int32_t motionKeyed = 0;
  int32_t fadingToOwnerEnd = 0;
  C3dMatrix matrix;
  C3dMatrix matrix2;
  uint32_t argb = 0xFFFFFFFFu;
  // The draw-list flags every triangle is queued with.
  int32_t drawFlags = 1;
  uint8_t useRenderFlags = 0;
  int32_t flipPeriod = 0;
  int32_t primId = 0;
  int32_t period = 0;
  int32_t keyIndex = 0;
  uint32_t flags = 0;
  int32_t age = 0;
  int32_t life = 100;
  int32_t frameDelay = 4;
  int32_t moveStart = -1;
  int32_t fadeStart = -1;
  int32_t partCount = 1;
  int32_t colorStepCount = 0;
  int32_t changeFrame = -1;
  int32_t texCount = 1;
  int32_t bounceSound = 0;
  int32_t colorStepPeriod = 0;
  int32_t red = 255, green = 255, blue = 255;
  int32_t redSpeed = 0, greenSpeed = 0, blueSpeed = 0;
  uint8_t loop = 1;
  std::vector<float> keyFrames;
  std::vector<float> keyValues;
  std::vector<float> keyMaxAlpha;
  float arcStep = 36.0f;
  C3dVector spinAxis;
  float chgSpeed = kNotSet, chgSpeedAccel = kNotSet;
  C3dVector chgVelocity, chgVelAccel;
  float speed = 0.0f, speedAccel = 0.0f;
  float chgWidthAccel = kNotSet, chgWidthSpeed = kNotSet, chgHeightSpeed = kNotSet, chgHeightAccel = kNotSet;
  float maxAlpha = 254.0f;
  float minAlpha = 0.0f;
  float texV0 = 0.0f, texV1 = 1.0f;
  float fallSpeed = 0.0f, fallAccel = 0.0f;
  float extent = 0.0f, extent2 = 0.0f;
  float extentSpeed = 0.0f, extent2Speed = 0.0f, extentAccel = 0.0f, extent2Accel = 0.0f;
  float dirAngle = 0.0f, dirPitch = 0.0f;
  float spin = 0.0f;
  float size = 1.0f;
  float sizeSpeed = 0.0f, sizeAccel = 0.0f;
  float alpha = 254.0f;
  float alphaSpeed = 0.0f;
  float fadeFactor = 1.0f;
  float dirAngleSpeed = 0.0f, dirPitchSpeed = 0.0f, spinSpeed = 0.0f;
  float dirAngleAccel = 0.0f, dirPitchAccel = 0.0f, spinAccel = 0.0f;
  float radius = 0.0f, radiusSpeed = 0.0f, radiusAccel = 0.0f;
  float width = 0.0f, widthSpeed = 0.0f, widthAccel = 0.0f;
  float height = 0.0f, heightSpeed = 0.0f, heightAccel = 0.0f;
  float maxHeight = 100.0f;
  C3dVector velocity;
  C3dVector anchor;
  C3dVector offset;
  C3dVector posAdjust;
  C3dVector wander;
  C3dVector velAccel;
  C3dVector corner[4];
  std::array<PrimRing, 4> ring{};
  std::array<PrimPart, kMaxParts> part{};
  PrimTriangles tri;
  int64_t number = 0;
  // A status icon's countdown wipes of the frame being drawn (24 vertices
  // each, moved to the icon): the renderer reads them until the frame ends.
  std::vector<TLVertex> countdownVertices;

  // Set by StepTextureFrame when a non-looping texture animation ended.
  bool textureEnded = false;

 private:
  CTexture** texList_ = nullptr;
  int32_t texListSize_ = 0;
  CSprRes* spr_ = nullptr;
  CActRes* act_ = nullptr;
  SkillEnv env_;
  std::vector<PendingLaunch> pendingLaunches_;
};
