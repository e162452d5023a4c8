/*
 * Hands out effect particles by class and takes them back for reuse. The manager keeps one pool
 * per class at the index equal to its pool number, and Take adds the context, pool index, position
 * and draw flags that a pool leaves unset. The typed methods cast Take's result and FreeParticle
 * follows the stored index back, so the pool order and a particle's poolIndex must not be altered.
 */
#include "effect/particles/ParticlePools.h"

#include <new>

#include "effect/particles/Particle.h"
#include "effect/str/StrParticle.h"
#include "platform/MessageBox.h"

namespace {

template <class T>
class CEffectMemoryPool final : public IEffectMemoryPool {
 public:
  ~CEffectMemoryPool() override {
    for (T* particle : freeList_) delete particle;
  }
  CParticle* Alloc() override {
    if (!freeList_.empty()) {
      T* particle = freeList_.front();
      // Called through T, so the class's own Reset runs although Reset is not virtual.
      particle->Reset();
      freeList_.pop_front();
      return particle;
    }
    T* made = new (std::nothrow) T(C3dVector(), -1);
    if (made) ++made_;
    return made;
  }
  // The cast is unchecked, so the particle must be of this pool's class, and it may come back only
  // once per hand-out: a second entry would reach two holders and upset InUseCount.
  void Free(CParticle* particle) override { freeList_.push_back(static_cast<T*>(particle)); }
  size_t FreeCount() const override { return freeList_.size(); }
  size_t InUseCount() const override { return made_ - freeList_.size(); }

 private:
  std::deque<T*> freeList_;
  size_t made_ = 0;
};

}  // namespace

std::unique_ptr<CEffectMemoryMgr> CEffectMemoryMgr::Create(EffectContext& context) {
  auto pools = std::make_unique<CEffectMemoryMgr>(context);
  pools->ready_ = pools->CreatePools();
  if (!pools->ready_) {
    pools.reset();
    context.pools = nullptr;
  }
  return pools;
}

CEffectMemoryMgr::CEffectMemoryMgr(EffectContext& context) : context_(context) { context_.pools = this; }

CEffectMemoryMgr::~CEffectMemoryMgr() {
  pools_.clear();
  // Another manager may have registered itself in the context since, so the field is cleared only
  // while it still points here.
  if (context_.pools == this) context_.pools = nullptr;
}

bool CEffectMemoryMgr::CreatePools() {
  for (int32_t number = 0; number < kPoolCount; ++number) {
    // Each pool's index must equal its number, since Alloc and Free index by number. A second call
    // finds four pools at number 0 and stops here with the message.
    if (pools_.size() != static_cast<size_t>(number)) {
      platform::ShowMessageBox("Input sequence is incorrect.", "CEffectMemoryMgr error");
      return false;
    }
    switch (number) {
      case kParticlePool: pools_.push_back(std::make_unique<CEffectMemoryPool<CParticle>>()); break;
      case kSpritePool: pools_.push_back(std::make_unique<CEffectMemoryPool<CSpriteParticle>>()); break;
      case kStrPool: pools_.push_back(std::make_unique<CEffectMemoryPool<CEZ2STRParticle>>()); break;
      default: pools_.push_back(std::make_unique<CEffectMemoryPool<CMultiTexParticle>>()); break;
    }
  }
  return true;
}

CParticle* CEffectMemoryMgr::Alloc(int32_t pool) {
  if (pool < 0 || static_cast<size_t>(pool) >= pools_.size()) return nullptr;
  return pools_[static_cast<size_t>(pool)]->Alloc();
}

void CEffectMemoryMgr::Free(int32_t pool, CParticle* particle) {
  if (!particle || pool < 0 || static_cast<size_t>(pool) >= pools_.size()) return;
  pools_[static_cast<size_t>(pool)]->Free(particle);
}

CParticle* CEffectMemoryMgr::Take(int32_t pool, const C3dVector& position, int32_t drawFlags) {
  CParticle* particle = Alloc(pool);
  if (!particle) return nullptr;
  // Reset leaves these four fields alone, so they are written on each hand-out. The particle keeps
  // the context's address, so the context must outlive its use.
  particle->context = &context_;
  particle->poolIndex = pool;
  particle->position = position;
  particle->drawFlags = drawFlags;
  return particle;
}

CParticle* CEffectMemoryMgr::AllocParticle(const C3dVector& position, int32_t drawFlags) {
  return Take(kParticlePool, position, drawFlags);
}

CSpriteParticle* CEffectMemoryMgr::AllocSpriteParticle(const C3dVector& position, int32_t drawFlags) {
  return static_cast<CSpriteParticle*>(Take(kSpritePool, position, drawFlags));
}

CEZ2STRParticle* CEffectMemoryMgr::AllocStrParticle(const C3dVector& position, int32_t drawFlags) {
  return static_cast<CEZ2STRParticle*>(Take(kStrPool, position, drawFlags));
}

CMultiTexParticle* CEffectMemoryMgr::AllocMultiTexParticle(const C3dVector& position, int32_t drawFlags) {
  return static_cast<CMultiTexParticle*>(Take(kMultiTexPool, position, drawFlags));
}

void CEffectMemoryMgr::FreeParticle(CParticle* particle) {
  if (particle) Free(particle->poolIndex, particle);
}

size_t CEffectMemoryMgr::InUseCount(int32_t pool) const {
  if (pool < 0 || static_cast<size_t>(pool) >= pools_.size()) return 0;
  return pools_[static_cast<size_t>(pool)]->InUseCount();
}

size_t CEffectMemoryMgr::FreeCount(int32_t pool) const {
  if (pool < 0 || static_cast<size_t>(pool) >= pools_.size()) return 0;
  return pools_[static_cast<size_t>(pool)]->FreeCount();
}
