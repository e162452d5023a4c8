#pragma once
// The neutral answers of the ports of resource/VPak.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "resource/VPak.h"

class FakeCMemFile : public CMemFile {
 public:
  bool Damaged() const override { return false; }
  void Prefetch(uint32_t) const override {}
};
