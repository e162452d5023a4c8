// The client state's side of the emblem cache: the player's own guild's
// version and the cache folder beside the program.
#include <string>

#include "platform/FileSystem.h"
#include "state/ClientState.h"
#include "state/StartupServices.h"

namespace state {

// The cache folder with its trailing separator.
std::string EmblemFolder(StartupServices& startup) {
  const std::string startFolder = startup.GetStartFolder();
  return startFolder.empty() ? std::string("_tmpEmblem\\") : startFolder + "\\_tmpEmblem\\";
}

}  // namespace state

void CClientState::StoreGuildEmblem(const uint8_t* data, size_t length, int32_t guildId, int32_t version) {
  const int32_t myGuild = Guild().guildId;
  if (myGuild != 0 && guildId == myGuild) {
    Emblems().SetEmblemVersion(guildId, version);
    ports_.Startup().SetEmblemVersion(guildId, version);
  }
  Emblems().SaveEmblem(state::EmblemFolder(ports_.Startup()), Login().worldName, data, length, guildId, version);
}

std::string CClientState::GuildEmblemFile(int32_t guildId, bool replayPlaying) {
  const std::string folder = state::EmblemFolder(ports_.Startup());
  auto present = [&folder](const std::string& name) { return platform::FileExists(folder + name); };
  return Emblems().EmblemFileName(Login().worldName, guildId, present, replayPlaying);
}
