#pragma once
// The guild emblems: each guild's known emblem version, the cache folder's
// files (one per world, guild and version, each a compressed picture), the names found
// unusable, the emblem being received in pieces, and the download queue that
// asks for a missing emblem at most once a minute per version.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace state {

// The world name as a part of a file name: characters that would lead out of
// the folder or act as wildcards become '_'.
std::string EmblemWorldPart(std::string_view worldName);

// Whether a name is a cache file name as the cache writes it: a world part
// free of separators and wildcards, "_", a guild id, "_", a version number,
// ".ebm" (emblem files of a replay are written only under such names).
bool IsWellFormedEmblemName(std::string_view name);
// The cache folder with its trailing separator (in the user's folder when one is set).
std::string EmblemFolder();

// The bytes of an emblem to store: the file's own (the map server sends an
// emblem compressed already), or the picture itself, compressed before it is
// written (an emblem put together from its pieces).
enum class EmblemBytes { kAsReceived, kPicture };

class GuildEmblemCache {
 public:
  static constexpr size_t kMaxStored = 61440;  // compressed bytes a file may hold
  static constexpr uint32_t kRepeatMs = 60000;  // a version is asked for once per minute

  int32_t GetEmblemVersion(int32_t guildId) const;
  void SetEmblemVersion(int32_t guildId, int32_t version);

  // The cache file name of a guild's version: world part, "_", guild id, "_",
  // version + 2147483647, ".ebm" (the numbers as unsigned 32-bit decimals).
  static std::string FileName(std::string_view world, int32_t guildId, int32_t version);
  // The file name of a guild's newest emblem ("" while its version is not
  // above 0). When `present` says the file is missing and no replay plays, a
  // download of the version is queued. The answers are kept, so that a name
  // shown on every frame asks `present` once: a file found (or stored by
  // this cache) is known present until the cache removes it, a missing one
  // that queued a download is known missing until the cache stores it or a
  // request's minute runs out.
  std::string EmblemFileName(std::string_view world, int32_t guildId, const std::function<bool(const std::string&)>& present,
                             bool replayPlaying);
  // Queues a download unless the same pair waits already.
  void Push(int32_t guildId, int32_t version);
  // One frame of the queue: forgets requests a minute old, then sends at most
  // one (a pair asked for within the minute is dropped).
  void Process(uint32_t nowMs, const std::function<void(int32_t, int32_t)>& request);
  size_t PendingCount() const { return pending_.size(); }

  // Stores an emblem in `folder` (ending with a separator): its bytes as
  // they are, or a picture compressed (one that does not fit is marked bad
  // and not written); the guild's older files of the world deleted first
  // (by exact name prefix). No data marks the name bad. False when nothing
  // was written.
  bool SaveEmblem(const std::string& folder, std::string_view world, const uint8_t* data, size_t size,
                  int32_t guildId, int32_t version, EmblemBytes bytes);

  // Emblem names by their part after the last backslash or slash.
  void MarkBadEmblem(std::string_view path);
  bool IsBadEmblem(std::string_view path) const;

  // An emblem received in pieces: kind 0 starts it, 1 adds bytes, 2 ends it
  // (true: `Received` holds it whole). Pieces of another guild or version,
  // or past the size a stored emblem may have, are ignored (the latter drop
  // the emblem).
  bool ReceivePiece(int kind, int32_t guildId, int32_t version, const uint8_t* data, size_t size);
  const std::vector<uint8_t>& Received() const { return recvData_; }

 private:
  struct Pair {
    int32_t guildId, version;
    bool operator==(const Pair&) const = default;
  };
  struct Sent {
    Pair pair;
    uint32_t at;
  };
  std::map<int32_t, int32_t> versions_;
  std::set<std::string, std::less<>> bad_;
  std::deque<Pair> pending_;
  std::deque<Sent> recent_;
  int32_t recvGuild_ = 0, recvVersion_ = 0;
  bool receiving_ = false;
  std::vector<uint8_t> recvData_;
  // The emblems stored (or found stored) by this cache, by file path: the
  // bytes handed in and the file's bytes.
  struct Kept {
    std::vector<uint8_t> raw, packed;
  };
  static constexpr size_t kKeptEmblems = 64;
  std::map<std::string, Kept, std::less<>> kept_;
  // File names whose presence is known without asking (see EmblemFileName).
  std::set<std::string, std::less<>> present_, missing_;
};

}  // namespace state
