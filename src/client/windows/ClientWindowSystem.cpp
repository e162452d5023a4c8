/*
 * Points three callbacks of the window manager at the client state, captured by reference, and
 * gives the chat commands the web browser map; the state must outlive the callbacks.
 */
#include "client/windows/ClientWindowSystem.h"

#include "client/ClientObjects.h"
#include "script/LuaBridge.h"
#include "script/MannerFilter.h"
#include "state/ClientState.h"

void RegisterWindowHooks(ServicesRecord& services, WindowsRecord& windows, ModesRecord& modes) {
  CClientState& state = *services.state_;
  // The web pages of the chat commands, the manager's script texts, manners
  // filter and shop clearing.
  modes.slash_->SetWebBrowsers(&windows.webBrowsers_.Map());
  windows.windowMgr_->behaviorOfWindow = [&state](int id, std::string* text) {
    // Fetched on each call, so a bridge made later is found; without one the answer is false and
    // text stays untouched.
    script::CLuaBridge* scripts = state.m_luaBridge.get();
    return scripts && scripts->Call("GetBeHaviorOfWindow", "d>s", id, text);
  };
  windows.windowMgr_->filterWords = [&state](const std::string& text) {
    std::string filtered = text;
    state.m_mannerFilter.FilterText(filtered);
    return filtered;
  };
  windows.windowMgr_->clearOtherShop = [&state] { state.Shops().ClearOtherShop(); };
}
