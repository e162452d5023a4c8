// The client state's side of the emblem cache: the player's own guild's
// version and the cache folder.
#include <string>

#include "platform/FileSystem.h"
#include "state/ClientState.h"
#include "state/StartupServices.h"

namespace state {

// The cache folder with its trailing separator: a name of the game's own,
// so that the emblems are read from and written to the user's folder when
// one is set (the game folder is never written).
std::string EmblemFolder() { return "_tmpEmblem\\"; }

}  // namespace state

void CClientState::StoreGuildEmblem(const uint8_t* data, size_t length, int32_t guildId, int32_t version,
                                    state::EmblemBytes bytes) {
  const int32_t myGuild = Guild().guildId;
  if (myGuild != 0 && guildId == myGuild) {
    Emblems().SetEmblemVersion(guildId, version);
    ports_.Startup().SetEmblemVersion(guildId, version);
  }
  Emblems().SaveEmblem(state::EmblemFolder(), Login().worldName, data, length, guildId, version, bytes);
}

std::string CClientState::GuildEmblemFile(int32_t guildId, bool replayPlaying) {
  const std::string folder = state::EmblemFolder();
  auto present = [&folder](const std::string& name) { return platform::FileExists(folder + name); };
  return Emblems().EmblemFileName(Login().worldName, guildId, present, replayPlaying);
}
