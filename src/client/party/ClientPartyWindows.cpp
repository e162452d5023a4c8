#include "client/party/ClientPartyWindows.h"

#include "client/ClientObjects.h"
#include "client/windows/ClientWindows.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/party/UIJoinPartyAcceptWnd.h"
#include "ui/party/UIMiniPartyWnd.h"
#include "ui/party/UIPartySettingWnd.h"
#include "ui/party/UIRequestJoinPartyWnd.h"

std::unique_ptr<ClientWindowFamilyFacts> RegisterPartyWindowFamily(ServicesRecord& services, WindowRegistry& registry) {
  RegisterPartyWindows(registry);
  // The job picture's tool tip names the job for the player's own sex.
  RegisterJoinRequestWindow(registry, [&services](int32_t job) {
    return services.state_ ? services.state_->GetJobName(job, -1) : std::string();
  });
  RegisterPartySettingWindows(registry);
  return nullptr;
}

void InstallMiniPartyWindows(WindowsRecord& windows, ui::MessengerFacts& facts) {
  UIWindowMgr& manager = *windows.windowMgr_;
  party::InstallMiniPartyDock(manager);
  windows.factoryFacts_.miniPartyRebuild = [&manager, &facts] { party::RebuildMiniPartyWindows(manager, facts); };
}
