#include "client/party/ClientPartyWindows.h"

#include "client/ClientObjects.h"
#include "client/windows/ClientWindows.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/party/UIJoinPartyAcceptWnd.h"
#include "ui/party/UIMiniPartyWnd.h"
#include "ui/party/UIPartySettingWnd.h"
#include "ui/party/UIRequestJoinPartyWnd.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterPartyWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  (void)root;
  RegisterPartyWindows(registry);
  RegisterJoinRequestWindow(registry);
  RegisterPartySettingWindows(registry);
  return nullptr;
}

void InstallMiniPartyWindows(ClientObjects& root, ui::MessengerFacts& facts) {
  UIWindowMgr& manager = *root.windows.windowMgr_;
  party::InstallMiniPartyDock(manager);
  root.windows.factoryFacts_.miniPartyRebuild = [&manager, &facts] { party::RebuildMiniPartyWindows(manager, facts); };
}
