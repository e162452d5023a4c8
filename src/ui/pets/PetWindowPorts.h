#pragma once
// What the pet windows read of the client: the evolution recipes, the pets'
// names and pictures by their eggs, the player's inventory stacks and the
// summoned pet's accessory.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/WindowContext.h"

namespace ui {

struct EvolutionMaterial {
  int32_t itemId = 0;
  int32_t count = 0;
};

class PetEvolutionFacts : public WindowPort {
 public:
  // The materials of one evolution in order; false when there is no recipe.
  virtual bool Materials(int32_t egg, int32_t target, std::vector<EvolutionMaterial>* materials) = 0;
  // The pet's name by its egg; empty when the egg names no pet.
  virtual std::string PetName(int32_t egg) = 0;
  // The art name of the pet's picture by its egg; empty when the egg names no pet.
  virtual std::string PetPicture(int32_t egg) = 0;
  // The first identified inventory stack of an item: (inventory index, count); count 0 when none.
  virtual std::pair<int32_t, int32_t> IdentifiedStack(int32_t itemId) = 0;
  // The summoned pet's accessory item id (0 none).
  virtual int32_t PetAccessory() = 0;
};

}  // namespace ui
