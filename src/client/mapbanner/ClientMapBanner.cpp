/*
 * Feeds the map name banner and the title card from the client state. Registration hangs three
 * hooks on the game frame: two for the map entry, which show the banner and start the card, and
 * one that draws the card. Each is governed by its own saved option, so one can appear without the
 * other.
 */
#include "client/mapbanner/ClientMapBanner.h"

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "client/game/ClientGameFrame.h"
#include "contents/mapinfo/MapInfoMgr.h"
#include "platform/Clock.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

ClientMapBanner::ClientMapBanner(RunRecord& run, ServicesRecord& services, WindowsRecord& windows)
    : run_(run),
      services_(services),
      windows_(windows),
      screen_(std::make_unique<RendererTitleCardScreen>(run.renderObjects_, run.clientInfo_.languageType)) {}

bool ClientMapBanner::GameRunning() { return run_.runningGame_() != nullptr; }

std::string ClientMapBanner::CurrentMapName() { return services_.state_->GetCurrentMapDisplayName(); }

void ClientMapBanner::ShowAtMapEntry() {
  UIWindow* banner = windows_.windowMgr_->MakeWindow(WindowId::MapName);
  if (!banner) return;
  // The refresh is sent even when the option hides the banner, so its text is current if it is
  // shown later.
  banner->SendMsg(nullptr, WindowMsg::AddText);
  banner->SetShow(services_.state_->Options().saved.newUiDakk != 0);
}

void ClientMapBanner::ShowTitleCard() {
  CClientState& state = *services_.state_;
  if (state.Options().saved.effectOptions[3] == 0) return;  // "bShowMapName"
  ClientContents* contents = ContentsOf(state);
  CMapInfoMgr* info = contents ? contents->MapInfo() : nullptr;
  // The card is looked up by the map's file name: a map named "prontera" is asked for as
  // "prontera.rsw".
  if (info) info->ShowMapTitleCard(std::string(state.Map().name.View()) + ".rsw", *screen_, platform::GetTickMs());
}

void ClientMapBanner::DrawTitleCard() {
  // Drawing may be asked for while there is no client state or no contents; it then does nothing.
  ClientContents* contents = services_.state_ ? ContentsOf(*services_.state_) : nullptr;
  if (CMapInfoMgr* info = contents ? contents->MapInfo() : nullptr) info->DrawMapTitleCard(*screen_, platform::GetTickMs());
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterMapBannerFamily(RunRecord& run, ServicesRecord& services,
                                                                 WindowsRecord& windows, ModesRecord& modes,
                                                                 WindowRegistry& registry) {
  auto facts = std::make_unique<ClientMapBanner>(run, services, windows);
  RegisterMapNameWindow(registry, facts.get());
  if (modes.gameFrame_) {
    // The hooks hold a plain pointer to the facts, whose ownership goes to the caller. The facts
    // must therefore outlive the last call of these hooks.
    modes.gameFrame_->showMapNameBanner = [banner = facts.get()] { banner->ShowAtMapEntry(); };
    modes.gameFrame_->showMapTitleCard = [banner = facts.get()] { banner->ShowTitleCard(); };
    modes.gameFrame_->drawMapTitleCard = [banner = facts.get()] { banner->DrawTitleCard(); };
  }
  return facts;
}
