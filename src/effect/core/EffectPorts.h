#pragma once
// What the effects ask of the rest of the client, one small port per thing
// offered, gathered in an EffectContext that the effect manager's maker fills
// once and that the manager hands to every effect it launches:
//
// - EffectOwners: the objects an effect can be bound to (the player's actor,
//   a world actor, a ground skill unit) looked up by id, and the player.
// - EffectScene: the renderer and the running game mode's camera, the ground,
//   the window positions screen-anchored clips follow, and the screen rect.
// - EffectAudio: waves placed relative to the player and the camera shake.
// - EffectSettings: the client state's effect options and the data scripts'
//   answers (forced effects, the hat-effect table).
// - EffectAssets: the ".str" clips, textures, sprites and acts.
// - EffectRandom: the C library's rand() (0..32767) the formulas are made for.
// - EffectClock: the system's millisecond clock.
#include <cstdint>
#include <string>

#include "math/Math3d.h"

class CActRes;
class CEffectMemoryMgr;
class CEffectMgr;
class CEZ2STREffectMgr;
class CEZeffectRes;
class CRenderer;
struct RenderPrim;
class CSprRes;
class CTexture;
class ModelTexture;
struct SprImage;

// What an effect reads of the object it is bound to, as it stands now.
struct EffectOwner {
  C3dVector position;
  bool isPlayerCharacter = false;  // a CPc or a class built on it
  bool visible = true;             // the visible flag
  bool visible2 = true;            // the second visibility flag (cleared while hiding)
  uint32_t option = 0;             // the option word (slot 13)
  int32_t state = 0;
  int32_t bodyState = 0;
  int32_t displayJob = 0;          // GetDisplayJob (-1)
  int32_t mountKind = 0;           // GetMountKind
  int32_t spriteOverrideJob = -1;  // GetSpriteOverrideJob
  bool riding = false;
  bool sizeChanged = false;        // bit 0x10 of the flag word
  float sizeFactor = 1.0f;         // the factor of its size class
  float headOffsetX = 0.0f;        // GetHeadOffset
  float headOffsetY = 0.0f;
  int64_t verticalOffset = 0;      // kept by the body drawing
  float facing = 0.0f;             // the facing angle in degrees (0..360)
  int32_t direction = 0;           // GetDirection of the facing: 0..7 as the camera sees it
  int32_t actionIndex = 0;         // the current action row of its act
  float mountOffset = 0.0f;        // GetMountOffset: the lift while mounted
  int32_t sphereKind = 0;          // the kind (1..5) and count of its elemental spheres
  int32_t sphereCount = 0;
  int32_t cellRange = 0;           // a ground skill unit's area, in cells
  bool offsetFlag = false;         // drawn lifted (the soul-unity orb rises higher)

  // CGameActor::ApplySizeScale: the factor applies only while the size is changed.
  float ApplySizeScale(float value) const { return sizeChanged ? value * sizeFactor : value; }
};

class EffectOwners {
 public:
  virtual ~EffectOwners() = default;
  // FindEffectOwner: the player's actor for the player's own id (when there
  // is one), else the world actor of that id, else the ground skill unit;
  // false when none resolves (and without a running game mode).
  virtual bool FindOwner(int32_t id, EffectOwner& out) const = 0;
  // The player's own account id.
  virtual uint32_t PlayerId() const = 0;
  // GetPlayerPosition: the player's actor's position; without one, the centre
  // of the player's map cell on the ground; the origin without a world.
  virtual C3dVector PlayerPosition() const = 0;
  // The player's actor is in action state 3.
  virtual bool IsPlayerInState3() const = 0;
  // Turns the object of that id to a facing angle (degrees); nothing when it
  // does not resolve.
  virtual void SetOwnerFacing(int32_t id, float degrees) = 0;
  // Appends an after-image of the player character of that id to the world's
  // actors (the world owns it); false when none was made.
  virtual bool AddAfterImage(int32_t id) = 0;
  // A ground item with that object id lies in the running world.
  virtual bool GroundItemExists(int32_t id) const = 0;
  // Sets the world height (y) of the object of that id; nothing when it does
  // not resolve.
  virtual void SetOwnerHeight(int32_t id, float y) = 0;
  // Ends every copy of an object effect the object of that id carries (effect
  // message 109 while one is carried), then, with attach, carries a new one.
  virtual void RenewCarriedEffect(int32_t id, int32_t effectId, bool attach) = 0;
  // The object of that id carries an object effect under a key (its launch
  // value); false when it does not resolve or no effect was made.
  virtual bool CarryKeyedEffect(int32_t id, int32_t effectId, int32_t key) = 0;
  // The object of that id stops the effect it started under a key (object
  // message 159 from itself); false when it does not resolve.
  virtual bool StopKeyedEffect(int32_t id, int32_t key, int32_t effectId) = 0;
};

