/*
 * Turns a map file name into a script stem and lets the script's own reader functions retune the
 * map's effects. ApplyMapEffectTool needs a manager with indexed effects, loads the script only
 * when neither of its marker values exists yet, then picks the readers by version. Versions other
 * than 0, 1 and 2 are refused, though the script stays loaded.
 */
#include "effect/core/MapEffectTool.h"

#include "effect/core/EffectMgr.h"

std::string GetEffectToolMapName(const std::string& mapFileName) {
  std::string name = mapFileName;
  const size_t at = name.rfind('@');
  if (at != std::string::npos && at >= 4) name.erase(at - 4, 3);
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

std::string MakeEffectToolName(const std::string& stem, const std::string& key) {
  std::string name = "_" + stem + "_" + key;
  const size_t at = name.find('@');
  // Only the value names lose the at-sign ("_4map_Effect"); the script file is loaded under the
  // stem that keeps it.
  if (at != std::string::npos) name.erase(at, 1);
  return name;
}

bool IsMapEffectToolLoaded(EffectToolScript& script, const std::string& stem) {
  return script.IsExistValue(MakeEffectToolName(stem, "effect_version")) ||
         script.IsExistValue(MakeEffectToolName(stem, "emitterInfo"));
}

namespace {

bool IsSafeStem(const std::string& stem) {
  if (stem.empty()) return false;
  if (stem.find_first_of("\\/:") != std::string::npos) return false;
  return stem.find("..") == std::string::npos;
}

}  // namespace

bool ApplyMapEffectTool(CEffectMgr& manager, EffectToolScript& script, const std::string& mapFileName) {
  if (!manager.HasIndexedEffects()) return false;
  const std::string stem = GetEffectToolMapName(mapFileName);
  if (!IsSafeStem(stem)) return false;
  if (!IsMapEffectToolLoaded(script, stem) && !script.LoadFile("Lua Files\\EffectTool\\" + stem)) return false;
  int32_t version = 0;
  // A script without a version counts as 0 and is read like version 1.
  if (!script.GetValue(MakeEffectToolName(stem, "effect_version"), version)) version = 0;
  // Reader failures are ignored, so they don't change the result.
  auto read = [&](const char* function, const char* key) { script.CallReader(function, MakeEffectToolName(stem, key)); };
  if (version == 0 || version == 1) {
    read("ReadEmitterInfoz_ver_1_0", "emitterInfo");
    read("ReadEffectInfoz", "Effect");
    return true;
  }
  if (version == 2) {
    read("ReadEmitterInfoz", "emitterInfo");
    read("ReadMagicFloorInfoz", "magicfloorInfo");
    read("ReadEvilsPawInfoz", "evilsPawInfo");
    read("ReadAnimatedEmitterInfoz", "animatedEmitterInfo");
    read("ReadEZ2STRInfoz", "ez2strInfo");
    read("ReadWindEffectInfoz", "windEffectInfo");
    return true;
  }
  return false;
}
