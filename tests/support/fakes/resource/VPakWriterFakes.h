#pragma once
// The neutral answers of the ports of resource/VPakWriter.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "resource/VPakWriter.h"

namespace myVPack {

class FakeCNotifyer : public CNotifyer {
 public:
  void OnProgress(uint32_t done, uint32_t total) override {
    (void)done;
    (void)total;
  }
};

}  // namespace myVPack
