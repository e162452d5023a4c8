/*
 * Passes service results on to the client state or the window manager. State values are stored at
 * once, while airship texts go nowhere when that window is not open.
 */
#include "client/services/ClientServiceResults.h"

#include <string>

#include "client/map/ClientMap.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/navigation/UIPrivateAirplaneWnd.h"

namespace {

// Null when the window is not open, so both callers test it.
UIPrivateAirplaneWnd* AirshipWindow(UIWindowMgr& windows) {
  return dynamic_cast<UIPrivateAirplaneWnd*>(windows.GetWindow(WindowId::PrivateAirplane));
}

}  // namespace

void ClientServiceResults::SetOverweightPercent(int32_t percent) { a_.state.Status().overweightThreshold = percent; }

void ClientServiceResults::EndModalBox(int answer) {
  // An answer is set just while a modal window is up; otherwise it is dropped.
  if (a_.windows.GetModalWindow()) a_.windows.SetModalResult(answer);
}

void ClientServiceResults::AirshipNotice(std::string_view text) {
  // A string_view need not end in a zero, so a string is made for c_str. It lives until this
  // method returns, which covers the SendMsg call.
  const std::string shown(text);
  if (UIPrivateAirplaneWnd* w = AirshipWindow(a_.windows))
    w->SendMsg(nullptr, WindowMsg::Recheck, reinterpret_cast<intptr_t>(shown.c_str()));
}

void ClientServiceResults::AirshipPassTip(std::string_view text) {
  if (UIPrivateAirplaneWnd* w = AirshipWindow(a_.windows)) w->SetFreePassTip(std::string(text));
}

int ClientServiceResults::ExtraInventorySize() { return a_.state.Items().extraInventorySize; }

void ClientServiceResults::SetExtraInventorySize(int size) { a_.state.Items().extraInventorySize = size; }

int ClientServiceResults::AskYesNo(std::string_view text) { return a_.windows.AskYesNo(std::string(text)); }

void RegisterServiceResults(ClientMapHandlers& map) {
  map.Add<ClientServiceResults, ServiceResultsPort>();
}
