/*
 * Starts, tracks and ends the weather effects carried by the player's actor, and mixes the map's
 * light colour on each update. The running effect is remembered by the serials of its owner and
 * itself, not by pointer, and is searched for again at each use. Stopping shortens its duration to
 * a fade, during which guarded launches are refused. Fireworks are launched outside this tracking,
 * so a stop does not reach them.
 */
#include "effect/ambience/MapAmbient.h"

#include "effect/skill/TovEffect.h"
#include "math/Math3d.h"
#include "world/view/EffectOwner.h"

namespace {

constexpr const char* kChristmasMaps[] = {"xmas_fild01.rsw", "xmas.rsw"};

bool IsChristmasMap(const std::string& name) {
  for (const char* map : kChristmasMaps)
    if (name == map) return true;
  return false;
}

}  // namespace

int32_t CMapAmbient::WeatherEffectOfKind(int kind) {
  // The kind is cut to its low byte: 256 acts like 0 and gives 229, while -1 becomes 255 and gives
  // -1, meaning no effect.
  switch (static_cast<uint8_t>(kind)) {
    case 0: return 229;
    case 1: return 230;
    case 2: return 233;
    case 3: return 515;
    case 4: return 516;
    case 5: return 592;
    case 7: return 697;
    case 8: return 698;
    case 9: return 945;
    case 10: return 1045;
    case 11: return 1115;
    case 15: return 1145;
    default: return -1;
  }
}

void CMapAmbient::AddMapWeather(std::pair<std::string, std::string> entry) { mapWeatherList_.push_back(std::move(entry)); }

CTovEffect* CMapAmbient::WeatherEffect(AmbientHost& host) const {
  if (weather_.Empty()) return nullptr;
  CAbleToMakeEffect* owner = host.PlayerActor();
  // A changed player actor has another serial, so a handle from the earlier one yields nothing.
  if (!owner || owner->serial != weather_.owner) return nullptr;
  for (AttachedEffect* effect : owner->effectList)
    if (effect && effect->serial == weather_.effect) return dynamic_cast<CTovEffect*>(effect);
  return nullptr;
}

bool CMapAmbient::Fading(AmbientHost& host) const {
  const CTovEffect* effect = WeatherEffect(host);
  // True as well for an effect that reaches its natural end, not just for a stopped one.
  return effect && effect->GetDuration() - effect->frameCount <= kFadeOutFrames;
}

// A failed launch or a missing owner clears the handle, so it does not go on naming an older
// effect.
void CMapAmbient::Keep(CAbleToMakeEffect* owner, int32_t effectId) {
  AttachedEffect* effect = owner ? owner->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f) : nullptr;
  weather_ = effect ? WeatherHandle{owner->serial, effect->serial} : WeatherHandle{};
}

bool CMapAmbient::GuardedLaunch(AmbientHost& host, int32_t effectId) {
  if (Fading(host)) return false;
  CAbleToMakeEffect* owner = host.PlayerActor();
  weatherOwner_ = owner ? owner->serial : 0;
  Keep(owner, effectId);
  return true;
}

void CMapAmbient::StartWeather(AmbientHost& host, int kind) {
  if (Fading(host)) return;
  CAbleToMakeEffect* owner = host.PlayerActor();
  weatherOwner_ = owner ? owner->serial : 0;
  const int32_t effectId = WeatherEffectOfKind(kind);
  // An unknown kind launches nothing and leaves the current handle as it was.
  if (effectId >= 0) Keep(owner, effectId);
}

void CMapAmbient::LaunchSnow(AmbientHost& host) { GuardedLaunch(host, kSnowEffect); }

void CMapAmbient::LaunchFireworks(AmbientHost& host) {
  CAbleToMakeEffect* owner = host.PlayerActor();
  weatherOwner_ = owner ? owner->serial : 0;
  if (!owner) return;
  owner->LaunchEffect(kFireworkSoundEffect, 0.0f, 0.0f, 0.0f, 0.0f);
  for (int n = 0; n < kFireworkBursts; ++n) owner->LaunchEffect(kFireworkBurstEffect, 0.0f, 0.0f, 0.0f, 0.0f);
}

void CMapAmbient::StopWeather(AmbientHost& host) {
  // Ends the effect kFadeOutFrames from now, which makes Fading true straight away.
  if (CTovEffect* effect = WeatherEffect(host)) effect->SetDuration(effect->frameCount + kFadeOutFrames);
}

void CMapAmbient::StartMapWeather(AmbientHost& host, const std::string& mapName) {
  if (!host.EffectsOn()) return;
  // The loop does not stop at the first match, so a map listed twice gets both entries.
  for (const auto& [map, keyword] : mapWeatherList_) {
    if (map != mapName) continue;
    if (keyword == "snow") {
      GuardedLaunch(host, kSnowEffect);
    } else if (keyword == "sakura") {
      GuardedLaunch(host, kSakuraEffect);
    } else if (keyword == "pokjuk") {
      LaunchFireworks(host);
    }
  }
}

void CMapAmbient::EnterMap(AmbientHost& host, const std::string& mapName, int serviceType) {
  ForgetWeatherEffect();
  StartMapWeather(host, mapName);
  OnEffectOptionChanged(host, mapName, host.EffectsOn());
  if ((serviceType == 8 || serviceType == 9) && mapName == "comodo.rsw" && host.EffectsOn()) LaunchFireworks(host);
}

void CMapAmbient::OnEffectOptionChanged(AmbientHost& host, const std::string& mapName, bool on) {
  if (!IsChristmasMap(mapName)) return;
  if (on) {
    LaunchSnow(host);
  } else {
    StopWeather(host);
  }
}

void CMapAmbient::Update(AmbientHost& host) {
  if (dimmed_) {
    // Dimming lowers the first two channels; the third keeps its value. Recovery below covers all
    // three.
    for (int i = 0; i < 2; ++i)
      if (diffuse[i] > kDimmedLevel) diffuse[i] -= kFadeStep;
  } else {
    for (int i = 0; i < 3; ++i)
      if (diffuse[i] < 1.0f && diffuse[i] < diffuseTarget[i]) diffuse[i] += kFadeStep;
  }
  // Drops the handle once its effect can no longer be found on the player.
  if (!weather_.Empty() && !WeatherEffect(host)) weather_ = {};
  // Multiplies what each light leaves dark: ambient 0.5 and diffuse 0.5 give 1 - 0.5 * 0.5 = 0.75.
  // Inputs from 0 to 1 cannot exceed 1.
  for (int i = 0; i < 3; ++i) lightColor[i] = 1.0f - (1.0f - ambient[i]) * (1.0f - diffuse[i]);
}

void CMapAmbient::SetMapColours(const std::array<float, 3>& mapDiffuse, const std::array<float, 3>& mapAmbient) {
  diffuse = mapDiffuse;
  // The target remembers the map's own level, which Update climbs back to after dimming.
  diffuseTarget = mapDiffuse;
  ambient = mapAmbient;
}

std::array<float, 3> CMapAmbient::GetLightDir() {
  return {1000.0f * CosDeg(90), -1000.0f * SinDeg(90), 0.0f};
}
