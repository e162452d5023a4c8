#pragma once
// The magic target on the ground cells (112, ArcDomeKinds.cpp), put in the
// kind table by PrimKindTable.cpp.
#include "math/Math3d.h"

class CEffectPrim;

namespace prim_kinds {

bool ProcessMagicTarget(CEffectPrim& p);
void RenderMagicTarget(CEffectPrim& p, const C3dMatrix& view);

}  // namespace prim_kinds
