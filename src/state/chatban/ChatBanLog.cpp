/*
 * Converts ban records to and from the binary log's bytes and keeps a list of them in memory
 * beside that file. Load fills the list through Parse, Save writes the whole list through
 * Serialize and TextLines, and Add splices one new ban into the bytes already on disk. The list
 * and the file may differ: Remove changes only the list, so the file holds a lifted ban until Save
 * rewrites it from a list that is not empty.
 */
#include "state/chatban/ChatBanLog.h"

#include <cstdio>
#include <cstring>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FileSystem.h"

namespace state {

namespace {

// The smallest record: two empty lengths and five values.
constexpr size_t kSmallestRecord = 4 + 4 + 5 * 4;

// Cuts at the first NUL and then at 31 bytes, so a 40-byte name keeps its first 31. Reading,
// adding and writing share this cut, so a name in the list equals the one read back after a
// restart.
std::string Bounded(std::string_view name) {
  const size_t end = name.find('\0');
  if (end != std::string_view::npos) name = name.substr(0, end);
  return std::string(name.substr(0, ChatBanLog::kMaxName));
}

// Returns false in each case, so a caller can report and leave in one statement; a null error
// drops the text.
bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

bool ChatBanLog::Parse(std::span<const uint8_t> bytes, std::vector<ChatBanRecord>& out, std::string* error) {
  platform::ByteReader in(bytes.data(), bytes.size());
  int32_t count = 0;
  if (!in.I32(count)) return Fail(error, std::string(kFile) + " is shorter than its count");
  if (count < 0) return Fail(error, std::string(kFile) + " has a negative count");
  // The product is taken in 64 bits so that a huge count cannot wrap past the check. A record
  // takes at least 28 bytes, so a count of 3 needs 84 bytes still unread.
  if (uint64_t(count) * kSmallestRecord > in.Remaining())
    return Fail(error, std::string(kFile) + " claims more bans than it holds");
  for (int32_t i = 0; i < count; ++i) {
    ChatBanRecord r;
    for (std::string* name : {&r.target, &r.server}) {
      uint32_t length = 0;
      if (!in.U32(length) || length > in.Remaining())
        return Fail(error, std::string(kFile) + ": a name is longer than the file (ban " + std::to_string(i + 1) + ")");
      const std::span<const uint8_t> text = in.Bytes(length);
      *name = Bounded(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    }
    r.actorId = in.I32();
    r.charId = in.I32();
    r.minutes = in.I32();
    r.date = in.U32();
    r.time = in.U32();
    // The five numbers are checked together here, before the record is appended, so out never
    // receives a partly read ban.
    if (!in.Ok()) return Fail(error, std::string(kFile) + " ends inside ban " + std::to_string(i + 1));
    out.push_back(std::move(r));
  }
  return true;
}

std::vector<uint8_t> ChatBanLog::Serialize(const std::vector<ChatBanRecord>& records) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.I32(int32_t(records.size()));
  for (const ChatBanRecord& r : records) {
    for (const std::string& name : {r.target, r.server}) {
      const std::string text = Bounded(name);
      // The stored length includes the NUL: "abc" is written with length 4.
      w.U32(uint32_t(text.size() + 1));
      w.CText(text);
    }
    w.I32(r.actorId);
    w.I32(r.charId);
    w.I32(r.minutes);
    w.U32(r.date);
    w.U32(r.time);
  }
  return out;
}

std::string ChatBanLog::TextLines(const std::vector<ChatBanRecord>& records) {
  std::string out;
  for (const ChatBanRecord& r : records) {
    char tail[160];
    // Undoes PackDate and PackTime: a date of 2024 << 16 | 5 << 8 | 7 prints as year 2024, month
    // 5, day 7.
    std::snprintf(tail, sizeof tail, "%d분채금\t%d년 %d월 %d일\t%d시 %d분 %d초", int(r.minutes), int(r.date >> 16),
                  int(r.date >> 8 & 0xFF), int(r.date & 0xFF), int(r.time >> 16), int(r.time >> 8 & 0xFF),
                  int(r.time & 0xFF));
    out += Bounded(r.target) + " - " + Bounded(r.server) + " - " + std::to_string(r.actorId) + " - " +
           std::to_string(r.charId) + " - " + tail + "\r\n";
  }
  return out;
}

std::string ChatBanLog::GameFolder(std::string_view directory) {
  return std::string(directory.substr(0, directory.find("/data")));
}

// Without a set folder the current directory is asked for on each call, so the files follow a
// change of directory.
std::string ChatBanLog::Path(const char* name) const {
  return (folder_.empty() ? GameFolder(platform::CurrentDirectory()) : folder_) + "/" + name;
}

bool ChatBanLog::Load(std::string* error) {
  records_.clear();
  const std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(Path(kFile));
  if (!bytes) return true;
  return Parse(*bytes, records_, error);
}

bool ChatBanLog::Save() const {
  // Removing the last ban from the list and saving therefore leaves both files as they were.
  if (records_.empty()) return true;
  const std::vector<uint8_t> bytes = Serialize(records_);
  const std::string text = TextLines(records_);
  // The text copy is written only after the binary file succeeded, so false can also mean that the
  // binary file alone was replaced.
  return platform::WriteFileAtomic(Path(kFile), bytes.data(), bytes.size()) &&
         platform::WriteFileAtomic(Path(kTextFile), text.data(), text.size());
}

bool ChatBanLog::Add(ChatBanRecord record) {
  record.target = Bounded(record.target);
  record.server = Bounded(record.server);
  records_.push_back(record);
  // The file grows by the new ban: its count goes up by one and the bans it
  // holds stay as they are (lifted ones too).
  const std::string path = Path(kFile);
  // This is a complete file with a count of 1, and it is written as such when the old file is
  // absent or shorter than a count.
  std::vector<uint8_t> bytes = Serialize({record});
  if (const std::optional<std::vector<uint8_t>> old = platform::ReadWholeFile(path); old && old->size() >= 4) {
    int32_t count = 0;
    platform::ByteReader in(old->data(), old->size());
    in.I32(count);
    // The old bans go between the count and the new ban, which keeps the file in the order the
    // bans were given. The old count is left out and added to instead: 2 becomes 3 below.
    bytes.insert(bytes.begin() + 4, old->begin() + 4, old->end());
    const uint32_t grown = uint32_t(count) + 1;
    // The count is stored low byte first, so 258 becomes the bytes 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(grown >> (8 * i));
  }
  return platform::WriteFileAtomic(path, bytes.data(), bytes.size());
}

ChatBanLog::RemoveResult ChatBanLog::Remove(int32_t actorId, uint32_t liftedMinutes) {
  // Runs from the newest ban to the oldest; the test comes before the decrement, so the unsigned
  // index ends cleanly at zero, also for an empty list.
  for (size_t i = records_.size(); i-- > 0;) {
    if (records_[i].actorId != actorId) continue;
    // Only the actor's newest ban is weighed: lifting 10 minutes of a 30-minute ban ends here,
    // even if an older ban was shorter.
    if (liftedMinutes < uint32_t(records_[i].minutes)) return RemoveResult::ShorterThanBan;
    records_.erase(records_.begin() + long(i));  // the file keeps it
    return RemoveResult::Removed;
  }
  return RemoveResult::NoRecord;
}

int ChatBanLog::CountOfCharacter(std::string_view server, int32_t charId) const {
  int n = 0;
  for (const ChatBanRecord& r : records_) n += r.server == server && r.charId == charId ? 1 : 0;
  return n;
}

// Compares bytes exactly, case included, with names already cut to 31 bytes.
int ChatBanLog::CountOfName(std::string_view server, std::string_view name) const {
  int n = 0;
  for (const ChatBanRecord& r : records_) n += r.server == server && r.target == name ? 1 : 0;
  return n;
}

}  // namespace state
