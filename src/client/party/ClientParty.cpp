#include "client/party/ClientParty.h"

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
#include "ui/manager/WindowId.h"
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

void ClientParty::RefreshPartyWindow() { a_.state.RefreshPartyWindow(); }

void ClientParty::SetPartyExpSetting(uint32_t setting) { a_.state.Party().expSetting = setting; }

void ClientParty::ShowMemberPoints(uint32_t id, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) {
  if (UIWindow* group = a_.windows.GetWindow(WindowId::MessengerGroup)) {
    group->SendMsg(nullptr, 6, 34, static_cast<intptr_t>(id), hp, maxHp);
    group->SendMsg(nullptr, 6, 158, static_cast<intptr_t>(id), sp, maxSp);
  }
  a_.windows.UpdateMiniPartyWnd(id, hp, maxHp, sp, maxSp);
}

std::optional<std::string> ClientParty::OnlinePartyMember(uint32_t accountId) {
  const MemberInfo member = a_.state.FindPartyMember(accountId);
  if (!member.present || member.state != 0) return std::nullopt;
  return member.charName;
}

void RegisterParty(ClientMapHandlers& map) {
  map.Add<ClientParty, PartyPort>();
}
