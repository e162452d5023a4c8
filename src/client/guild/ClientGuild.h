#pragma once
// The guild as the map-server handlers reach it in the client: the member
// names the client state keeps. The guild record's names, log-in notices and
// emblem versions stand in (no guild manager).
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/guild/GuildPort.h"

class ClientMapHandlers;

class ClientGuild : public GuildPort {
 public:
  explicit ClientGuild(ClientMapAccess& access) : GuildPort(access.calls), a_(access) {}
  bool IsGuildMemberName(std::string_view name) override;
  bool ResemblesGuildMemberName(std::string_view name) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterGuild(ClientMapHandlers& map);
