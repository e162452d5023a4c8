#pragma once
// Every thing that lives on a map is a CGameObject: actors, items on the
// ground, effects, ground skills and the 3D mouse pointer. The world owns them
// in its object list, calls OnProcess once per logic frame and Render once per
// drawn frame. CRenderObject is the sprite-drawn object with its position,
// facing, colour and action fields and its two resources; its sprite drawing
// and animation come with the actors. The small angle helpers every object
// uses are here too.
//
// Objects receive an ObjectContext from whoever makes them: the resource
// manager, the client state, and the world and view of the running game mode
// (null while no game mode runs).
#include <cstdint>
#include <string>

#include "math/Math3d.h"
#include "state/InstantVar.h"

class CActRes;
class CClientState;
class CResMgr;
class CSprRes;
class CView;
class CWorld;

// The object serial counter of a run: a plain 64-bit count, starting at 0, so
// that the first object made gets 1. Its owner (the program's root) hands it
// down with every object context; objects live on the main thread only.
class ObjectSerials {
 public:
  uint64_t Next() { return ++counter_; }
  uint64_t Last() const { return counter_; }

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
  // Slot 13: the option word (0 for render objects).
  virtual uint32_t GetOptionWord() const { return 0; }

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

 protected:
  bool CameraRotation(float& rotation) const override;
  // The motion count of an action of the act resource (0 without one).
  int MotionCount(int action) const;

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
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;

  int32_t hideCountdown = 0;
};