class EffectScene {
 public:
  virtual ~EffectScene() = default;
  // The renderer of the run; null: nothing is drawn.
  virtual CRenderer* Renderer() = 0;
  // The running game mode's view matrix (world to camera); null without one.
  virtual const C3dMatrix* ViewMatrix() const = 0;
  // The camera's turn angle and pitch in degrees.
  virtual float CameraHeading() const = 0;
  virtual float CameraPitch() const = 0;
  // The world corners of an attribute cell of the running world's ground
  // (corner 0 (x0, z0), 1 (x1, z0), 2 (x0, z1), 3 (x1, z1) at the cell's
  // heights); false without a ground or outside it.
  virtual bool CellCorners(int32_t cellX, int32_t cellY, C3dVector out[4]) = 0;
  // One textured quad laid over an attribute cell of the running world's
  // ground as the ground draws its own cell quads (pulled a little toward the
  // viewer, ordinary alpha blending), with one colour and the texture
  // coordinates of corners 0 to 3; nothing without a ground or outside it.
  virtual void DrawCellQuad(const C3dMatrix& view, int32_t cellX, int32_t cellY, uint32_t argb, CTexture* texture,
                            const float uv[4][2]) = 0;
  // The screen position of an open window; false when it is not open.
  virtual bool WindowPosition(int32_t windowId, int32_t& x, int32_t& y) = 0;
  // DrawScreenRect: a filled screen rectangle for this frame.
  virtual void DrawScreenRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb) = 0;
  // IsSpecialDisplayMode: the player's flipped display.
  virtual bool IsSpecialDisplayMode() const = 0;
  // Where every primitive an effect queues goes: the renderer's AddPrim with
  // the draw flags (a test puts a recording sink here).
  virtual void AddPrim(RenderPrim* prim, int32_t drawFlags) = 0;
  // The view matrix the camera would have turned to that rotation (degrees),
  // keeping its pitch, distance and look-at point; false without a camera.
  virtual bool ViewMatrixForRotation(float rotation, C3dMatrix& out) const = 0;
  // The ground height (world y) at a world point; 0 without a ground.
  virtual float GroundHeight(float x, float z) const = 0;
  // The map cell of a world point; false without a world.
  virtual bool WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const = 0;
  // The running game mode's map file name ("prontera.rsw"); empty without one.
  virtual std::string MapName() const = 0;
};

class EffectAudio {
 public:
  virtual ~EffectAudio() = default;
  // CSoundMgr::PlayWave with x, y, z the offset from the listener, maximum
  // distance 250, minimum distance 40, volume factor 1.0 and flag 0.
  virtual void PlayWave(const std::string& wave, float x, float y, float z) = 0;
  // Game-mode message 122: a camera shake when the option allows it.
  virtual void ShakeCamera() = 0;
};

class EffectSettings {
 public:
  virtual ~EffectSettings() = default;
  // The "/effect" option (on by default).
  virtual bool EffectsShown() const = 0;
  // minEffectOption: 0 or 1.
  virtual int MinEffectOption() const = 0;
  // The "/mable" option: the circling sprite creatures are drawn.
  virtual bool MableShown() const = 0;
  // "IsForceRenderEffect" ("d>b"); false when the call fails.
  virtual bool IsForceRenderEffect(int32_t type) = 0;
  // "GetTableSizeForC" ("s>d") of "hatEffectTable"; 0 when the call fails.
  virtual int HatEffectTableSize() = 0;
  // The hat-effect queries, each with the script index (type - 2412); a failed
  // call leaves the preset.
  virtual bool GetHatEfResName(int32_t index, std::string& name) = 0;  // "d>s"; false: no text
  virtual bool HatFlag(const char* function, int32_t index, bool preset) = 0;  // the "d>b" queries
  virtual double GetHatEfPosX(int32_t index) = 0;                            // "d>l", 0.0 preset
  virtual int32_t GetHatEfPos(int32_t index) = 0;                            // "d>d", 0 preset
  // GetEffectDuration: the default duration of an effect id in logic frames.
  virtual int32_t EffectDuration(int32_t type) = 0;
};

class EffectAssets {
 public:
  virtual ~EffectAssets() = default;
  // CResMgr::Get of a ".str" clip (the type's folder in front); null when
  // missing or unreadable. The resource's use count is the caller's business.
  virtual CEZeffectRes* GetStr(const std::string& name) = 0;
  // CResMgr::IsExist.
  virtual bool Exists(const std::string& name) = 0;
  // The render texture behind a clip layer's texture; null when none.
  virtual CTexture* TextureOf(ModelTexture* texture) = 0;
  // TextureCache::GetTexture with the particles' load options; the shared
  // empty texture (or null without a render system) when it cannot load.
  virtual CTexture* GetTexture(const char* name) = 0;
  virtual CSprRes* GetSpr(const char* name) = 0;
  virtual CActRes* GetAct(const char* name) = 0;
  // The texture and texture rectangle (uMin, vMin, uMax, vMax) of a sprite
  // image: its own texture, else the renderer's atlas (found or inserted).
  virtual CTexture* SpriteImage(const SprImage* image, const uint32_t* palette, float rect[4]) = 0;
};

class EffectRandom {
 public:
  virtual ~EffectRandom() = default;
  // 0..32767, as the C library's rand() of the system's platform.
  virtual int Next() = 0;
};

// The system's millisecond clock, for the few effects that time themselves
// by it instead of by logic frames.
class EffectClock {
 public:
  virtual ~EffectClock() = default;
  virtual uint32_t NowMs() const = 0;
};

struct EffectContext {
  EffectOwners* owners = nullptr;
  EffectScene* scene = nullptr;
  EffectAudio* audio = nullptr;
  EffectSettings* settings = nullptr;
  EffectAssets* assets = nullptr;
  EffectRandom* random = nullptr;
  EffectClock* clock = nullptr;
  // The keyed ".str" table the keyed ids play (null: no keyed rows).
  const CEZ2STREffectMgr* keyedStr = nullptr;
  // Filled by the manager and the pools themselves.
  CEffectMgr* manager = nullptr;
  CEffectMemoryMgr* pools = nullptr;
};
