#include "client/names/ClientNames.h"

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

void ClientNames::SetPlayerName(uint32_t charId, std::string_view name) {
  CPlayerNameDictionary* names = a_.nameDictionary ? a_.nameDictionary() : nullptr;
  if (names) names->SetName(charId, std::string(name));
}

void ClientNames::DeliverRequestedName(uint32_t charId, std::string_view name) {
  if (name.empty()) return;
  UIWindow* chat = a_.windows.GetWindow(WindowId::Chat);
  if (!chat || !a_.state.TakeAwaitedMakerId(charId)) return;
  const std::string text(name);
  chat->SendMsg(nullptr, 154, reinterpret_cast<intptr_t>(text.c_str()), 0, 0);
  a_.windows.SendMsg(154, text.c_str());
}

void ClientNames::SetFriendName(uint32_t charId, std::string_view name) { a_.state.SetFriendName(charId, name); }

void RegisterNames(ClientMapHandlers& map) {
  map.Add<ClientNames, NamesPort>();
}
