// External settings: the level limits and the aura numbers of the service and
// server kind, read from one script file into the client state at start-up.
#include "state/options/ExternalSettings.h"

#include <cstring>

#include "script/LuaBridge.h"
#include "shell/ClientInfo.h"
#include "shell/CommandLine.h"
#include "shell/ErrorBox.h"
#include "state/ClientState.h"

namespace state {

const char* const kAuraKeys[19] = {
    "Default99LvAura",   "Default99LvAura_sub",  "Baby99LvAura",          "Baby99LvAura_sub",
    "SecondHigh99LvAura", "SecondHigh99LvAura_sub", "Homun99LvAura",      "Homun99LvAura_sub",
    "Boss99LvAura_sub",  "Default150LvAura",     "Default150LvAura_sub",  "Default160LvAura",
    "Default160LvAura_sub", "HomunMaxLvAura",    "HomunMaxLvAura_sub",    "Default185LvAura",
    "Default185LvAura_sub", "UpperJobMaxLvAura", "UpperJobMaxLvAura_sub",
};

namespace {

struct ServiceFiles {
  int serviceType;
  const char* testServer;  // server type 1
  const char* other;
};
const ServiceFiles kServiceFiles[] = {
    {1, "Lua Files\\service_usa\\ExternalSettings_usa_vyk", "Lua Files\\service_usa\\ExternalSettings_usa"},
    {2, "Lua Files\\service_japan\\ExternalSettings_jp_vyk", "Lua Files\\service_japan\\ExternalSettings_jp"},
    {3, "Lua Files\\service_china\\ExternalSettings_ch_vyk", "Lua Files\\service_china\\ExternalSettings_ch"},
    {4, "Lua Files\\service_taiwan\\ExternalSettings_tw_vyk", "Lua Files\\service_taiwan\\ExternalSettings_tw"},
    {6, "Lua Files\\service_indonesia\\ExternalSettings_id_vyk", "Lua Files\\service_indonesia\\ExternalSettings_id"},
    {7, "Lua Files\\service_philippine\\ExternalSettings_ph_vyk", "Lua Files\\service_philippine\\ExternalSettings_ph"},
    {12, "Lua Files\\service_brazil\\ExternalSettings_br_vyk", "Lua Files\\service_brazil\\ExternalSettings_br"},
    {14, "Lua Files\\service_ru\\ExternalSettings_ru_vyk", "Lua Files\\service_ru\\ExternalSettings_ru"},
    {15, "Lua Files\\service_vietnam\\ExternalSettings_vn_vyk", "Lua Files\\service_vietnam\\ExternalSettings_vn"},
    {18, "Lua Files\\service_france\\ExternalSettings_fr_vyk", "Lua Files\\service_france\\ExternalSettings_fr"},
    {20, "Lua Files\\service_eu\\ExternalSettings_eu_vyk", "Lua Files\\service_eu\\ExternalSettings_eu"},
};

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::string ExternalSettingsFile(int serviceType, int serverType, std::string_view editionText) {
  // The edition text is a fixed field: it counts up to its first 0 byte.
  editionText = editionText.substr(0, std::min(editionText.size(), editionText.find('\0')));
  if (serviceType == 0) {
    if (serverType == 1)
      return Contains(editionText, "XqVykmor") ? "Lua Files\\service_korea\\ExternalSettings_kr_vyk_xq"
                                               : "Lua Files\\service_korea\\dakk_server\\ExternalSettings_kr_vyk";
    if (serverType == 2) return "Lua Files\\service_korea\\dakk_server\\ExternalSettings_kr_indoor";
    if (serverType == 0 && Contains(editionText, "Dev"))
      return "Lua Files\\service_korea\\dakk_server\\ExternalSettings_kr_xq";
    return "Lua Files\\service_korea\\dakk_server\\ExternalSettings_kr";
  }
  if (serviceType == 5) {
    if (serverType == 1) return "Lua Files\\service_thailand\\ExternalSettings_th_vyk";
    if (serverType == 13) return "Lua Files\\service_thailand\\ExternalSettings_th_stage";
    return "Lua Files\\service_thailand\\ExternalSettings_th";
  }
  for (const ServiceFiles& files : kServiceFiles)
    if (files.serviceType == serviceType) return serverType == 1 ? files.testServer : files.other;
  return {};
}

}  // namespace state

void CClientState::LoadExternalSettings() {
  CLuaBridge* scripts = m_luaBridge.get();
  if (!scripts) return;
  const std::string file = state::ExternalSettingsFile(
      ports_.Language().ServiceType(), ClientInfo().serverType,
      handOver_ ? std::string_view(handOver_->payType, sizeof handOver_->payType) : std::string_view());
  if (!file.empty()) scripts->LoadFile(file, true, false);

  auto intValue = [&](const char* table, const char* key) {
    int32_t value = 0;
    scripts->Call("GetTableIntValueForC", "ss>d", table, key, &value);
    return value;
  };
  auto report = [this] { ports_.ErrorBoxes().Show("Error ExternSettings Value"); };

  JobEffectSettings& e = m_jobEffects;
  static const char* const kLevelKeys[13] = {
      "BaseLevel",      "BaseLevel2nd",        "BaseLevel3rd", "BaseLevelExtend2", "BaseLevelUpperJob",
      "BaseLevelHomun", "JobLevelNovice",      "JobLevelSuperNovice", "JobLevelBase", "JobLevel2nd",
      "JobLevel3rd",    "JobLevelExtend2",     "JobLevelUpperJob"};
  bool missing = false;
  for (int i = 0; i < 13; ++i) {
    e.levelLimits[i] = intValue("MaxLevelTable", kLevelKeys[i]);
    if (i != 1 && e.levelLimits[i] == -1) missing = true;  // "BaseLevel2nd" is not checked
  }
  if (missing) report();
  e.baseLevel4th = intValue("MaxLevelTable", "BaseLevel4th");
  e.jobLevel4th = intValue("MaxLevelTable", "JobLevel4th");
  if (e.baseLevel4th == -1 || e.jobLevel4th == -1) report();
  e.baseLevelDoram = intValue("MaxLevelTable", "BaseLevelDoram");
  e.jobLevelDoram = intValue("MaxLevelTable", "JobLevelDoram");
  if (e.jobLevelDoram == -1) report();
  scripts->Call("GetTableBoolValueForC", "ss>b", "MakeableRace", "Doram", &Login().newCharRace);
  for (int i = 0; i < 9; ++i) e.auras[i] = intValue("Level99AuraTable", state::kAuraKeys[i]);
  for (int i = 9; i < 19; ++i) e.auras[i] = intValue("MaxLevelAuraTable", state::kAuraKeys[i]);
  e.maxLevelEffect4th = intValue("MaxLevelAuraTable", "MaxLevelEffect4th");
  e.maxLevelEffect4thSub = intValue("MaxLevelAuraTable", "MaxLevelEffect4th_sub");
  if (e.maxLevelEffect4th == -1 || e.maxLevelEffect4thSub == -1) report();
}
