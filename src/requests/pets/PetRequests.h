#pragma once
// The requests of the pet windows.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// An inventory stack given to a pet's evolution: its index and the count used.
struct PetEvolutionMaterial {
  uint16_t index = 0;
  uint16_t count = 0;
};

// 0x09FB: evolves the pet into the target with the materials.
Packet RequestPetEvolution(int32_t target, std::span<const PetEvolutionMaterial> materials);

std::span<const RequestEntry> PetRequestList();

}  // namespace requests
