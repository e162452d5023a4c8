#include "client/services/ClientServiceResults.h"

#include <string>

#include "client/map/ClientMap.h"
#include "ui/manager/UIWindowMgr.h"

int ClientServiceResults::AskYesNo(std::string_view text) { return a_.windows.AskYesNo(std::string(text)); }

void RegisterServiceResults(ClientMapHandlers& map) {
  map.Add<ClientServiceResults, ServiceResultsPort>();
  map.StandsIn("extra inventory size", "inventory expansion");
}
