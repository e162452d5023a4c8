#include "client/status/ClientStatus.h"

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

void ClientStatus::SetRaiseCost(int index, int cost) {
  if (index >= 0 && index < 6) a_.state.Status().statCost[index] = cost;
  if (index >= 6 && index < 12) a_.state.Status().extStatCost[index - 6] = cost;
}

bool ClientStatus::RaisePlayerPoints(bool sp, int32_t amount) {
  int32_t& field = sp ? a_.state.Status().sp : a_.state.Status().hp;
  const int32_t before = field;
  field = static_cast<int32_t>(static_cast<uint32_t>(field) + static_cast<uint32_t>(amount));
  if (field == before) return false;
  a_.state.RefreshStatus();
  return true;
}

void ClientStatus::RemoveFirstStatusIcon(int a, int b, int c) { StatusIcons().RemoveFirstOf({a, b, c}); }

void RegisterStatus(ClientMapHandlers& map) {
  map.Add<ClientStatus, StatusPort>();
  map.StandsIn("status icons", "status icons");
  map.StandsIn("refresh player aura", "status aura");
}
