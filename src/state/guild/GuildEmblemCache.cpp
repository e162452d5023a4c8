/*
 * Turns a guild's emblem version into a cache file name, queues a download when that file is
 * missing, and stores the emblems that arrive. EmblemFileName puts guild and version pairs into
 * pending_, and Process hands them to the request callback and remembers them in recent_ for a
 * minute. ReceivePiece joins an emblem sent in pieces, while SaveEmblem writes one and removes the
 * guild's other versions. The sets present_ and missing_ hold what is known about the folder, so
 * code that writes or deletes a file must update them too.
 */
#include "state/guild/GuildEmblemCache.h"

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/FileSystem.h"

namespace state {

// Cleaning a cleaned name changes nothing, which lets IsWellFormedEmblemName use this as a test.
// An empty world becomes "_", so the part before the guild id is never empty.
std::string EmblemWorldPart(std::string_view worldName) {
  std::string part(worldName);
  for (char& c : part)
    if (c == '/' || c == '\\' || c == '*' || c == '?' || c == '[' || c == ']' || c == ':' || c == '\0') c = '_';
  return part.empty() ? std::string("_") : part;
}

namespace {

// Ten digits are enough for the largest unsigned 32-bit number, 4294967295.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.size() <= 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

bool HasEbmEnding(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view ext = name.substr(name.size() - 4);
  // Setting bit 0x20 folds ASCII capitals to small letters, so ".EBM" passes as well.
  return ext[0] == '.' && (ext[1] | 0x20) == 'e' && (ext[2] | 0x20) == 'b' && (ext[3] | 0x20) == 'm';
}

// Whether a file name is prefix + a version number + ".ebm".
bool IsVersionFile(std::string_view name, std::string_view prefix) {
  // The 5 is the four characters of the ending plus at least one digit.
  if (name.size() < prefix.size() + 5 || name.substr(0, prefix.size()) != prefix || !HasEbmEnding(name)) return false;
  return AllDigits(name.substr(prefix.size(), name.size() - prefix.size() - 4));
}

std::string_view BaseName(std::string_view path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

bool IsWellFormedEmblemName(std::string_view name) {
  if (!HasEbmEnding(name)) return false;
  std::string_view stem = name.substr(0, name.size() - 4);
  // The name is taken apart from its right end because the world part may itself contain "_":
  // "my_world_12_2147483650.ebm" gives version 2147483650, guild 12 and world "my_world".
  const size_t second = stem.rfind('_');
  if (second == std::string_view::npos || !AllDigits(stem.substr(second + 1))) return false;
  stem = stem.substr(0, second);
  const size_t first = stem.rfind('_');
  if (first == std::string_view::npos || first == 0 || !AllDigits(stem.substr(first + 1))) return false;
  const std::string_view world = stem.substr(0, first);
  // "." and ".." contain no replaced character, so the comparison alone would let them through.
  return world != "." && world != ".." && EmblemWorldPart(world) == world;
}

int32_t GuildEmblemCache::GetEmblemVersion(int32_t guildId) const {
  auto it = versions_.find(guildId);
  return it != versions_.end() ? it->second : 0;
}

void GuildEmblemCache::SetEmblemVersion(int32_t guildId, int32_t version) { versions_[guildId] = version; }

std::string GuildEmblemCache::FileName(std::string_view world, int32_t guildId, int32_t version) {
  // The sum is done unsigned, where wrapping is defined: version 3 is stored as 2147483650 and
  // version -1 as 2147483646.
  const uint32_t stored = static_cast<uint32_t>(version) + 2147483647u;
  return EmblemWorldPart(world) + "_" + std::to_string(static_cast<uint32_t>(guildId)) + "_" +
         std::to_string(stored) + ".ebm";
}

std::string GuildEmblemCache::EmblemFileName(std::string_view world, int32_t guildId,
                                             const std::function<bool(const std::string&)>& present,
                                             bool replayPlaying) {
  const int32_t version = GetEmblemVersion(guildId);
  if (version <= 0) return {};
  std::string name = FileName(world, guildId, version);
  if (present_.count(name) != 0) return name;
  // Pushing again on each call is cheap: Push skips a pair that already waits, and Process drops
  // one asked for within the minute.
  if (missing_.count(name) != 0) {
    if (!replayPlaying) Push(guildId, version);
    return name;
  }
  if (present && present(name)) {
    present_.insert(name);
  } else if (!replayPlaying) {
    // Reached also when no callback is given. During a replay the name is not noted as missing, so
    // the next call asks again.
    missing_.insert(name);
    Push(guildId, version);
  }
  return name;
}

void GuildEmblemCache::Push(int32_t guildId, int32_t version) {
  const Pair pair{guildId, version};
  if (std::find(pending_.begin(), pending_.end(), pair) == pending_.end()) pending_.push_back(pair);
}

void GuildEmblemCache::Process(uint32_t nowMs, const std::function<void(int32_t, int32_t)>& request) {
  // A request's minute over: the files known missing are looked for again.
  while (!recent_.empty() && nowMs - recent_.front().at >= kRepeatMs) {
    recent_.pop_front();
    missing_.clear();
  }
  while (!pending_.empty()) {
    const Pair pair = pending_.front();
    pending_.pop_front();
    const bool asked = std::any_of(recent_.begin(), recent_.end(), [&](const Sent& s) { return s.pair == pair; });
    // A dropped repeat does not use up this frame's turn; the loop goes on to the next pair.
    if (asked) continue;
    // A pair with guild id 0 is discarded without a request, yet it ends this call like a sent
    // one.
    if (pair.guildId != 0) {
      if (request) request(pair.guildId, pair.version);
      recent_.push_back({pair, nowMs});
    }
    return;
  }
}

bool GuildEmblemCache::SaveEmblem(const std::string& folder, std::string_view world, const uint8_t* data,
                                  size_t size, int32_t guildId, int32_t version, EmblemBytes bytes) {
  const std::string name = FileName(world, guildId, version);
  // The emblem this cache stored last under that name, received again (every
  // map entry sends the emblems of the guilds in sight): its file is read and
  // compared, without compressing it again nor looking through the folder.
  const std::string path = folder + name;
  if (const auto kept = kept_.find(path);
      data && kept != kept_.end() && std::equal(data, data + size, kept->second.raw.begin(), kept->second.raw.end())) {
    if (const std::optional<std::vector<uint8_t>> stored = platform::ReadWholeFile(path);
        stored && *stored == kept->second.packed) {
      missing_.erase(name);
      present_.insert(name);
      return true;
    }
    // The file was changed or removed since it was stored, so the remembered copy is useless and
    // the emblem takes the full path below.
    kept_.erase(kept);
  }
  if (!data) {
    MarkBadEmblem(name);
    return false;
  }
  std::vector<uint8_t> packed;
  if (bytes == EmblemBytes::kPicture) {
    packed.resize(kMaxStored);
    // compress reads this as the room available and writes back the length used. A result above
    // kMaxStored makes it fail, which marks the name bad.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress(packed.data(), &packedSize, data, static_cast<uLong>(size)) != Z_OK) {
      MarkBadEmblem(name);
      return false;
    }
    packed.resize(packedSize);
  } else {
    packed.assign(data, data + size);
  }
  // A folder that cannot be made is no fault of the emblem, so the name is not marked bad.
  if (!platform::IsDirectory(folder) && !platform::MakeDirectory(folder)) return false;
  // The same emblem again (a map change or a new look at the guild sends it
  // anew) is kept as it is stored: the other versions go, nothing is written.
  const std::optional<std::vector<uint8_t>> stored = platform::ReadWholeFile(folder + name);
  const bool same = stored && *stored == packed;
  const std::string prefix = EmblemWorldPart(world) + "_" + std::to_string(static_cast<uint32_t>(guildId)) + "_";
  for (const platform::DirEntry& entry : platform::ListDirectory(folder, prefix + "*.ebm")) {
    // The wildcard alone matches too much: for world "W" and guild 1, "W_1_*.ebm" also finds
    // "W_1_2_2147483650.ebm", which belongs to world "W_1" and guild 2. IsVersionFile rejects it
    // because "2_2147483650" is not all digits. The file of the same name is spared only when its
    // bytes are already right.
    if (entry.isDirectory || !IsVersionFile(entry.name, prefix) || (same && SameNameIgnoringCase(entry.name, name))) continue;
    platform::MakeWritable(folder + entry.name);
    platform::RemoveFile(folder + entry.name);
    // Forgetting the name makes EmblemFileName ask about the file again instead of reporting a
    // deleted one as present.
    present_.erase(entry.name);
  }
  if (!same && !platform::WriteFileAtomic(path, packed.data(), packed.size())) return false;
  missing_.erase(name);
  present_.insert(name);
  // Emptying the whole map keeps memory bounded. Its only cost is that a repeated emblem goes
  // through the full path once more.
  if (kept_.size() >= kKeptEmblems) kept_.clear();
  // packed is moved away here, so this must stay after the write.
  kept_[path] = {std::vector<uint8_t>(data, data + size), std::move(packed)};
  return true;
}

void GuildEmblemCache::MarkBadEmblem(std::string_view path) { bad_.emplace(BaseName(path)); }

bool GuildEmblemCache::IsBadEmblem(std::string_view path) const { return bad_.count(BaseName(path)) != 0; }

bool GuildEmblemCache::ReceivePiece(int kind, int32_t guildId, int32_t version, const uint8_t* data, size_t size) {
  // A new start discards whatever an unfinished emblem had gathered.
  if (kind == 0) {
    recvGuild_ = guildId, recvVersion_ = version;
    recvData_.clear();
    receiving_ = true;
    return false;
  }
  if (!receiving_ || guildId != recvGuild_ || version != recvVersion_) return false;
  if (kind == 1 && data) {
    // An emblem larger than any stored one is dropped whole.
    if (size > kMaxStored - recvData_.size()) return receiving_ = false;
    recvData_.insert(recvData_.end(), data, data + size);
  }
  if (kind != 2) return false;
  // The bytes stay in recvData_ for Received until another emblem starts.
  receiving_ = false;
  return true;
}

}  // namespace state
