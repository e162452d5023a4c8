#pragma once
// The allocator of one effect class: a plain factory, used only by the effect
// manager and its type registration.
#include <new>

#include "effect/core/EffectMgr.h"

namespace effect_detail {

template <class T>
class CEffectAllocator final : public CAllocator {
 public:
  CEffect* Create() override { return new (std::nothrow) T(); }
};

}  // namespace effect_detail
