/*
 * Reads tip files into lists of lines and serves them from memory. The getters load on first use
 * through LoadFile, which picks the file name and source by service type and hands the bytes to
 * ParseTips. Guild tips and tips of the day share tips_ and loaded_, so an object holds whichever
 * kind was loaded last.
 */
#include "script/TipList.h"

#include "script/DataFiles.h"
#include "script/ScriptHost.h"

namespace {

// Text mode on the disk drops the CR of each CR LF pair.
std::string DropCarriageReturns(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text.push_back(bytes[i]);
  return text;
}

}  // namespace

std::vector<Tip> CTipList::ParseTips(std::string_view bytes) {
  std::vector<Tip> tips;
  Tip current;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      // A line is kept even when empty: "a\nb#\nc#" gives {"a", "b"} and {"", "c"}, as the LF
      // after the first "#" ends an empty line. Text after the last "#" is dropped.
      current.emplace_back(bytes.substr(start, i - start));
      start = i + 1;
    } else if (bytes[i] == '#') {
      current.emplace_back(bytes.substr(start, i - start));
      tips.push_back(std::move(current));
      // A moved-from vector has no guaranteed content; clearing makes the next tip start empty.
      current.clear();
      start = i + 1;
    }
  }
  return tips;
}

bool CTipList::LoadFile(bool guild) {
  CFileMgr* files = files_;
  // Set before reading, so the getters do not try a failed file again. A direct load call does
  // read again, and on failure the previous tips stay.
  loaded_ = true;
  int service = language_.ServiceType();
  std::string name;
  bool fromDisk;
  if (guild) {
    fromDisk = service == 0;
    name = fromDisk ? "GuildTip.txt" : language_.LocalizedPath("GuildTip.txt");
  } else if (service == 0) {
    fromDisk = true;
    name = "tipOfTheday.txt";
  } else if (service == 19) {
    fromDisk = true;
    name = language_.UsesUaeFolder() ? "tipoftheday.txt" : "tipOfTheday_Eng.txt";
  } else {
    fromDisk = false;
    name = language_.LocalizedPath("tipofday.txt");
  }
  std::vector<char> bytes;
  if (fromDisk) {
    if (!script::ReadDataFile(files, name, false, true, bytes)) return false;
    tips_ = ParseTips(DropCarriageReturns(std::string_view(bytes.data(), bytes.size())));
  } else {
    if (!script::DataFileExists(files, name, true, false) || !script::ReadDataFile(files, name, true, false, bytes))
      return false;
    tips_ = ParseTips(std::string_view(bytes.data(), bytes.size()));
  }
  return true;
}

bool CTipList::LoadGuildTips() { return LoadFile(true); }
bool CTipList::LoadTipOfTheDay() { return LoadFile(false); }

void CTipList::GetGuildTips(std::vector<Tip>& destination) {
  if (!loaded_) LoadGuildTips();
  destination = tips_;
}

Tip CTipList::GetTipOfTheDay(int index) {
  if (!loaded_) LoadTipOfTheDay();
  if (tips_.empty()) return {};
  if (index < 0 || static_cast<size_t>(index) >= tips_.size()) index = 0;
  return tips_[index];
}

int CTipList::GetTipOfTheDayCount() {
  if (!loaded_) LoadTipOfTheDay();
  return static_cast<int>(tips_.size());
}
