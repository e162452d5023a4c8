#include "client/skills/ClientSkills.h"

#include "client/map/ClientMap.h"
#include "client/skills/ClientSkillLists.h"

#include "mode/game/GameMode.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"

bool ClientSkills::SkillFailureNotices() { return a_.toggles && a_.toggles->On(CmdSwitch::kSkillFail); }

void ClientSkills::SetPartnerName(std::string_view name) {
  if (CGameMode* game = a_.Game()) game->partnerName = std::string(name);
}

void ClientSkills::ClearEmotionPending() {
  if (CGameMode* game = a_.Game()) game->emotionPending = 0;
}

std::optional<std::pair<int, int>> ClientSkills::SkillScale(int skillId, int level) {
  script::CLuaBridge* bridge = a_.state.m_luaBridge.get();
  int w = 0, h = 0;
  if (!bridge || !bridge->Call("GetSkillScale", "dd>dd", skillId, level, &w, &h)) return std::nullopt;
  return std::pair{w, h};
}

void RegisterSkills(ClientMapHandlers& map) {
  map.Add<ClientSkills, SkillsPort>();
  map.Add<ClientSkillLists, SkillListPort>();
}
