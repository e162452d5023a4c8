#pragma once
// What the scripts say about pets: the food of a pet, the pet that hatches
// from an egg, a pet's name text and picture, and the accessories pets wear
// with their action files. Each answers its fallback when the scripts are
// not loaded or the call fails.
#include <cstdint>
#include <optional>
#include <string>

class CClientState;

namespace companions {

// The food item of a pet (its monster id); -1 when the scripts cannot say.
int32_t PetFood(CClientState& state, int32_t petId);
// The pet (monster id) that hatches from an egg item; -1 when none.
int32_t PetJobByEgg(CClientState& state, int32_t eggItemId);
// A pet's name text; none when the call fails.
std::optional<std::string> PetString(CClientState& state, int32_t petId);
// The picture file of a pet, or the picture of pets without one.
std::string PetIllustName(CClientState& state, int32_t petId);
// Whether an item is an accessory a pet wears.
bool IsPetAccessory(CClientState& state, int32_t itemId);
// The action file a pet wearing an accessory takes: the scripts' file when
// the resources hold it, else the gas mask's.
std::string PetAccActName(CClientState& state, int32_t accessoryId);

}  // namespace companions
