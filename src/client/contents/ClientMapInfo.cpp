// The map display names as the client state asks the shell for them: the
// map information table of the content tables.
#include "client/contents/ClientContents.h"
#include "client/ports/ShellFacts.h"
#include "contents/mapinfo/MapInfoMgr.h"

void ShellFacts::SetMapName(std::string_view mapFile, std::string_view displayName, uint8_t flag) {
  if (CMapInfoMgr* info = mapInfo_ ? mapInfo_->MapInfo() : nullptr)
    info->SetDisplayName(std::string(mapFile), std::string(displayName), flag != 0);
}

std::string ShellFacts::GetMapDisplayName(std::string_view mapFile) {
  CMapInfoMgr* info = mapInfo_ ? mapInfo_->MapInfo() : nullptr;
  return info ? info->GetDisplayName(std::string(mapFile)) : std::string();
}
