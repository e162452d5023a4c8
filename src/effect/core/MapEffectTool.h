#pragma once
// A map's effect-tool script: a data file per map that retunes the map's
// placed effects. The manager loads it once per script state, reads its
// version and calls the readers the data scripts provide; the readers write
// into the running effects through the effect setters.
#include <cstdint>
#include <string>

class CEffectMgr;

// The script calls the effect tool makes (on the client state's bridge).
class EffectToolScript {
 public:
  virtual ~EffectToolScript() = default;
  // "IsExistValue" ("s>b"); false when the call fails.
  virtual bool IsExistValue(const std::string& name) = 0;
  // "GetValue" ("s>d"); false when the call fails.
  virtual bool GetValue(const std::string& name, int32_t& value) = 0;
  // A reader function with the signature "s"; false when it fails.
  virtual bool CallReader(const char* function, const std::string& name) = 0;
  // CLuaBridge::LoadFile through the data folder; false when it fails.
  virtual bool LoadFile(const std::string& name) = 0;
};

// The stem of a map file name: the three characters four places before a
// last at-sign at position 4 or later removed, then cut before the first '.'.
std::string GetEffectToolMapName(const std::string& mapFileName);
// "_" + stem + "_" + key, without its first at-sign.
std::string MakeEffectToolName(const std::string& stem, const std::string& key);
bool IsMapEffectToolLoaded(EffectToolScript& script, const std::string& stem);
// Applies the map's data to the running effects. A stem that is empty or
// holds path characters ('\', '/', ':' or "..") names no script file and is
// refused; false when nothing was applied.
bool ApplyMapEffectTool(CEffectMgr& manager, EffectToolScript& script, const std::string& mapFileName);
