#pragma once
// The neutral answers of the ports of world/sprites/WindowCharacter.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "world/sprites/WindowCharacter.h"

class FakeLayerFiles : public LayerFiles {
 public:
  const CImfRes* LayerOrder(const std::string& name) override { (void)name; return nullptr; }
};
