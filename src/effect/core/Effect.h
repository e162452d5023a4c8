#pragma once
// CEffect, the base of every visual effect: a type id, a position that follows
// its owner, an optional target, a frame counter with a lifetime, distance
// culling, the script-set general parameters, the launcher's extra value and
// instance key, and timed sound cues. The effect manager creates effects
// through their allocators, launches, runs, draws and deletes them; an effect
// never deletes itself. Owners and targets are held by id and looked up again
// whenever needed, so an effect never points at an object that may vanish.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "effect/core/EffectPorts.h"
#include "math/Math3d.h"
#include "world/actors/ActorPorts.h"

struct RenderPrim;
struct EmitterParams;
struct EvilsPawParams;
struct WindParams;

// One timed cue: kind 0 plays the wave, kind 1 shakes the camera, other kinds
// do nothing. It fires in every frame in which frameCount equals frame.
struct SoundCue {
  int32_t kind = 0;
  int32_t frame = 0;
  float value = 0.0f;  // the y coordinate of the wave
  std::string wave;    // empty: nothing is played
};

// The function that receives each quad of a ".str" clip with its draw flags.
using DrawCallback = std::function<void(RenderPrim* prim, int32_t drawFlags)>;

class CEffect : public ManagedEffect {
 public:
  static constexpr int kFirstGeneralParam = 15;
  static constexpr int kGeneralParamCount = 27;  // numbers 15 to 41

  explicit CEffect(int32_t typeId);
  virtual ~CEffect() = default;
  CEffect(const CEffect&) = delete;
  CEffect& operator=(const CEffect&) = delete;

  // --- the slots the effect classes fill in (defaults: nothing)
  virtual void SetDrawCallback(DrawCallback callback) { (void)callback; }
  virtual void Init() {}
  // The distance test: culled when the player is at cullDistance or farther.
  virtual bool CullByDistance();
  virtual void Update() {}
  virtual void Draw() {}
  virtual void Clear() {}
  virtual bool IsAlive() { return IsOwnerAlive(); }
  virtual void Restart() {}
  virtual void SetRGB(int red, int green, int blue) { (void)red, (void)green, (void)blue; }
  virtual void Reserved(int value) { (void)value; }
  virtual void SetDestBlend(int factor) { (void)factor; }
  virtual void SetTexture(std::string name) { (void)name; }
  virtual void PlaySound() {}
  virtual void AdvanceClip(float fraction) { (void)fraction; }
  virtual void SetPlayLimit(int limit) { (void)limit; }
  virtual void SetRepeatCount(int count) { (void)count; }
  virtual void SetStartDelay(int milliseconds) { (void)milliseconds; }
  virtual void SetRotation(float degrees) { (void)degrees; }
  virtual void SetStrFile(const std::string& name) { (void)name; }
  virtual void SetDrawFlags(int flags) { (void)flags; }
  virtual void SetScale(float scale) { (void)scale; }
  virtual void SetAlpha(float alpha) { (void)alpha; }
  virtual void SetScreenAnchor(float x, float y, float spare, bool toWindow, int windowId) {
    (void)x, (void)y, (void)spare, (void)toWindow, (void)windowId;
  }
  virtual int GetClipFrame() { return 0; }
  virtual void FadeOut() {}
  // Values the actors hand an effect; their meaning is the effect class's.
  virtual void SetParam(int32_t value) { (void)value; }
  virtual void SetValues(int32_t first, int32_t second) { (void)first, (void)second; }
  // The script-tuned parameters of the classes that have them (null: none).
  virtual EmitterParams* Emitter() { return nullptr; }
  virtual EvilsPawParams* EvilsPaw() { return nullptr; }
  virtual WindParams* Wind() { return nullptr; }
  // The emitter's speed factor changed: live particles take it.
  virtual void EmitterSpeedChanged() {}
  // A new stage value re-initialises the effect.
  void SetStage(int32_t value) {
    if (value == stage) return;
    stage = value;
    Init();
  }
  // A new target point on the ground.
  void SetTargetPos(float x, float z) {
    targetPosition.x = x;
    targetPosition.z = z;
  }

  // --- binding (the launch)
  void SetOwner(int32_t id) { ownerId = id; }
  // Binds the target and copies its position when the id resolves.
  void SetTarget(int32_t id);
  // The manager hands every effect its context before the launch fields.
  void BindContext(const EffectContext* context) { context_ = context; }
  const EffectContext& Context() const { return *context_; }

  // --- sound cues
  void AddSoundCue(int32_t kind, const char* wave, int32_t frame, float value);
  void SetSoundCueFrame(int32_t kind, int32_t frame);

  // --- tests for the classes
  bool IsOwnerAlive() const;
  bool IsFinished() const { return frameCount >= lifetime; }
  bool IsInRange() const;

  // --- the steps only the manager calls
  // One logic frame: follow the owner, cull, fire the due cues, Update, count.
  void Process(int32_t owner);
  // The draw gates, then Draw.
  void Render();
  // IsAlive false: hands the effect to the manager's deletion queue (the
  // caller unlinks it) and answers true.
  bool RemoveIfDead();

  // --- helpers for the classes
  bool FindOwner(int32_t id, EffectOwner& out) const;
  C3dVector PlayerPosition() const;

  int32_t typeId;
  C3dVector position;
  C3dVector targetPosition;
  int32_t ownerId = 0;
  int32_t targetId = 0;
  int32_t frameCount = 0;
  int32_t lifetime = 60;
  int32_t spareValue = 1;
  bool culled = false;
  int32_t cullDistance = 130;
  // General parameters 15-41 as raw 32-bit words (15, 16, 18, 21-41 floats;
  // 17, 19, 20 integers); the script setters write them.
  uint32_t generalParams[kGeneralParamCount] = {};
  int32_t extraValue = -1;
  std::vector<SoundCue> soundCues;
  bool keepSingle = false;
  bool forceRender = false;
  int32_t instanceKey = 0;
  int32_t stage = 0;
  // Set by the manager when it queues the effect for deletion.
  bool removed = false;

 protected:
  const EffectContext* context_ = nullptr;
};

// (a x 10 .. b x 10, truncated) in tenths, drawn with rand(); a when a == b.
float RandomTenths(float a, float b, EffectRandom& random);
// A point in a disc of the radius around (x, y): the first rand() gives the
// angle, the second the distance.
void RandomPointInDisc(float x, float y, int64_t radius, EffectRandom& random, float& outX, float& outY);
// The angle of a 2D vector in degrees 0..360 (with the float constant 3.141592).
float VectorAngleDeg(float x, float y);
