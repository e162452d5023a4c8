// The emblem cache: each guild's newest emblem as a file of the cache folder,
// named by world, guild id and emblem version, so that it is not requested
// again in later runs.
#include <cstdio>
#include <string>

#include "platform/FileSystem.h"
#include "state/ClientState.h"
#include "state/StartupServices.h"

namespace state {

// The world name as a part of a file name: characters that would lead out of
// the folder or act as wildcards ('/', '\', '*', '?', 0 bytes) become '_'.
std::string EmblemWorldPart(std::string_view worldName) {
  std::string part(worldName);
  for (char& c : part)
    if (c == '/' || c == '\\' || c == '*' || c == '?' || c == '\0') c = '_';
  return part;
}

// The cache folder with its trailing separator.
std::string EmblemFolder(StartupServices& startup) {
  const std::string startFolder = startup.GetStartFolder();
  return startFolder.empty() ? std::string("_tmpEmblem\\") : startFolder + "\\_tmpEmblem\\";
}

namespace {

// Whether a file name is prefix + a version number + ".ebm" (the version being
// an optional '-' and decimal digits).
bool IsVersionFile(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size() + 5 || name.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = name.substr(prefix.size());
  const std::string_view ext = rest.substr(rest.size() - 4);
  if (ext.size() != 4 || ext[0] != '.' || (ext[1] | 0x20) != 'e' || (ext[2] | 0x20) != 'b' || (ext[3] | 0x20) != 'm')
    return false;
  std::string_view number = rest.substr(0, rest.size() - 4);
  if (!number.empty() && number[0] == '-') number.remove_prefix(1);
  if (number.empty()) return false;
  for (char c : number)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace
}  // namespace state

void CClientState::StoreGuildEmblem(const uint8_t* data, size_t length, int32_t guildId, int32_t version) {
  const int32_t myGuild = ports_.Startup().GetMyGuildId();
  if (myGuild != 0 && guildId == myGuild) ports_.Startup().SetEmblemVersion(guildId, version);

  const std::string folder = state::EmblemFolder(ports_.Startup());
  if (!platform::IsDirectory(folder) && !platform::MakeDirectory(folder)) return;

  const std::string world = state::EmblemWorldPart(Login().worldName);
  const std::string prefix = world + "_" + std::to_string(guildId) + "_";
  for (const platform::DirEntry& entry : platform::ListDirectory(folder, prefix + "*.ebm")) {
    if (entry.isDirectory || !state::IsVersionFile(entry.name, prefix)) continue;
    const std::string path = folder + entry.name;
    platform::MakeWritable(path);
    platform::RemoveFile(path);
  }
  const std::string path = folder + prefix + std::to_string(version) + ".ebm";
  platform::WriteFileAtomic(path, data, length);
}
