/*
 * Turns values from data scripts into fields of running effects. SetIndexedEffectInfo finds the
 * effect by type and launch index, and ApplyEffectSetter picks the function for the setter kind,
 * since the same parameter number can mean different things in different kinds. The small
 * conversion helpers accept short or wrongly typed value lists, and unlisted parameter numbers
 * change nothing. Most writes only store a value, but a few also restart the effect or set it up
 * again.
 */
#include "effect/core/EffectParams.h"

#include <algorithm>
#include <cstring>

#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "script/LuaBridge.h"

namespace {

using script::ScriptValue;

// The conversions of the setters.
double Number(const std::vector<ScriptValue>& v, size_t i) {
  // A missing value or one of another type counts as 0, so a vector given only the number 5
  // becomes (5, 0, 0).
  return i < v.size() && std::holds_alternative<double>(v[i]) ? std::get<double>(v[i]) : 0.0;
}
bool IsText(const std::vector<ScriptValue>& v, size_t i) {
  return i < v.size() && std::holds_alternative<std::string>(v[i]);
}
std::string Text(const std::vector<ScriptValue>& v, size_t i) {
  return i < v.size() && std::holds_alternative<std::string>(v[i]) ? std::get<std::string>(v[i]) : std::string();
}
float Float(const std::vector<ScriptValue>& v, size_t i) { return static_cast<float>(Number(v, i)); }
int32_t Int(const std::vector<ScriptValue>& v, size_t i) { return script::NumberToInt(Number(v, i)); }
C3dVector Vector(const std::vector<ScriptValue>& v) { return {Float(v, 0), Float(v, 1), Float(v, 2)}; }

// Copies the bit pattern instead of converting the number: 1.0 becomes 0x3F800000, not 1.
uint32_t FloatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// There is no range check here; the callers pass only numbers from 15 to 41.
void SetGeneral(CEffect& effect, int number, uint32_t bits) {
  effect.generalParams[number - CEffect::kFirstGeneralParam] = bits;
}

void ApplyEmitter(CEffect& effect, EmitterParams& p, int param, const std::vector<ScriptValue>& v, bool animated) {
  switch (param) {
    case 0: effect.Restart(); return;
    case 1: p.velocityLow = Vector(v); return;
    case 2: p.velocityHigh = Vector(v); return;
    case 3: p.acceleration = Vector(v); return;
    case 4: effect.position = Vector(v); return;
    case 5: p.spread = Vector(v); return;
    case 6:
      // Values above 255 are cut, so 300 is stored as 255. A missing fourth value sets alpha to 0
      // rather than keeping the old one.
      for (size_t i = 0; i < 4; ++i) p.colour[i] = std::min(Int(v, i), 255);
      return;
    case 7: p.rate[0] = Float(v, 0), p.rate[1] = Float(v, 1); return;
    case 8: p.size[0] = Float(v, 0), p.size[1] = Float(v, 1); return;
    case 9: p.life[0] = Float(v, 0), p.life[1] = Float(v, 1); return;
    case 10:
      if (IsText(v, 0)) p.texture = Text(v, 0);
      return;
    case 11:
      // Only a real change is reported, so a script may repeat the same value without effect. The
      // new factor is stored before the call, where EmitterSpeedChanged can read it.
      if (Float(v, 0) != p.speedFactor) {
        p.speedFactor = Float(v, 0);
        effect.EmitterSpeedChanged();
      }
      return;
    case 12: p.srcBlend = Int(v, 0); return;
    case 13: p.destBlend = Int(v, 0); return;
    case 14:
      // A changed count clears the effect and initialises it again, with the new count already
      // stored. Writing the same count leaves the running particles alone.
      if (Int(v, 0) != p.particleCount) {
        p.particleCount = Int(v, 0);
        effect.Clear();
        effect.Init();
      }
      return;
    case 43: p.keepDepth = Int(v, 0) != 0; return;
    default: break;
  }
  // The numbers below apply to setter kind 974 only; for 1073 they are ignored.
  if (animated) return;
  switch (param) {
    case 45: p.fixedOrientation = Int(v, 0) != 0; return;
    case 46: p.orientation = Vector(v); return;
    // Only exactly 1 switches this on: 2 gives false here, while for the two flags above any
    // nonzero integer gives true.
    case 51: p.continuous = Int(v, 0) == 1; return;
    case 52: p.quadScale[0] = Float(v, 0), p.quadScale[1] = Float(v, 1); return;
    default: return;
  }
}

void ApplyGeneral(CEffect& effect, int param, const std::vector<ScriptValue>& v) {
  if (param == 0) {
    effect.Restart();
  } else if (param == 16) {
    // Two script numbers differ from the slot they fill: 16 goes to slot 15 and 42 to slot 16. The
    // numbers 17 to 41 keep their own slot.
    SetGeneral(effect, 15, FloatBits(Float(v, 0)));
  } else if (param == 42) {
    SetGeneral(effect, 16, FloatBits(Float(v, 0)));
  } else if (param == 17 || param == 19 || param == 20) {
    // These three slots hold the integer itself, while the next group holds the bits of a float
    // made from the integer. A 3 is stored as 3 in slot 17 but as 0x40400000 in slot 18, so
    // whoever reads a slot must know its kind.
    SetGeneral(effect, param, static_cast<uint32_t>(Int(v, 0)));
  } else if (param == 18 || (param >= 21 && param <= 41)) {
    SetGeneral(effect, param, FloatBits(static_cast<float>(Int(v, 0))));
  }
}

void ApplyEvilsPaw(CEffect& effect, EvilsPawParams& p, int param, const std::vector<ScriptValue>& v) {
  // The numbers are rounded to single precision before their fractions go.
  auto roundedInt = [&v](size_t i) { return script::NumberToInt(static_cast<double>(Float(v, i))); };
  switch (param) {
    case 0: effect.Restart(); return;
    // A script value of 4.99999999 is 5.0 in single precision, so it is stored as 5 and not as 4.
    case 8: p.size = roundedInt(0); return;
    case 11: p.imageDelay = roundedInt(0); return;
    case 44: p.offset = Vector(v); return;
    default: return;
  }
}

void ApplyStr(CEffect& effect, int param, const std::vector<ScriptValue>& v) {
  switch (param) {
    // Unlike the texture setters, this one passes a value that is no text on as an empty name.
    case 47: effect.SetStrFile(Text(v, 0)); return;
    // The detour through 64 bits keeps flag words with the top bit set: 2147483648 does not fit a
    // signed 32-bit integer, and converting it directly would be undefined.
    case 48: effect.SetDrawFlags(static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(Number(v, 0))))); return;
    case 49: effect.SetScale(Float(v, 0)); return;
    case 50: effect.SetAlpha(std::clamp(Float(v, 0), 0.0f, 1.0f)); return;
    default: return;
  }
}

