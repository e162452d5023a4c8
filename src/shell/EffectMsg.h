#pragma once
// The messages of the effect channel (AttachedEffect::SendEffectMsg,
// CTovEffect::ReceiveMsg): what an effect's owner, the game, the skill code
// and the effect's own primitives tell an attached effect. The numbers are
// fixed (the skill tables and the object messages that forward to effects
// carry them), so every value keeps its number. Parameters par1..par3 as each
// comment says.
//
// The enum lives beside ActorMsg because the client state, the world,
// effects and the game mode all send these messages.
#include <cstdint>

enum class EffectMsg : int32_t {
  TargetVectors = 14,    // par1 pointer to the target point (or a 32-bit value), par2 pointer to the step vector;
                         // each only when given
  OwnerGone = 24,        // sender the owner: the owner is gone or detaches the effect, which finishes
  PrimitiveGone = 25,    // sender a primitive: it is gone (par1 0), or (par1 not 0) every primitive forgets the effect
  Level = 44,            // par1 the level (at most 50); kEffectPreset/kEffectMarker: par2 names a preset
  Params = 46,           // par1 pointer to four values
  AttachToOwner = 50,    // sender the owner: the effect attaches itself to it (the carried effects ignore it)
  Duration = 80,         // par1 the duration
  ColourOverride = 127,  // par1 red, par2 green, par3 blue
  PrimitiveValue = 143,  // par1 an effect id, par2 a value for its last primitive (forwarded by the owner)
};

// EffectMsg::Level with these as par1: par2 is a preset (an effect id) and
// par3 its value; kEffectMarker gives the trail effects their mode marker.
constexpr int64_t kEffectPreset = 0xFFFF;
constexpr int64_t kEffectMarker = 0xFFFE;

// The number of a message (journals and tests keep numbers).
constexpr int32_t MsgNumber(EffectMsg message) { return static_cast<int32_t>(message); }
