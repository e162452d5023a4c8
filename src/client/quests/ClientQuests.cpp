#include "client/quests/ClientQuests.h"

#include "client/map/ClientMap.h"

void RegisterQuests(ClientMapHandlers& map) {
  map.StandsIn("quest active", "quests");
  map.StandsIn("quest mark", "quests");
}
