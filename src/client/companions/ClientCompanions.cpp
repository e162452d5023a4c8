#include "client/companions/ClientCompanions.h"

#include "client/map/ClientMap.h"

#include "state/ClientState.h"

int64_t ClientCompanions::SummonValues(uint32_t id) { return a_.state.GetSummonValues(static_cast<int32_t>(id)); }

void ClientCompanions::SetSummonValue(uint32_t id, int which, int64_t value) {
  auto& pair = a_.state.Companions().summonedUnitValues[static_cast<int32_t>(id)];
  (which == 0 ? pair.first : pair.second) = static_cast<int32_t>(value);
}

bool ClientCompanions::IsMyCompanion(uint32_t id) { return a_.state.IsMyCompanionId(static_cast<int32_t>(id)); }

void RegisterCompanions(ClientMapHandlers& map) {
  map.Add<ClientCompanions, CompanionsPort>();
  map.StandsIn("pet death reaction", "pets");
}
