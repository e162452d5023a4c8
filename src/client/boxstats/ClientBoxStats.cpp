/*
 * Supplies the box-opening reports with item names, today's date and file access. A report is
 * written whole in a single call, which makes its folders first.
 */
#include "client/boxstats/ClientBoxStats.h"

#include <ctime>

#include "client/map/ClientMap.h"
#include "platform/FileSystem.h"
#include "platform/WallClock.h"
#include "script/ItemInstance.h"
#include "shell/Helpers.h"
#include "state/ClientState.h"

std::string ClientBoxStats::ItemName(int32_t itemId) {
  ITEM_INSTANCE item;
  item.SetItemId(itemId);
  std::string name;
  item.CopyDescName(a_.state.m_itemTables, name);
  return name;
}

LocalDate ClientBoxStats::Today() {
  // The C calendar counts years from 1900 and months from 0, so a tm_year of 124 and a tm_mon of 2
  // become 2024 and 3. A failed conversion gives 1 January 1970.
  const std::time_t now = platform::GetTime32();
  std::tm local{};
  if (!localtime_r(&now, &local)) return {1970, 1, 1};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool ClientBoxStats::ReportExists(const std::string& name) { return platform::FileExists(name); }

bool ClientBoxStats::MakeReportFolder(const std::string& name) {
  return platform::IsDirectory(name) || platform::MakeDirectory(name);
}

void ClientBoxStats::WriteReport(const std::string& name, const std::string& text) {
  // For "a\b.txt" the folder part is "a\", with its backslash; a bare name has no folder to make.
  const size_t split = name.find_last_of('\\');
  if (split != std::string::npos) MakeDirectories(name.substr(0, split + 1));
  platform::FileHandle file;
  // An existing report of that name is replaced, not added to.
  if (!file.Open(name, platform::FileHandle::Mode::CreateTruncate)) return;
  file.Write(text.data(), text.size());
}

void RegisterBoxStats(ClientMapHandlers& map) { map.Add<ClientBoxStats, BoxStatsPort>(); }
