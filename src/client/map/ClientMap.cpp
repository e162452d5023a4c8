#include "client/map/ClientMap.h"

#include <algorithm>
#include <cstdio>

#include "client/ClientFeatures.h"
#include "client/windows/ClientMapWindows.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "platform/text/LogText.h"
#include "shell/Mode.h"
#include "state/ClientState.h"
#include "world/view/World.h"

// --- log ---

// The handlers' lines name what the server sent (names, ids, texts): the
// whole line goes through the log's escaping.
void StderrMapLog::Line(std::string_view text) {
  std::fprintf(stderr, "tirnavel: %s\n", platform::LogText(text).c_str());
}

// --- what the adapters reach ---

CGameMode* ClientMapAccess::Game() const { return dynamic_cast<CGameMode*>(modes.GetGameMode()); }

CWorld* ClientMapAccess::World() const {
  CGameMode* game = Game();
  return game ? game->World() : nullptr;
}

CGameActor* ClientMapAccess::Actor(uint32_t id) const {
  CWorld* world = World();
  return world ? world->GetActorOrPlayer(id, state.Character().accountId) : nullptr;
}

// --- the handlers ---

ClientMapHandlers::ClientMapHandlers(MapServerLink& link, UIWindowMgr& windows, CModeRunner& modes,
                                     CClientState& state, LoginRunState& login, ClientMapOwners owners)
    : access_{windows, modes, state, login, std::move(owners)} {
  // Every feature's adapters, then the groups over them.
  for (const ClientFeature& feature : ClientFeatures()) feature.registerFeature(*this);
  dispatcher_ = std::make_unique<MapPacketDispatcher>(MapHandlerContext{link, log_, ports_});
  for (const std::string& fault : dispatcher_->Check()) log_.Line(fault);
}

// The dispatcher's groups hold the adapters: they go first.
ClientMapHandlers::~ClientMapHandlers() { dispatcher_.reset(); }

void ClientMapHandlers::BeforePackets() {
  if (auto* windows = Adapter<ClientMapWindows>()) windows->ExpireBalloons(platform::GetTickMs());
  dispatcher_->BeforePackets();
}
