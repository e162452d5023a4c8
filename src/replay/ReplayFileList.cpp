/*
 * Lists the replay files of a folder and settles which path a replay is opened under. Recording
 * scans the folder again, then uses the given name or the lowest free generated one; playing uses
 * the selected entry. Either way the chosen path is handed to the replay manager set by SetReplay,
 * without which nothing opens.
 */
#include "replay/ReplayFileList.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/FileSystem.h"
#include "replay/ReplayMgr.h"

namespace replay {

namespace {
constexpr std::string_view kGeneratedStem = "TirnavelReplay_";
// 15 characters of stem, 4 digits and 4 of extension.
constexpr size_t kGeneratedLength = 23;
}  // namespace

bool IsReplayFileName(std::string_view name) {
  return name.size() >= kReplayExtension.size() && name.substr(name.size() - kReplayExtension.size()) == kReplayExtension;
}

bool IsAcceptableGivenName(std::string_view name) {
  if (name.empty() || name.size() > kGivenNameMax) return false;
  if (name.find("..") != std::string_view::npos) return false;
  // Taken as unsigned, so bytes from 0x80 up, as in UTF-8 text, do not turn negative and fall
  // under the 0x20 limit.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

// Gives 12 for "TirnavelReplay_0012.trf" and 0 for a name of another length or stem. Digits are
// read up to the first other character.
int32_t GeneratedNumber(std::string_view fileName) {
  if (fileName.size() != kGeneratedLength || fileName.substr(0, kGeneratedStem.size()) != kGeneratedStem) return 0;
  int32_t number = 0;
  for (char c : fileName.substr(kGeneratedStem.size(), 4)) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return number;
}

int32_t NextFreeNumber(const std::vector<ReplayFileEntry>& entries) {
  std::set<int32_t> taken;
  for (const ReplayFileEntry& e : entries) taken.insert(e.number);
  // Starts at 1, so the 0 of files with other names takes no number: with 0, 1, 2 and 4 taken the
  // result is 3.
  int32_t n = 1;
  while (taken.count(n)) ++n;
  return n;
}

std::string GeneratedName(int32_t number) {
  char name[48];
  std::snprintf(name, sizeof name, "TirnavelReplay_%04d.trf", number);
  return name;
}

bool ReplayFileList::SetReplay(ReplayMgr* replay) {
  if (!replay) return false;
  replay_ = replay;
  return true;
}

bool ReplayFileList::Refresh() {
  Clear();
  for (const platform::DirEntry& e : platform::ListDirectory(folder_, "*.trf")) {
    if (e.isDirectory || !IsReplayFileName(e.name)) continue;
    entries_.push_back({GeneratedNumber(e.name), e.name});
  }
  return true;
}

void ReplayFileList::Clear() {
  entries_.clear();
  selected_ = -1;
}

bool ReplayFileList::Select(int n) {
  if (n < 0) return false;
  // A number past the end picks the last entry: 9 among 3 entries selects 2.
  selected_ = entries_.empty() ? -1 : std::min<int>(n, int(entries_.size()) - 1);
  return true;
}

const ReplayFileEntry* ReplayFileList::Entry(int n) const {
  return n >= 0 && n < int(entries_.size()) ? &entries_[size_t(n)] : nullptr;
}

bool ReplayFileList::SetGivenName(std::string_view name) {
  if (!useGivenName) return false;
  givenName_.clear();
  // The refusal is remembered so that a later recording fails, where an empty name alone would
  // fall through to a generated one.
  givenRefused_ = !IsAcceptableGivenName(name);
  if (givenRefused_) return false;
  givenName_ = name;
  return true;
}

bool ReplayFileList::HasName(std::string_view name) const {
  const std::string wanted = std::string(name) + std::string(kReplayExtension);
  for (const ReplayFileEntry& e : entries_)
    if (e.name == wanted) return true;
  return false;
}

int ReplayFileList::MakeRecordFileName() {
  // The free number and the check for an existing name both rest on the current folder. The scan
  // also drops the selection.
  Refresh();
  if (useGivenName && givenRefused_) {
    path_.clear();
    return 0;
  }
  if (useGivenName && !givenName_.empty()) {
    if (refuseExistingName && HasName(givenName_)) {
      path_.clear();
      return -2;
    }
    path_ = folder_ + "/" + givenName_ + std::string(kReplayExtension);
    return 1;
  }
  path_ = folder_ + "/" + GeneratedName(NextFreeNumber(entries_));
  return 1;
}

int ReplayFileList::OpenReplayFile(int mode) {
  if (!replay_) return 0;
  if (mode != 32) {
    const int made = MakeRecordFileName();
    // A refused name (0) and an existing one (-2) go back to the caller as they are, before the
    // folder is made.
    if (made != 1) return made;
    if (!platform::IsDirectory(folder_)) platform::MakeDirectory(folder_);
    // A generated name is never an existing file; a given one replaces its
    // file only while existing names are not refused.
    const bool createNew = givenName_.empty() || !useGivenName || refuseExistingName;
    return replay_->OpenForWriting(path_, createNew) ? 1 : 0;
  }
  // The selection must have been made since the last Refresh, which resets it to -1 and so to no
  // entry.
  const ReplayFileEntry* entry = Entry(selected_);
  if (!entry) return 0;
  path_ = folder_ + "/" + entry->name;
  return replay_->OpenForReading(path_) ? 1 : 0;
}

}  // namespace replay
