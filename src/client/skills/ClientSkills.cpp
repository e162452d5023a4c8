#include "client/skills/ClientSkills.h"

#include "client/map/ClientMap.h"

#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeObjects.h"
#include "mode/login/LoginMode.h"
#include "mode/handlers/actors/MapActorRecords.h"
#include "mode/game/overlay/PlayOverlays.h"
#include "effect/core/EffectMgr.h"
#include "script/LuaBridge.h"
#include "state/SpriteNames.h"
#include "platform/Clock.h"
#include "script/ItemInstance.h"
#include "script/MannerFilter.h"
#include "script/ChampionMonster.h"
#include "script/PlayerNameDictionary.h"
#include "script/MsgStringTable.h"
#include "shell/ClientInfo.h"
#include "shell/Mode.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "state/queries/StateLookups.h"
#include "ui/text/TagMgr.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "resource/AttrRes.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorEffectState.h"
#include "world/actors/ActorFactory.h"
#include "world/ground/GroundSkill.h"
#include "world/actors/Npc.h"
#include "world/actors/Pc.h"
#include "world/actors/Player.h"
#include "world/view/View.h"
#include "world/view/World.h"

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
}
