#pragma once
// The table both dispatchers of CEffectPrim switch on: for each kind id its
// process step, its drawing and how the frame treats the step's result.
// Every id of 0..173 but 83 has its row.
#include <cstdint>

#include "math/Math3d.h"

class CEffectPrim;

using PrimStep = bool (*)(CEffectPrim& prim);
using PrimDraw = void (*)(CEffectPrim& prim, const C3dMatrix& view);

enum class PrimResult : uint8_t {
  Ignored,       // the step's result is not consulted
  Ends,          // false ends the primitive at once (no age step)
  TextureEnds,   // only the end of a non-looping texture animation ends it
};

struct PrimKindRow {
  PrimStep process = nullptr;
  PrimDraw render = nullptr;
  PrimResult result = PrimResult::Ignored;
  // The kind copies its owner's position every call, stepped or not.
  bool followsOwner = false;
  // The kind has its row of routines (every id of 0..173 but 83).
  bool built = false;
  // The kind has no step and no drawing of its own (17, 18's drawing, 83).
  bool empty = false;
};

// The row of a kind id; null for ids outside 0..173 and for 83 (no kind).
const PrimKindRow* FindPrimKind(int32_t id);
// How many of the 174 ids have their routines built.
int CountBuiltPrimKinds();
