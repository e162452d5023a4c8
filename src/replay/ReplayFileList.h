#pragma once
// The replay files of the "Replay" folder: the list the player picks from, the
// name of the next recording, and the opening of the chosen file through the
// replay object.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

class ReplayMgr;

inline constexpr std::string_view kReplayFolder = "Replay";
inline constexpr std::string_view kReplayExtension = ".trf";
// The longest name a player may give a recording, in bytes.
inline constexpr size_t kGivenNameMax = 200;

struct ReplayFileEntry {
  int32_t number = 0;  // the four digits of a generated name, 0 for other names
  std::string name;    // the file name with its extension
};

// Whether a name ends in ".trf" (byte for byte).
bool IsReplayFileName(std::string_view name);
// A name a player may give: not empty, at most kGivenNameMax bytes, without
// path separators, "..", a drive colon or control bytes.
bool IsAcceptableGivenName(std::string_view name);
// The number of a generated name "TirnavelReplay_%04d.trf", 0 for others.
int32_t GeneratedNumber(std::string_view fileName);
// The lowest number from 1 up that no entry carries.
int32_t NextFreeNumber(const std::vector<ReplayFileEntry>& entries);
std::string GeneratedName(int32_t number);

class ReplayFileList {
 public:
  // The folder of the files (relative to the game folder).
  explicit ReplayFileList(std::string folder = std::string(kReplayFolder)) : folder_(std::move(folder)) {}

  bool SetReplay(ReplayMgr* replay);
  // Reads the folder again; nothing is selected afterwards.
  bool Refresh();
  void Clear();
  bool Select(int n);
  int Selected() const { return selected_; }
  const std::vector<ReplayFileEntry>& Entries() const { return entries_; }
  const ReplayFileEntry* Entry(int n) const;
  // Takes the name for the next recording (only while given names are used);
  // false for a name that is refused.
  bool SetGivenName(std::string_view name);
  bool HasName(std::string_view name) const;
  // The next recording's path: 1, 0 for a refused given name, -2 for a given
  // name that exists while existing names are refused. Without a given name
  // the next generated name is taken.
  int MakeRecordFileName();
  // 31 records (1, 0 or -2), 32 plays the selected entry (1 or 0).
  int OpenReplayFile(int mode);
  // The path of the last open (or of the next recording).
  const std::string& Path() const { return path_; }

  bool useGivenName = true;
  bool refuseExistingName = true;

 private:
  std::string folder_;
  int selected_ = -1;
  std::vector<ReplayFileEntry> entries_;
  ReplayMgr* replay_ = nullptr;
  std::string givenName_;
  bool givenRefused_ = false;  // the last name given was refused
  std::string path_;
};

}  // namespace replay
