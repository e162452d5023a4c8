#pragma once
// Every thing that lives on a map is a CGameObject: actors, items on the
// ground, effects, ground skills and the 3D mouse pointer. The world owns them
// in its object list, calls OnProcess once per logic frame and Render once per
// drawn frame. CRenderObject is the sprite-drawn object with its position,
// facing, colour and action fields and its two resources; it chooses and
// advances the motion it shows (SpriteDraw.cpp) and turns the motion's clips
// into screen quads with their shadow and special passes. The small angle
// helpers every object uses are here too.
//
// Objects receive an ObjectContext from whoever makes them: the resource
// manager, the client state, the world and view of the running game mode
// (null while no game mode runs) and the ports of the sprite drawing and the
// actors (ActorPorts.h).
#include <cstdint>
#include <string>

#include "math/Math3d.h"
#include "shell/ActorMsg.h"
#include "state/InstantVar.h"

class CActRes;
class CClientState;
class CResMgr;
class CSprRes;
class CView;
class CWorld;
struct ActClip;
struct ActorServices;
struct SprImage;

// The object serial counter of a run: a plain 64-bit count, starting at 0, so
// that the first object made gets 1. Its owner (the program's root) hands it
// down with every object context; objects live on the main thread only.
class ObjectSerials {
 public:
  uint64_t Next() { return ++counter_; }

 private:
  uint64_t counter_ = 0;
};

// What an object reaches: the serial counter, the resources, the client
// state, and the world and camera of the running game mode.
struct ObjectContext {
  ObjectSerials* serials = nullptr;
  CResMgr* resources = nullptr;
  CClientState* state = nullptr;
  CWorld* world = nullptr;
  const CView* view = nullptr;
  // The ports of the sprite drawing and the actors (ActorPorts.h); null: none.
  ActorServices* actors = nullptr;
};

// A screen rectangle in whole pixels.
struct ScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// One clip turned into a screen quad. Depths are reciprocal view depths (1/w):
// a larger value is nearer.
struct SpriteQuad {
  float top = 0.0f, left = 0.0f, bottom = 0.0f, right = 0.0f;
  float bottomDepth = 0.0f, topDepth = 0.0f;
  uint32_t colour = 0;  // ARGB
  int32_t rotation = 0;
  const SprImage* image = nullptr;
};

// The screen box of the quads of one drawing, with the object's 1/w; a box
// never grown is (screen width, screen height, 0, 0).
struct ScreenBox {
  ScreenBox() = default;
  ScreenBox(float minX, float minY, float maxX, float maxY, float depth)
      : minX(minX), minY(minY), maxX(maxX), maxY(maxY), depth(depth) {}
  void Include(const SpriteQuad& quad);
  float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
  float depth = 0.0f;
};

// The facing angle from (x1, z1) toward (x2, z2): atan2(dx, -dz) in degrees
// (converted with 3.141592), brought once into 0 .. 360.
float GetDirectionAngle(float x1, float z1, float x2, float z2);
// The angle relative to a camera of that rotation: -camera - angle brought
// into [0, 360).
float RelativeAngle(float cameraRotation, float angle);
// The direction index 0..7 of an angle relative to the camera: truncated, or
// rounded (0 for r < 22.5 or r > 337.5).
int RelativeDirection(float cameraRotation, float angle, bool round);
// The whole-degree relative angle 0..359.
int RelativeAngleDegrees(float cameraRotation, float angle);

class CGameObject {
 public:
  // Takes the next serial of the counter (0 without one).
  explicit CGameObject(ObjectSerials* serials);
  virtual ~CGameObject() = default;
  CGameObject(const CGameObject&) = delete;
  CGameObject& operator=(const CGameObject&) = delete;

  // Slot 1: per logic frame; false asks the world to remove and delete the object.
  virtual bool OnProcess() { return true; }
  // Slot 2: the object message channel (sender or null, message, four values).
  virtual void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4);
  // The same channel with a named message. A class that overrides the channel
  // brings this one in with `using CGameObject::SendMsg;`.
  void SendMsg(CGameObject* sender, ActorMsg msg, int64_t par1 = 0, int64_t par2 = 0, int64_t par3 = 0,
               int64_t par4 = 0) {
    SendMsg(sender, MsgNumber(msg), par1, par2, par3, par4);
  }
  // Slot 3: draws the object.
  virtual void Render(const C3dMatrix& view) { (void)view; }
  // Slot 4: the direction index 0..7 of a facing angle as seen from the camera;
  // 0 when no game mode runs.
  virtual int GetDirection(float angle) const;

  // Unique for the run (the counter's next value).
  uint64_t serial;

 protected:
  // The camera's rotation, or nothing without a view.
  virtual bool CameraRotation(float& rotation) const { (void)rotation; return false; }
};

