#include "client/services/ClientServiceResults.h"

#include <string>

#include "client/map/ClientMap.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

void ClientServiceResults::SetOverweightPercent(int32_t percent) { a_.state.Status().overweightThreshold = percent; }

int ClientServiceResults::AskYesNo(std::string_view text) { return a_.windows.AskYesNo(std::string(text)); }

void ClientServiceResults::Navigate(std::string_view target, int kind, int flags, int extra, int x, int y,
                                    int last) {
  a_.windows.Context().mode.StartNavigation(std::string(target), kind, flags, extra, x, y, last);
}

void RegisterServiceResults(ClientMapHandlers& map) {
  map.Add<ClientServiceResults, ServiceResultsPort>();
  for (const char* key : {"repute", "repute points", "repute update"}) map.StandsIn(key, "reputation");
}
