#include "client/mapbanner/ClientMapBanner.h"

#include "client/ClientObjects.h"
#include "client/game/ClientGameFrame.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

bool ClientMapBanner::GameRunning() { return root_.RunningGameMode() != nullptr; }

std::string ClientMapBanner::CurrentMapName() { return root_.state_->GetCurrentMapDisplayName(); }

void ClientMapBanner::ShowAtMapEntry() {
  UIWindow* banner = root_.windowMgr_->MakeWindow(WindowId::MapName);
  if (!banner) return;
  banner->SendMsg(nullptr, UIMapNameWnd::kMsgRefresh);
  banner->SetShow(root_.state_->Options().saved.newUiDakk != 0);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterMapBannerFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientMapBanner>(root);
  RegisterMapNameWindow(registry, facts.get());
  if (root.gameFrame_) root.gameFrame_->showMapNameBanner = [banner = facts.get()] { banner->ShowAtMapEntry(); };
  return facts;
}
