#include "client/mapbanner/ClientMapBanner.h"

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "client/game/ClientGameFrame.h"
#include "contents/mapinfo/MapInfoMgr.h"
#include "platform/Clock.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

ClientMapBanner::ClientMapBanner(ClientObjects& root)
    : root_(root), screen_(std::make_unique<RendererTitleCardScreen>(root.renderObjects_, root.clientInfo_.languageType)) {}

bool ClientMapBanner::GameRunning() { return root_.RunningGameMode() != nullptr; }

std::string ClientMapBanner::CurrentMapName() { return root_.state_->GetCurrentMapDisplayName(); }

void ClientMapBanner::ShowAtMapEntry() {
  UIWindow* banner = root_.windowMgr_->MakeWindow(WindowId::MapName);
  if (!banner) return;
  banner->SendMsg(nullptr, WindowMsg::AddText);
  banner->SetShow(root_.state_->Options().saved.newUiDakk != 0);
}

void ClientMapBanner::ShowTitleCard() {
  CClientState& state = *root_.state_;
  if (state.Options().saved.effectOptions[3] == 0) return;  // "bShowMapName"
  ClientContents* contents = ContentsOf(state);
  CMapInfoMgr* info = contents ? contents->MapInfo() : nullptr;
  if (info) info->ShowMapTitleCard(std::string(state.Map().name.View()) + ".rsw", *screen_, platform::GetTickMs());
}

void ClientMapBanner::DrawTitleCard() {
  ClientContents* contents = root_.state_ ? ContentsOf(*root_.state_) : nullptr;
  if (CMapInfoMgr* info = contents ? contents->MapInfo() : nullptr) info->DrawMapTitleCard(*screen_, platform::GetTickMs());
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterMapBannerFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientMapBanner>(root);
  RegisterMapNameWindow(registry, facts.get());
  if (root.gameFrame_) {
    root.gameFrame_->showMapNameBanner = [banner = facts.get()] { banner->ShowAtMapEntry(); };
    root.gameFrame_->showMapTitleCard = [banner = facts.get()] { banner->ShowTitleCard(); };
    root.gameFrame_->drawMapTitleCard = [banner = facts.get()] { banner->DrawTitleCard(); };
  }
  return facts;
}
