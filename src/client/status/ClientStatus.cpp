#include "client/status/ClientStatus.h"

#include "client/map/ClientMap.h"

#include "state/ClientState.h"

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
