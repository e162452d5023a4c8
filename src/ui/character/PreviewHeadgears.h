#pragma once
// The headgear places of the equipment preview: the lower, upper and middle
// views with the equip-location masks of what covers them, trying an item on
// (its view into the place its location names, the places it covers
// cleared) and the masks of the worn headgears.
#include <cstdint>
#include <span>

#include "ui/character/CharacterFigurePorts.h"

namespace ui {

struct PreviewHeadgears {
  int32_t lowerView = 0, upperView = 0, middleView = 0;
  int32_t lowerMask = 0, upperMask = 0, middleMask = 0;
  bool operator==(const PreviewHeadgears&) const = default;
};

// What trying an item on did.
enum class PreviewTry { kNothing, kHeadgear, kRobe };

// Puts an item of a location and view on the places; a robe (4, 8192) only
// reports itself (its view goes to the garment). Other locations change nothing.
PreviewTry TryOnHeadgear(PreviewHeadgears& places, int32_t location, int32_t view);

// The masks of the worn headgear records whose views are on the places.
void SyncHeadgearMasks(PreviewHeadgears& places, std::span<const WornHeadgear> worn);

}  // namespace ui
