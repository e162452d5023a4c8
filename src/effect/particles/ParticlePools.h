#pragma once
// The particle pools: one first-in, first-out list per particle class of the
// particles effects gave back. A particle is handed out from the front (the
// one that waited longest), reset on the way out, and given back unchanged at
// the back, so a quad it queued earlier in the frame still draws from it.
// Pools only grow; their particles are deleted with the pools at exit.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "effect/core/EffectPorts.h"
#include "math/Math3d.h"

class CParticle;
class CSpriteParticle;
class CEZ2STRParticle;
class CMultiTexParticle;

class IEffectMemoryPool {
 public:
  virtual ~IEffectMemoryPool() = default;
  // The front particle, reset; a new one when the list is empty; null only
  // when memory runs out.
  virtual CParticle* Alloc() = 0;
  virtual void Free(CParticle* particle) = 0;
  virtual size_t FreeCount() const = 0;
  // Particles made by the pool and not given back.
  virtual size_t InUseCount() const = 0;
};

class CEffectMemoryMgr {
 public:
  // Pool numbers.
  static constexpr int32_t kParticlePool = 0;
  static constexpr int32_t kSpritePool = 1;
  static constexpr int32_t kStrPool = 2;
  static constexpr int32_t kMultiTexPool = 3;
  static constexpr int32_t kPoolCount = 4;

  // The pools with the context their particles draw with; the context's
  // pools field is set to the new manager. Null when the pools could not be
  // built in their order (after the "CEffectMemoryMgr error" box).
  static std::unique_ptr<CEffectMemoryMgr> Create(EffectContext& context);

  explicit CEffectMemoryMgr(EffectContext& context);
  ~CEffectMemoryMgr();
  CEffectMemoryMgr(const CEffectMemoryMgr&) = delete;
  CEffectMemoryMgr& operator=(const CEffectMemoryMgr&) = delete;

  bool CreatePools();

  CParticle* Alloc(int32_t pool);
  void Free(int32_t pool, CParticle* particle);

  // Each: the pool's particle with poolIndex, position and draw flags set.
  CParticle* AllocParticle(const C3dVector& position, int32_t drawFlags);
  CSpriteParticle* AllocSpriteParticle(const C3dVector& position, int32_t drawFlags);
  CEZ2STRParticle* AllocStrParticle(const C3dVector& position, int32_t drawFlags);
  CMultiTexParticle* AllocMultiTexParticle(const C3dVector& position, int32_t drawFlags);
  // Back to the pool its poolIndex names; null is ignored.
  void FreeParticle(CParticle* particle);

  size_t FreeCount(int32_t pool) const;
  // Particles of the pool handed out and not given back.
  size_t InUseCount(int32_t pool) const;

 private:
  CParticle* Take(int32_t pool, const C3dVector& position, int32_t drawFlags);

  EffectContext& context_;
  bool ready_ = false;
  std::vector<std::unique_ptr<IEffectMemoryPool>> pools_;
};
