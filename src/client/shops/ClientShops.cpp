#include "client/shops/ClientShops.h"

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

void ClientShops::ClearOtherShop() { a_.state.Shops().ClearOtherShop(); }

void ClientShops::SetSearchedShop(int x, int y) {
  a_.state.Shops().searchedShop[0] = x;
  a_.state.Shops().searchedShop[1] = y;
}

void RegisterShops(ClientMapHandlers& map) {
  map.Add<ClientShops, ShopPort>();
  map.StandsIn("browsing shop of", "other players' shops");
}
