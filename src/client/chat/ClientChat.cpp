#include "client/chat/ClientChat.h"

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

void ClientChat::AppendChatLog(std::string_view text) {
  if (CGameMode* game = a_.Game()) game->AppendChatSaveLine(text);
}

bool ClientChat::ChatLogOn() { return a_.toggles && a_.toggles->On(CmdSwitch::kChatAutoSave); }

bool ClientChat::ChatHidden(int which) {
  return a_.toggles && a_.toggles->On(which == 0 ? CmdSwitch::kNoTalkMsg : CmdSwitch::kNoTalkMsg2);
}

bool ClientChat::IsAdmin(uint32_t id) { return IsAdminAID(a_.state.ClientInfo(), static_cast<int32_t>(id)); }

bool ClientChat::IsHighlighted(uint32_t id) { return IsYellowAID(a_.state.ClientInfo(), static_cast<int32_t>(id)); }

void RegisterChat(ClientMapHandlers& map) {
  map.Add<ClientChat, ChatPort>();
  map.Add<ClientWhispers, WhisperPort>();
}
