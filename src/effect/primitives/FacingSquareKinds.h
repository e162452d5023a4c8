/*
 * Declares the two halves of each kind: a Process routine advances the ring state by one step and
 * returns true, and the Render routine of the same kind builds quads from that state, so drawing
 * shows what the last step left.
 */
#pragma once
// The camera-facing square kinds (FacingSquareKinds.cpp), put in the kind
// table by PrimKindTable.cpp.
#include "math/Math3d.h"

class CEffectPrim;

namespace prim_kinds {

bool ProcessCirclingSparks(CEffectPrim& p);  // 27
bool ProcessFireflies(CEffectPrim& p);       // 52
bool ProcessRisingMotes(CEffectPrim& p);     // 96
bool ProcessFrostSticks(CEffectPrim& p);     // 141
bool ProcessFreezeCircle(CEffectPrim& p);    // 145
bool ProcessHangingGlows(CEffectPrim& p);    // 160
void RenderCirclingSparks(CEffectPrim& p, const C3dMatrix& view);
void RenderFireflies(CEffectPrim& p, const C3dMatrix& view);
void RenderRisingMotes(CEffectPrim& p, const C3dMatrix& view);
void RenderFrostSticks(CEffectPrim& p, const C3dMatrix& view);
void RenderFreezeCircle(CEffectPrim& p, const C3dMatrix& view);
void RenderHangingGlows(CEffectPrim& p, const C3dMatrix& view);

}  // namespace prim_kinds
