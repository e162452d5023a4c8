#pragma once
// Effects shown inside a window. They are launched through the effect
// manager like any other, then run on a stage of their own: a scene whose
// camera looks at the stage's origin from the window's camera (distance,
// latitude, longitude), whose only player stands at the origin (so nothing
// is culled by the distance to the player walking the map), with no sound.
// Their quads come back through the effects' draw callback instead of going
// onto the renderer's lists; the window takes the quads gathered since its
// last draw, moved so that the origin lands on (0, 0), and places them
// itself.
//
// While a game mode runs, the manager runs the stage's effects with the
// others; without one (login screens, tools) Step runs them.
#include <cstdint>
#include <functional>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "effect/core/EffectPorts.h"
#include "math/Math3d.h"

class CEffect;
class CEffectMgr;

class WindowEffectStage : public EffectOwners, public EffectScene {
 public:
  // The manager launches; its context gives the settings, assets, clock,
  // random numbers and renderer of the stage. The manager is asked for each
  // time: once it is gone (or another one runs), the stage's effects went
  // with it and are not touched again.
  explicit WindowEffectStage(std::function<CEffectMgr*()> manager);
  // Removes every effect the stage launched.
  ~WindowEffectStage() override;
  WindowEffectStage(const WindowEffectStage&) = delete;
  WindowEffectStage& operator=(const WindowEffectStage&) = delete;

  // The stage's camera (degrees); the view is made at once.
  void SetCamera(float distance, float latitude, float longitude);
  // Launches an effect at a point of the stage (owner 0, target 0, extra -1,
  // no reuse, an instance key of the stage's own); null when the manager
  // makes none.
  CEffect* Launch(int32_t type, const C3dVector& at);
  // Removes every launched effect that still runs.
  void RemoveAll();
  // The effects of the stage that still run.
  size_t Running();
  // Runs and draws the stage's effects once (when the manager does not).
  void Step();
  // The quads gathered since the last call, the stage's origin at (0, 0).
  std::vector<RenderPrimQuad> TakeQuads();

  // --- EffectOwners: no owners; the player stands at the origin.
  bool FindOwner(int32_t, EffectOwner&) const override { return false; }
  uint32_t PlayerId() const override { return 0; }
  C3dVector PlayerPosition() const override { return C3dVector(); }
  bool IsPlayerInState3() const override { return false; }

  // --- EffectScene: the window's camera over the manager's renderer.
  CRenderer* Renderer() override;
  const C3dMatrix* ViewMatrix() const override { return &view_; }
  float CameraHeading() const override { return longitude_; }
  float CameraPitch() const override { return latitude_; }
  // No ground, no screen-anchored windows and no screen rectangles: the
  // window places the quads itself.
  bool CellCorners(int32_t, int32_t, C3dVector[4]) override { return false; }
  void DrawCellQuad(const C3dMatrix&, int32_t, int32_t, uint32_t, CTexture*, const float[4][2]) override {}
  bool WindowPosition(int32_t, int32_t&, int32_t&) override { return false; }
  void DrawScreenRect(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void AddPrim(RenderPrim* prim, int32_t drawFlags) override;

 private:
  struct Staged {
    CEffect* effect = nullptr;  // compared, read only while the manager runs it
    int32_t type = 0, key = 0;
    const EffectContext* particleContext = nullptr;  // its particle's own, when it has one
  };
  // The manager the stage's effects run in (null when it is gone).
  CEffectMgr* Manager();
  // Gives an effect back its manager's context (before it leaves the stage).
  void Unstage(const Staged& staged);
  // Drops the effects the manager no longer runs (map changes clear them).
  void Forget();

  std::function<CEffectMgr*()> manager_;
  CEffectMgr* made_ = nullptr;  // the manager of the staged effects
  EffectContext context_;
  std::vector<Staged> effects_;
  std::vector<RenderPrimQuad> quads_;
  C3dMatrix view_;
  float distance_ = 400.0f, latitude_ = -45.0f, longitude_ = 0.0f;
  int32_t lastKey_ = 0;
 public:
  // The stage has no objects to carry effects, no ground and no map: the
  // effects' asks of them answer none, and the display is never flipped.
  bool AddAfterImage(int32_t id) override { (void)id; return false; }
  bool CarryKeyedEffect(int32_t id, int32_t effectId, int32_t key) override {
    (void)id, (void)effectId, (void)key;
    return false;
  }
  bool GroundItemExists(int32_t id) const override { (void)id; return false; }
  void RenewCarriedEffect(int32_t id, int32_t effectId, bool attach) override {
    (void)id, (void)effectId, (void)attach;
  }
  void SetOwnerFacing(int32_t id, float degrees) override { (void)id, (void)degrees; }
  void SetOwnerHeight(int32_t id, float y) override { (void)id, (void)y; }
  bool StopKeyedEffect(int32_t id, int32_t key, int32_t effectId) override {
    (void)id, (void)key, (void)effectId;
    return false;
  }
  float GroundHeight(float x, float z) const override { (void)x, (void)z; return 0.0f; }
  bool IsSpecialDisplayMode() const override { return false; }
  std::string MapName() const override { return {}; }
  bool ViewMatrixForRotation(float rotation, C3dMatrix& out) const override { (void)rotation, (void)out; return false; }
  bool WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const override {
    (void)x, (void)z, (void)cellX, (void)cellY;
    return false;
  }
};
