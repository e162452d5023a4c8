#include "client/map/ClientMapRoot.h"

#include "client/ClientObjects.h"
#include "state/ClientState.h"

void RegisterMapServer(ClientObjects& root) {
  CClientState& state = *root.state_;
  root.mapLink_ = std::make_unique<ConnectionLink>(root.network_.Connection(), root.managers_->PacketKeys());
  root.session_ = std::make_unique<ClientStateSession>(state, root.loginRun_);
  root.mapPackets_ =
      std::make_unique<ClientMapHandlers>(*root.mapLink_, *root.windowMgr_, root.shell_->modes, state, root.loginRun_);
  root.mapPackets_->Access().nameDictionary = [&root] {
    return root.managers_ ? root.managers_->NameDictionary() : nullptr;
  };
  root.mapPackets_->Access().clanInfo = [&root] { return root.managers_ ? root.managers_->ClanInfo() : nullptr; };
}
