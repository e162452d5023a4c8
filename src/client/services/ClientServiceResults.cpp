#include "client/services/ClientServiceResults.h"

#include <string>

#include "client/map/ClientMap.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

void ClientServiceResults::SetOverweightPercent(int32_t percent) { a_.state.Status().overweightThreshold = percent; }

int ClientServiceResults::AskYesNo(std::string_view text) { return a_.windows.AskYesNo(std::string(text)); }

void RegisterServiceResults(ClientMapHandlers& map) {
  map.Add<ClientServiceResults, ServiceResultsPort>();
  for (const char* key : {"repute", "repute points", "repute update"}) map.StandsIn(key, "reputation");
  map.StandsIn("navigate", "navigation");
}
