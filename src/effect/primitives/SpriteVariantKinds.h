#pragma once
// The sprite variant kinds (SpriteVariantKinds.cpp), put in the kind table by
// PrimKindTable.cpp.
#include "math/Math3d.h"

class CEffectPrim;

namespace prim_kinds {

bool ProcessMonsterSprite(CEffectPrim& p);  // 153
bool ProcessSpriteSpread(CEffectPrim& p);   // 167
void RenderMonsterSprite(CEffectPrim& p, const C3dMatrix& view);
void RenderSpriteSpread(CEffectPrim& p, const C3dMatrix& view);

}  // namespace prim_kinds