class CRenderObject : public CGameObject {
 public:
  // Loads the default sprite and act of job 46 ("NPC\%s.spr" / ".act").
  explicit CRenderObject(const ObjectContext& context);
  ~CRenderObject() override;

  // A bare render object does not stay.
  bool OnProcess() override { return false; }
  int GetDirection(float angle) const override;
  // Slot 3: the ground shadow, then the sprite, while visible.
  void Render(const C3dMatrix& view) override;
  // Slot 5: after a drawing with its screen box (the base does nothing but slot 6).
  virtual void AddPickBox(const ScreenBox& box, float screenX, float screenY);
  // Slot 6: the foot's screen position, truncated.
  virtual void SetScreenPos(float x, float y);
  // Slot 7: starts an action group (the second argument is not used).
  virtual void SetAction(int action, int ignored, int type);
  // Slot 8: advances the animation for the current time.
  virtual void UpdateMotion();
  // Slot 9: one clip as a screen quad; false when it is off screen.
  struct ClipBuild {
    int layer = 0;
    int depthLayer = 0;
    float scale = 1.0f;
    const ActClip* clip = nullptr;
    float footX = 0.0f, footY = 0.0f;
    C3dVector viewPos;
    float shift = 0.0f;
    const SprImage* image = nullptr;
    float dx = 0.0f, dy = 0.0f;
    int depthMode = 0;
  };
  virtual bool BuildSpriteQuads(const ClipBuild& in, SpriteQuad& quad, ScreenRect& rect, uint32_t& colour);
  // Slots 10 to 12: the after-image, trail and jitter passes.
  virtual void RenderAfterImages(const SpriteQuad& quad, const ScreenRect& rect, const uint32_t* palette, float unit);
  virtual void RenderTrail(SpriteQuad& quad, const ScreenRect& rect, const uint32_t* palette, int blend, float unit);
  // The jitter moves each edge by unit x a whole number from -spread to spread.
  virtual void RenderJitter(SpriteQuad& quad, const ScreenRect& rect, float dx, float unit, int spread = 10);
  // Slot 13: the option word (0 for render objects).
  virtual uint32_t GetOptionWord() const { return 0; }

  // Draws the current motion with the view matrix.
  void RenderSprite(const C3dMatrix& view, int costumeSwitch, float extraZoom);
  // "shadow.spr" under the object.
  void DrawGroundShadow(const C3dMatrix& view, float zoomValue);
  // Queues one quad (blend 5 additive, others by alpha) moved by (dx, dy).
  void RenderSprQuad(const SpriteQuad& quad, const uint32_t* palette, int blend, float dx, float dy, float depthNudge);
  void RenderSprQuadFlipped(SpriteQuad quad, const uint32_t* palette, int blend, float px, float py, float depthNudge);
  // The per-clip passes after a clip's quad was built; may change blend and the quad.
  void RenderPostPasses(SpriteQuad& quad, const ActClip& clip, const ScreenRect& rect, float dx, const uint32_t* palette,
                        int& blend, uint32_t colour);
  // The flash overlays of flags 0x100, 0x4000 and 0x40000 on a copy of a quad.
  void RenderFlashOverlays(const SpriteQuad& quad, const uint32_t* palette);
  void RenderPulse(const SpriteQuad& quad, const ScreenRect& rect, const ActClip& clip, const uint32_t* palette,
                   uint32_t colour, float unit);
  void RenderBlinkOverlay(const SpriteQuad& quad, const uint32_t* palette, uint8_t r, uint8_t g, uint8_t b);
  void ProjectAndSetScreenPos(const C3dMatrix& view);
  // A position with no screen point (CRenderer::ProjectPoint refused it): the
  // screen position far off screen, a screen scale of 0.
  void LeaveTheScreen();
  // Plays the frame sounds of the motions passed since the last call.
  void PlayFrameSounds();
  void SetMotionDelay(float delay);
  void ScaleMotionDelay(float factor);
  void SetPlayEndTime(uint32_t ms);
  // The size factors (shrink 0x10, grow 0x400); the actors use them.
  float ApplySizeScale(float value) const;
  float ApplySizeFactors(float value) const;
  // The pass unit: 400 / the camera distance.
  float PassUnit() const;
  // Helpers of layered character renderers: the spin's offset of a layer
  // (flag 0x40) and the bobbing lift.
  void GetSpinOffset(int mode, float& x, float& y, float& outX, float& outY) const;
  int GetBobLift();
  // The mercenaries' composite of body, head, weapon, glow and headgear
  // layers (jobs 6017 to 6046).
  void RenderMercenary(const C3dMatrix& view, int job);

  void SetActRes(const char* name);
  void SetSprRes(const char* name);
  CActRes* GetActRes() const { return actRes_; }
  CSprRes* GetSprRes() const { return sprRes_; }
  // The act resource's file name, or null without one.
  const char* GetActName() const;

