#pragma once
// The two ring launchers of the casting circles and ground rings, shared by
// the routines and the scripts.
#include <cstdint>

class CTovEffect;
class CEffectPrim;

namespace tov_steps {

// Raises the duration to at least 70, follows the owner and launches one
// ring wall (kind 25 for the variant 33, kind 23 with the variant as its
// colour preset otherwise) with four ring layers of the texture.
CEffectPrim* LaunchGroundRing(CTovEffect& e, const char* texture, int variant);
// Follows the owner; at frame 0 raises the duration to at least 56 and
// launches one casting-ring wall (kind 30) of three layers at the angles
// angle + 135, angle + 90 and angle, its colour preset the colour kind (0
// keeps the default).
CEffectPrim* LaunchCastingRings(CTovEffect& e, int angle, const char* texture, int colourKind);

}  // namespace tov_steps
