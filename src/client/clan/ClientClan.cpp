/*
 * Writes clan packets into the clan record and carries the name on to the player's name card and
 * the clan window. Storing and leaving both change the record first, since the name card is then
 * filled from it.
 */
#include "client/clan/ClientClan.h"

#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "script/ChampionMonster.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Actor.h"

void ClientClan::SetPlayerClanName(const std::string& name) {
  if (CGameMode* game = a_.Game()) game->nameCards.SetClanName(a_.state.Character().accountId, name);
}

void ClientClan::StoreClan(const ClanInfoEntry& entry) {
  CClanInfoMgr* clan = a_.clanInfo ? a_.clanInfo() : nullptr;
  if (!clan) return;
  // Clearing first keeps the relations appended below from piling up on those of an earlier
  // packet.
  clan->Clear();
  clan->inClan = 1;
  clan->clanId = entry.clanId;
  clan->name = entry.name;
  clan->masterName = entry.masterName;
  clan->territory = entry.mapName;
  // The leading number tells the relations apart: 0 marks an ally, 1 a hostile clan.
  for (const std::string& ally : entry.allies) clan->relations.push_back({0, ally});
  for (const std::string& hostile : entry.hostiles) clan->relations.push_back({1, hostile});
  SetPlayerClanName(clan->name);
  a_.windows.RefreshClanWnd();
}

void ClientClan::SetMemberCounts(uint32_t first, uint32_t second) {
  if (CClanInfoMgr* clan = a_.clanInfo ? a_.clanInfo() : nullptr) {
    clan->memberCount = static_cast<int32_t>(first);
    clan->thirdNumber = static_cast<int32_t>(second);
  }
}

// Works without a clan record too: the name card gets an empty name, and the actor's clan and the
// window are still updated.
void ClientClan::LeaveClan() {
  CClanInfoMgr* clan = a_.clanInfo ? a_.clanInfo() : nullptr;
  if (clan) clan->Clear();
  SetPlayerClanName(clan ? clan->name : std::string());
  if (CGameActor* player = a_.Actor(a_.state.Character().accountId)) player->SetClan(0, 0);
  a_.windows.RefreshClanWnd();
}

void RegisterClan(ClientMapHandlers& map) { map.Add<ClientClan, ClanPort>(); }
