#pragma once
// The neutral answers of the ports of ui/pets/PetWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/pets/PetWindowPorts.h"

namespace ui {

class FakePetEvolutionFacts : public PetEvolutionFacts {
 public:
  bool Materials(int32_t egg, int32_t target, std::vector<EvolutionMaterial>* materials) override {
    (void)egg, (void)target, (void)materials;
    return false;
  }
  std::string PetName(int32_t egg) override { (void)egg; return {}; }
  std::string PetPicture(int32_t egg) override { (void)egg; return {}; }
  std::pair<int32_t, int32_t> IdentifiedStack(int32_t itemId) override { (void)itemId; return {-1, 0}; }
  int32_t PetAccessory() override { return 0; }
};

}  // namespace ui
