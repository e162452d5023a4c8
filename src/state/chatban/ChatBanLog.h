#pragma once
// The log of the chat bans this player gave: a list kept beside the client
// state and the file "ProhibitionLog.gd" in the game folder, which survives
// restarts (with the readable copy "ProhibitionLog.txt"). The file holds a
// signed 32-bit count and per ban the target name and the name of the server
// the ban was logged on (each a
// 32-bit length and that many bytes, the terminating NUL included), then the
// target's actor id, character id, minutes, date and time as 32-bit values.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace state {

struct ChatBanRecord {
  int32_t actorId = 0;  // the id by which the world finds the actor
  int32_t charId = 0;   // the character id the actor carries
  int32_t minutes = 0;
  uint32_t date = 0;  // year << 16 | month << 8 | day
  uint32_t time = 0;  // hour << 16 | minute << 8 | second
  std::string target;
  std::string server;  // the server the ban was logged on
  bool operator==(const ChatBanRecord&) const = default;
};

class ChatBanLog {
 public:
  static constexpr const char* kFile = "ProhibitionLog.gd";
  static constexpr const char* kTextFile = "ProhibitionLog.txt";
  // A name holds at most 31 bytes (the record's field is 32 with its NUL).
  static constexpr size_t kMaxName = 31;
  enum class RemoveResult { NoRecord, ShorterThanBan, Removed };

  static uint32_t PackDate(int year, int month, int day) {
    return uint32_t(year) << 16 | uint32_t(month & 0xFF) << 8 | uint32_t(day & 0xFF);
  }
  static uint32_t PackTime(int hour, int minute, int second) {
    return uint32_t(hour) << 16 | uint32_t(minute & 0xFF) << 8 | uint32_t(second & 0xFF);
  }

  // Reads the file's bytes into records (appended to out). Every length and
  // the count are checked against what remains: a file that ends early or
  // claims more than it holds gives false with the reason, keeping the whole
  // records read before the fault.
  static bool Parse(std::span<const uint8_t> bytes, std::vector<ChatBanRecord>& out, std::string* error = nullptr);
  static std::vector<uint8_t> Serialize(const std::vector<ChatBanRecord>& records);
  // The readable copy: one line per ban, ending "\r\n".
  static std::string TextLines(const std::vector<ChatBanRecord>& records);

  // The game folder of a current directory: the part before its first
  // "/data", or the whole directory.
  static std::string GameFolder(std::string_view directory);

  // The file names (by default in the game folder of the current directory).
  explicit ChatBanLog(std::string folder = {}) : folder_(std::move(folder)) {}

  // Empties the list and reads the file; a missing file leaves it empty
  // (true); a malformed one keeps the whole records before the fault (false).
  bool Load(std::string* error = nullptr);
  // Writes both files from the list (nothing while it is empty).
  bool Save() const;
  // Appends a ban to the list and to the log file (the bans the file holds
  // stay, with the count one higher).
  bool Add(ChatBanRecord record);
  // Lifting a ban: the last record of the actor, removed from the list
  // unless the lifted minutes are fewer than the ban's. The file is left as
  // it is, so a restart reads the lifted ban back.
  RemoveResult Remove(int32_t actorId, uint32_t liftedMinutes);
  // Bans logged on this server for a character id, or for a character name.
  int CountOfCharacter(std::string_view server, int32_t charId) const;
  int CountOfName(std::string_view server, std::string_view name) const;

  const std::vector<ChatBanRecord>& Records() const { return records_; }

 private:
  std::string Path(const char* name) const;

  std::string folder_;
  std::vector<ChatBanRecord> records_;
};

}  // namespace state
