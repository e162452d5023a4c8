// The sky weather routine: clouds, ground fog and stars scattered around the
// player. The dispatcher calls it many times in an effect's frame; each call
// launches, on the first frame only, one wandering-motes primitive whose four
// ring records are four particles. The particles live as long as the effect.
#include <string>

#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

constexpr int32_t kLastingMark = 99999998;
constexpr int32_t kLasting = 99999999;

EffectContext* Fx(const CTovEffect& e) { return e.Env() ? e.Env()->effects : nullptr; }

// The particle style of a kind (0 for the plain cloud kinds).
int32_t StyleOfKind(int kind) {
  switch (kind) {
    case 3: return 12;
    case 5: case 11: return 14;
    case 7: case 12: return 16;
    case 8: case 13: return 17;
    case 9: return 23;
    case 14: return 24;
    case 15: return 25;
    default: return 0;
  }
}

bool IsStarKind(int kind) { return kind == 9 || kind == 15; }

// A value 25 + rand n away from the player, on either side by a fresh rand().
float GappedOffset(CTovEffect& e, int n) {
  const float v = 25.0f + static_cast<float>(R(e, n));
  return Rand(e) % 2 == 0 ? -v : v;
}

void FillTextures(CTovEffect& e, CEffectPrim& p, int kind) {
  if (IsStarKind(kind)) {
    p.AllocTextures(6);
    p.texCount = 6;
    for (int i = 0; i < 6; ++i) p.SetTexture(i, ("effect\\star0" + std::to_string(i + 1) + ".bmp").c_str());
    return;
  }
  static constexpr const char* kFog[3] = {"effect\\fog1.tga", "effect\\fog2.tga", "effect\\fog3.tga"};
  static constexpr const char* kCloud[3] = {"effect\\cloud4.tga", "effect\\cloud1.tga", "effect\\cloud2.tga"};
  const int pick = R(e, 3);
  const char* name = kind == 3 ? kFog[pick] : kCloud[pick];
  // Three entries, of which the drawing uses the first: all three hold it.
  p.AllocTextures(3);
  p.texCount = 3;
  for (int i = 0; i < 3; ++i) p.SetTexture(i, name);
}

bool ShowWeather(CTovEffect& e, const TovArgs& a) {
  const int kind = static_cast<int8_t>(a.I(0));
  EffectContext* fx = Fx(e);
  const C3dVector player = fx && fx->owners ? fx->owners->PlayerPosition() : C3dVector();
  e.pos = player;
  if (e.frameCount == kLastingMark) {
    e.frameCount = 0;
    e.SetDuration(kLasting);
  }
  if (e.frameCount != 0) return true;
  CEffectPrim* p = Launch(e, PRIM_WANDER_MOTES);
  if (!p) return true;
  p->drawFlags = 5;
  p->life = e.GetDuration();
  FillTextures(e, *p, kind);
  const std::string mapName = fx && fx->scene ? fx->scene->MapName() : std::string();
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    r.pointHeight[7] = static_cast<float>(kind);
    r.arcSpan = 45;
    if (kind == 0) {
      r.pointHeight[6] = -152.0f;
      if (e.pos.y > -152.0f) r.ringFrame = 300;
    }
    r.alpha = 0;
    r.pointFlag[0] = 0;
    r.startAngle = static_cast<int16_t>(300 + R(e, 200));
    float x = 0.0f, y = 0.0f, z = 0.0f;
    switch (kind) {
      case 0: case 2: case 5:
        y = kind == 0 ? static_cast<float>(R(e, 10)) - 125.0f
                      : kind == 2 ? static_cast<float>(R(e, 10)) : 20.0f + static_cast<float>(R(e, 10));
        x = static_cast<float>(R(e, 300)) - 150.0f;
        z = static_cast<float>(R(e, 300)) - 150.0f;
        break;
      case 3: {
        x = static_cast<float>(R(e, 300)) - 150.0f;
        z = static_cast<float>(R(e, 300)) - 150.0f;
        const float ground = fx && fx->scene ? fx->scene->GroundHeight(player.x + x, player.z + z) : 0.0f;
        y = ground - 20.0f - static_cast<float>(R(e, 5));
        break;
      }
      case 9: case 15: {
        y = 80.0f + static_cast<float>(R(e, 10));
        const int spread = mapName == "ecl_fild01.rsw" ? 400 : 200;
        x = 25.0f + static_cast<float>(R(e, spread));
        z = 25.0f + static_cast<float>(R(e, spread));
        if (Rand(e) % 2 == 0) x = -x;
        if (Rand(e) % 2 == 0) z = -z;
        break;
      }
      default:
        y = 40.0f + static_cast<float>(R(e, 10));
        x = GappedOffset(e, 200);
        z = GappedOffset(e, 200);
        break;
    }
    r.point[0] = C3dVector(player.x + x, y, player.z + z);
    for (int i = 0; i < 4; ++i) r.pointHeight[i] = static_cast<float>(R(e, 360));
    r.radius = kind == 3 ? 35.0f + static_cast<float>(R(e, 10)) : 30.0f + static_cast<float>(R(e, 20));
    r.pointHeight[8] = static_cast<float>(R(e, 360));
    r.pointFlag[2] = static_cast<uint8_t>(StyleOfKind(kind));
  }
  return true;
}

}  // namespace

void RegisterWeatherRoutines(SkillRoutines& r) { r.Register("ShowWeather", ShowWeather); }