// Several numbers differ in meaning from the emitter's: 8 is the radius here and the size range
// there, and 11 is the turn speed instead of the speed factor.
void ApplyWind(CEffect& effect, WindParams& p, int param, const std::vector<ScriptValue>& v) {
  switch (param) {
    case 0: effect.Restart(); return;
    case 4: effect.position = Vector(v); return;
    case 53: p.strands = static_cast<uint16_t>(Int(v, 0)); return;
    case 6:
      // Alpha comes first here, then red, green and blue, while the emitter's colour has alpha
      // last. The casts keep the low eight bits, so 300 is stored as 44.
      p.peakAlpha = static_cast<uint8_t>(Int(v, 0));
      p.red = static_cast<uint8_t>(Int(v, 1));
      p.green = static_cast<uint8_t>(Int(v, 2));
      p.blue = static_cast<uint8_t>(Int(v, 3));
      return;
    case 8: p.radius = Float(v, 0); return;
    case 18: p.ribbonWidth = Float(v, 0); return;
    case 21: p.heightSpread = Float(v, 0); return;
    case 11: p.turnSpeed = Float(v, 0); return;
    case 20: p.arc = static_cast<uint16_t>(Int(v, 0)); return;
    // The second value is the tilt about z, not y.
    case 46: p.tiltX = Float(v, 0), p.tiltZ = Float(v, 1); return;
    case 12: p.srcBlend = Int(v, 0); return;
    case 13: p.destBlend = Int(v, 0); return;
    case 10:
      // A value that is no text leaves the texture as it is.
      if (IsText(v, 0)) p.texture = Text(v, 0);
      return;
    default: return;
  }
}

}  // namespace

void ApplyEffectSetter(CEffect& effect, int kind, int param, const std::vector<ScriptValue>& values) {
  // The restart and the position belong to every effect.
  if ((kind == 974 || kind == 1073 || kind == 2343) && param == 4) {
    effect.position = Vector(values);
    return;
  }
  switch (kind) {
    case 974:
    case 1073:
      // The setter kind comes from the caller and need not match the effect, so the record may be
      // null. Then only the restart still works.
      if (EmitterParams* p = effect.Emitter()) ApplyEmitter(effect, *p, param, values, kind == 1073);
      else if (param == 0) effect.Restart();
      return;
    case 1039:
      if (EvilsPawParams* p = effect.EvilsPaw()) ApplyEvilsPaw(effect, *p, param, values);
      else if (param == 0) effect.Restart();
      return;
    // This kind has no restart: ApplyStr ignores parameter 0.
    case 1412: ApplyStr(effect, param, values); return;
    case 2343:
      if (WindParams* p = effect.Wind()) ApplyWind(effect, *p, param, values);
      else if (param == 0) effect.Restart();
      return;
    default: ApplyGeneral(effect, param, values); return;
  }
}

// The type selects the table in which the index is looked up, while the setter kind decides how
// the parameter number is read; the two are passed separately and are not compared.
void SetIndexedEffectInfo(CEffectMgr& manager, int setterKind, int type, int index, int param,
                          const std::vector<ScriptValue>& values) {
  // The lookup takes an unsigned index, so negative ones are turned away before the cast.
  if (index < 0) return;
  if (CEffect* effect = manager.GetIndexedEffect(type, static_cast<uint32_t>(index)))
    ApplyEffectSetter(*effect, setterKind, param, values);
}
