/*
 * Implements the effect code's ports with answers that let it run without a world around it. Most
 * methods ignore their arguments and return false, zero or an empty value; the two exceptions are
 * AddPrim, which passes primitives on to the current renderer, and MableShown, which answers true.
 */
#pragma once
// The neutral answers of the ports of effect/core/EffectPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "3dlib/Renderer.h"
#include "effect/core/EffectPorts.h"

// Nothing is stored: facing, height and carried effects are dropped, and the methods that report a
// result say false. A test that wants to see these calls overrides them.
class FakeEffectOwners : public EffectOwners {
 public:
  void SetOwnerFacing(int32_t id, float degrees) override { (void)id, (void)degrees; }
  bool AddAfterImage(int32_t id) override { (void)id; return false; }
  bool GroundItemExists(int32_t id) const override { (void)id; return false; }
  void SetOwnerHeight(int32_t id, float y) override { (void)id, (void)y; }
  void RenewCarriedEffect(int32_t id, int32_t effectId, bool attach) override {
    (void)id, (void)effectId, (void)attach;
  }
  bool CarryKeyedEffect(int32_t id, int32_t effectId, int32_t key) override {
    (void)id, (void)effectId, (void)key;
    return false;
  }
  bool StopKeyedEffect(int32_t id, int32_t key, int32_t effectId) override {
    (void)id, (void)key, (void)effectId;
    return false;
  }
};

// A flat scene without a map: the ground is at height 0 everywhere and no position belongs to a
// cell.
class FakeEffectScene : public EffectScene {
 public:
  bool IsSpecialDisplayMode() const override { return false; }
  void DrawCellQuad(const C3dMatrix& view, int32_t cellX, int32_t cellY, uint32_t argb, CTexture* texture,
                    const float uv[4][2]) override {
    (void)view, (void)cellX, (void)cellY, (void)argb, (void)texture, (void)uv;
  }
  void AddPrim(RenderPrim* prim, int32_t drawFlags) override {
  // Primitives reach the renderer when there is one, so a test can look at what an effect drew;
  // without one they are dropped.
  if (CRenderer* renderer = Renderer()) renderer->AddPrim(prim, drawFlags);
}
  // The matrix is left as the caller had it, so it must not be used after false. The same holds
  // for the cell in WorldToCell.
  bool ViewMatrixForRotation(float rotation, C3dMatrix& out) const override { (void)rotation, (void)out; return false; }
  float GroundHeight(float x, float z) const override { (void)x, (void)z; return 0.0f; }
  bool WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const override {
    (void)x, (void)z, (void)cellX, (void)cellY;
    return false;
  }
  std::string MapName() const override { return {}; }
};

class FakeEffectSettings : public EffectSettings {
 public:
  bool MableShown() const override { return true; }
  // The duration is 0 whatever the type; a test that depends on a length of time overrides this.
  int32_t EffectDuration(int32_t type) override { (void)type; return 0; }
};
