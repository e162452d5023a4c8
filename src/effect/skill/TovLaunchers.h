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
// The casting circle: follows the owner (every call); on frame 0 raises the
// duration to at least 56 and launches four concentric rings (kind 30) of the
// texture, their alphas the start alpha + 135, + 90, + 45, + 0, their size
// and heights by the kind. An effect of 60 frames or fewer starts the rings
// dark, 5 frames apart.
CEffectPrim* LaunchCastingRings(CTovEffect& e, int startAlpha, const char* texture, int kind);
// The same circle of another primitive kind and ring size.
CEffectPrim* LaunchCastingRingsAs(CTovEffect& e, int32_t primKind, float size, int startAlpha, const char* texture,
                                  int kind);
// The ring size of a casting-circle kind (5 for a kind the table lacks).
int CastingRingSize(int kind);

}  // namespace tov_steps
