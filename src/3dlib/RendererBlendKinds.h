#pragma once
// The blend kinds of primitive records (0-15): texture-stage set-ups applied
// before a primitive of the lists with blend kinds of their own (BlendKinds,
// BlendKindsNoDepthWrite, BlendKindsOnTop) is drawn, the same in every back
// end. Kinds above 15 set nothing.
#include <cstdint>

#include "platform/gfx/GfxTypes.h"

// Calls set(stage, state, value) for every stage state the kind sets.
template <typename Set>
void ApplyBlendKind(int32_t kind, Set&& set) {
  namespace g = platform::gfx;
  if (kind < 0 || kind > 15) return;
  const uint32_t tex = g::kTaTexture, diffuse = g::kTaDiffuse, current = g::kTaCurrent;
  // Stage 0 colour.
  set(0, g::kTssTexCoordIndex, 0);
  switch (kind) {
    case 3:
    case 13:
      set(0, g::kTssColorOp, g::kTopAdd);
      set(0, g::kTssColorArg1, tex);
      set(0, g::kTssColorArg2, diffuse);
      break;
    case 4:
      set(0, g::kTssColorOp, g::kTopBlendTextureAlpha);
      set(0, g::kTssColorArg1, tex);
      set(0, g::kTssColorArg2, diffuse);
      break;
    case 6:
      set(0, g::kTssColorOp, g::kTopModulate);
      set(0, g::kTssColorArg1, tex | g::kTaComplement);
      set(0, g::kTssColorArg2, diffuse);
      break;
    case 7:  // the second colour argument stays as it was
      set(0, g::kTssColorOp, g::kTopSelectArg1);
      set(0, g::kTssColorArg1, tex);
      break;
    default:
      set(0, g::kTssColorOp, g::kTopModulate);
      set(0, g::kTssColorArg1, tex);
      set(0, g::kTssColorArg2, diffuse);
      break;
  }
  // Stage 0 alpha.
  switch (kind) {
    case 0:
      set(0, g::kTssAlphaOp, g::kTopModulate);
      set(0, g::kTssAlphaArg1, tex);
      set(0, g::kTssAlphaArg2, diffuse);
      break;
    case 1:
    case 2:
    case 7:
    case 8:
    case 13:  // the second alpha argument stays as it was
      set(0, g::kTssAlphaOp, g::kTopSelectArg1);
      set(0, g::kTssAlphaArg1, tex);
      break;
    default:
      set(0, g::kTssAlphaOp, g::kTopSelectArg2);
      set(0, g::kTssAlphaArg1, tex);
      set(0, g::kTssAlphaArg2, diffuse);
      break;
  }
  // Stage 1.
  if (kind <= 4) {
    set(1, g::kTssColorOp, g::kTopDisable);
    set(1, g::kTssAlphaOp, g::kTopDisable);
    return;
  }
  uint32_t op = g::kTopModulate, arg1 = tex;
  switch (kind) {
    case 5: op = g::kTopModulate; break;
    case 6: op = g::kTopModulate; arg1 = tex | g::kTaComplement; break;
    case 7: op = g::kTopModulate; arg1 = tex | g::kTaAlphaReplicate; break;
    case 8: op = g::kTopAdd; break;
    case 9: op = g::kTopBlendTextureAlpha; break;
    case 10: op = g::kTopBlendDiffuseAlpha; break;
    case 11: op = g::kTopAdd; break;
    case 12: op = g::kTopAdd; arg1 = tex | g::kTaComplement; break;
    case 13: op = g::kTopModulate; break;
    case 14: op = g::kTopModulate2x; break;
    case 15: op = g::kTopAddSigned; break;
    default: break;
  }
  set(1, g::kTssTexCoordIndex, 1);
  set(1, g::kTssColorOp, op);
  set(1, g::kTssColorArg1, arg1);
  set(1, g::kTssColorArg2, current);
  set(1, g::kTssAlphaOp, g::kTopSelectArg1);
  set(1, g::kTssAlphaArg1, tex);
}
