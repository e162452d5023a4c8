#include "client/guild/ClientGuild.h"

#include "client/map/ClientMap.h"

#include "state/ClientState.h"

bool ClientGuild::IsGuildMemberName(std::string_view name) { return a_.state.IsGuildMemberOrMasterName(name); }

bool ClientGuild::ResemblesGuildMemberName(std::string_view name) {
  return a_.state.IsSimilarToGuildMemberName(name);
}

void RegisterGuild(ClientMapHandlers& map) {
  map.Add<ClientGuild, GuildPort>();
  map.StandsIn("guild member name", "guild");
  map.StandsIn("pending online notice", "guild");
  map.StandsIn("emblem version", "guild");
}