  // Each byte whose argument is not -1.
  void SetArgb(int a, int r, int g, int b);
  // Adds and clamps to 0..255, unless colorLocked.
  void AddArgb(int da, int dr, int dg, int db);
  // Faces the ground point; nothing when it is the object's own x and z.
  void FacePoint(float x, float z);
  float GetDistance2D(float x, float z) const;
  float GetDistance3D(float x, float y, float z) const;
  // (now - motionStartTime) / 24 as a float.
  float GetElapsedTicks() const;
  // The position of an actor (the player's for the player's account id);
  // false with the player's position mirrored through this object when the
  // world has no such actor.
  bool GetActorPosition(uint32_t actorId, C3dVector& out) const;

  const ObjectContext& Context() const { return context_; }

  C3dVector pos;
  std::string paletteName;
  int32_t baseAction = 0;
  int32_t curAction = 0;
  int32_t curMotion = 0;
  int32_t soundAction = 0;
  int32_t soundMotion = 0;
  int32_t usePaletteName = 0;
  float angle = 0.0f;
  float zoom = 1.0f;
  float shadowZoom = 1.0f;
  float motionDelay = 1.0f;
  float screenScale = 1.0f;
  float loopLimit = 1.0f;
  float nextDelayFactor = 1.0f;
  float attackSpeedFactor = 1.0f;
  int32_t motionType = 0;
  int32_t state = 0;
  int32_t prevState = 0;
  int32_t offsetX = 0;
  int32_t extraRotation = 0;
  int32_t depthBias = 0;
  uint32_t forcedColor = 0xFFFF0000u;
  uint32_t createTime = 0;
  uint32_t motionStartTime = 0;
  uint8_t colorB = 255, colorG = 255, colorR = 255, colorA = 255;
  uint8_t perspectiveDepth = 0;
  uint8_t motionFinished = 0;
  uint8_t holdMotion = 0;
  uint8_t useForcedColor = 0;
  uint8_t isVisible = 1;
  uint8_t isShown = 1;
  uint8_t isFlat = 0;
  uint8_t colorLocked = 0;
  uint8_t drawShadow = 0;
  uint8_t isPickable = 0;
  int32_t isPlayerCharacter = 0;
  int32_t screenX = 0;
  int32_t screenY = 0;
  uint8_t useGroundLight = 1;
  uint32_t renderFlags = 0;
  int32_t drawnFlag = 1;
  int32_t classId = 0;
  int32_t gid = 0;
  uint8_t statusLock = 0;
  CInstantVar instantVar;
  uint32_t drawListFlags = 0;

  // Counters and alpha of the special render passes.
  uint8_t pulsePhase = 0, trailPhase = 0, shrinkPhase = 0, growPhase = 0, overlayAlpha = 0;
  int16_t effectPhase = 0;
  uint8_t blinkPhase = 0;
  // The parameter of render flag 0x8000: the footprints are left while it is above 7.
  uint8_t footprintLimit = 0;
  int16_t bobAngle = 0;
  uint8_t bobLift = 0;
  // The vertical offset the body drawing keeps: the bob of option bit 15 it
  // last drew the layers with (0 without it); effects at the owner follow it.
  int64_t bobOffset = 0;

  // The scripted action plays: a single play (one action, motions first to
  // last, a final action and motion; with repeat it restarts or bounces) and
  // a sequence of five (action, motion) steps.
  struct ActionPlay {
    uint8_t action = 0, motion = 0;
    uint8_t stepActions[5] = {}, stepMotions[5] = {};
    uint8_t lastIndex = 0;
    uint8_t holdCount = 10;
    uint8_t finalAction = 0, finalMotion = 0;
    uint8_t index = 0;
    uint32_t singleActive = 0, repeat = 0, timed = 0, done = 0, sequenceActive = 0, counter = 0;
    uint32_t endTime = 0;
  } play;

 protected:
  bool CameraRotation(float& rotation) const override;
  // The motion count of an action of the act resource (0 without one).
  int MotionCount(int action) const;
  // The scripted plays' steps of UpdateMotion.
  void RunSinglePlay();
  void RunSequencePlay();
  // The replay's speed factor (0 when none plays back).
  float ReplayFactor() const;
  // The spin angle of the flag 0x40 (0 to 359).
  int SpinAngle() const;
  // Shared drawing of a motion of an act and sprite.
  void DrawMotion(const C3dMatrix& view, const CActRes* act, const CSprRes* spr, float extraZoom);

  ObjectContext context_;

 private:
  CActRes* actRes_ = nullptr;
  CSprRes* sprRes_ = nullptr;
};

// The animated ground cursor: placed by message 1 (par1 points to x and z,
// par2 red instead of white), hidden by message 2 (after par1 frames, or at once).
class CMousePointer : public CRenderObject {
 public:
  explicit CMousePointer(const ObjectContext& context);
  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;

  int32_t hideCountdown = 0;
};
