/*
 * Wires the map server's side of the client together in dependency order: connection link, replay
 * link, session, handlers, then the functions through which the handlers reach the managers. Those
 * functions capture the root and look their object up on each call, so they follow an object that
 * is made later or replaced.
 */
#include "client/map/ClientMapRoot.h"

#include "client/ClientObjects.h"
#include "client/navigation/ClientNavigation.h"
#include "client/navigation/ClientNavigationReplay.h"
#include "client/session/ClientGame.h"
#include "client/session/ClientSession.h"
#include "state/ClientState.h"

// Null until the handlers exist, and also when no feature made a navigation adapter.
CNaviMgr* ClientObjects::NavigationManager() {
  ClientNavigation* navigation = mapPackets_ ? mapPackets_->Adapter<ClientNavigation>() : nullptr;
  return navigation ? &navigation->Manager() : nullptr;
}

void RegisterMapServer(ClientObjects& root) {
  CClientState& state = *root.state_;
  // The managers must already exist, since the link takes its packet keys from them.
  root.mapLink_ = std::make_unique<ConnectionLink>(root.network_.Connection(), root.managers_->PacketKeys());
  // The replay link is built on the map link, and the handlers below are given the replay link,
  // not the connection's own.
  root.replayLink_ = std::make_unique<ReplayLink>(*root.mapLink_, root.replayFeature_);
  root.replayFeature_.SetSources({[&root] { return root.state_.get(); }, [&root] { return root.RunningGameMode(); },
                                  [&root] { return root.windowMgr_.get(); },
                                  [&root] { return int(root.clientInfo_.serverType); }});
  root.session_ = std::make_unique<ClientStateSession>(state, root.loginRun_);
  root.mapPackets_ =
      std::make_unique<ClientMapHandlers>(*root.replayLink_, *root.windowMgr_, root.shell_->modes, state, root.loginRun_);
  root.mapPackets_->Access().nameDictionary = [&root] {
    return root.managers_ ? root.managers_->NameDictionary() : nullptr;
  };
  // The map-information table fills the properties the session keeps.
  root.managers_->mapProperties = [&root]() -> CMapPropertyMgr* {
    return root.state_ ? &root.state_->Map().properties : nullptr;
  };
  root.mapPackets_->Access().clanInfo = [&root] { return root.managers_ ? root.managers_->ClanInfo() : nullptr; };
  root.mapPackets_->Access().agency = [&root] { return root.web_.Agency(); };
  root.replayFeature_.SetNavigation(std::make_unique<ClientNavigationReplay>([&root]() -> CNaviMgr* {
    ClientNavigation* navigation = root.mapPackets_ ? root.mapPackets_->Adapter<ClientNavigation>() : nullptr;
    return navigation ? &navigation->Manager() : nullptr;
  }));
  // The map-change packets hand a recording or a playback over to the next map.
  if (ClientGame* game = root.mapPackets_->Adapter<ClientGame>())
    game->replayHandOver = [&root] { root.replayFeature_.HandOver(); };
}
