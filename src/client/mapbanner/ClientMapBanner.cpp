#include "client/mapbanner/ClientMapBanner.h"

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "client/game/ClientGameFrame.h"
#include "contents/mapinfo/MapInfoMgr.h"
#include "platform/Clock.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

ClientMapBanner::ClientMapBanner(ClientObjects& root)
    : root_(root), screen_(std::make_unique<RendererTitleCardScreen>(root.run.renderObjects_, root.run.clientInfo_.languageType)) {}

bool ClientMapBanner::GameRunning() { return root_.RunningGameMode() != nullptr; }

std::string ClientMapBanner::CurrentMapName() { return root_.services.state_->GetCurrentMapDisplayName(); }

void ClientMapBanner::ShowAtMapEntry() {
  UIWindow* banner = root_.windows.windowMgr_->MakeWindow(WindowId::MapName);
  if (!banner) return;
  banner->SendMsg(nullptr, WindowMsg::AddText);
  banner->SetShow(root_.services.state_->Options().saved.newUiDakk != 0);
}

void ClientMapBanner::ShowTitleCard() {
  CClientState& state = *root_.services.state_;
  if (state.Options().saved.effectOptions[3] == 0) return;  // "bShowMapName"
  ClientContents* contents = ContentsOf(state);
  CMapInfoMgr* info = contents ? contents->MapInfo() : nullptr;
  if (info) info->ShowMapTitleCard(std::string(state.Map().name.View()) + ".rsw", *screen_, platform::GetTickMs());
}

void ClientMapBanner::DrawTitleCard() {
  ClientContents* contents = root_.services.state_ ? ContentsOf(*root_.services.state_) : nullptr;
  if (CMapInfoMgr* info = contents ? contents->MapInfo() : nullptr) info->DrawMapTitleCard(*screen_, platform::GetTickMs());
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterMapBannerFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientMapBanner>(root);
  RegisterMapNameWindow(registry, facts.get());
  if (root.modes.gameFrame_) {
    root.modes.gameFrame_->showMapNameBanner = [banner = facts.get()] { banner->ShowAtMapEntry(); };
    root.modes.gameFrame_->showMapTitleCard = [banner = facts.get()] { banner->ShowTitleCard(); };
    root.modes.gameFrame_->drawMapTitleCard = [banner = facts.get()] { banner->DrawTitleCard(); };
  }
  return facts;
}
