/*
 * Decodes a BSON document into a map of clip rows and answers lookups by key or by id. The same
 * bytes are read twice: the JSON decoder supplies the values, and a small walker collects the
 * table's member names, because the decoded object cannot show a repeated name. ReadRows checks
 * the members into raw rows; LoadFromBytes then converts the text to the client's code page and
 * numbers the rows. The kept table is cleared only after those checks pass, so a refused document
 * leaves the earlier rows in place.
 */
#include "effect/str/KeyedStrTable.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <set>
#include <string_view>
#include <vector>

#include "platform/ByteReader.h"
#include "platform/text/CodePage.h"
#include "resource/FileMgr.h"
#include "script/JsonCppLoader.h"

namespace {

using nlohmann::json;

// A raw row, as read before the table takes it.
struct RawRow {
  // Text is still UTF-8 and numbers are still wide here; the conversion and the clamping happen
  // when the row is accepted.
  std::string filePath, soundPath;
  double posX = 0, posY = 0;
  bool infinite = false, floor = false, soundLoop = false;
  int64_t quakeDelay = 0, startDelay = 0;
};

// Saturates instead of wrapping: 3000000000 becomes 2147483647, not a negative delay.
int32_t ClampInt(int64_t v) {
  if (v < INT32_MIN) return INT32_MIN;
  if (v > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Skips the value of a BSON element of the type; false for a type the
// decoder does not take.
bool SkipBsonValue(platform::ByteReader& r, uint8_t type) {
  uint32_t n = 0;
  switch (type) {
    case 0x01: case 0x09: case 0x11: case 0x12: return r.Skip(8);
    case 0x02: case 0x0D: case 0x0E: return r.U32(n) && r.Skip(n);
    // The length of a nested document or array counts its own four bytes and the closing zero, so
    // 5 is the smallest valid value and n - 4 bytes remain. Without the test, a smaller n would
    // wrap the unsigned subtraction.
    case 0x03: case 0x04: return r.U32(n) && n >= 5 && r.Skip(n - 4);
    // The length of a binary value leaves out the subtype byte, hence the extra skip of one.
    case 0x05: return r.U32(n) && r.Skip(1) && r.Skip(n);
    case 0x06: case 0x0A: case 0x7F: case 0xFF: return true;
    case 0x07: return r.Skip(12);
    case 0x08: return r.Skip(1);
    case 0x10: return r.Skip(4);
    case 0x13: return r.Skip(16);
    default: return false;
  }
}

// The member names of the table document in the file's order, repeats kept
// (the decoded document holds a repeated name once). The table is the last
// document of that name, as the decoder takes it; empty when the bytes do not
// walk.
std::vector<std::string> TableKeysInFileOrder(const uint8_t* data, size_t size) {
  platform::ByteReader r(data, size);
  std::vector<std::string> keys;
  // Steps over the length of the outer document; the elements follow directly.
  if (!r.Skip(4)) return keys;
  while (r.Ok()) {
    const uint8_t type = r.U8();
    if (type == 0 || !r.Ok()) break;
    const std::string_view name = r.CText(r.Remaining());
    if (type != 0x03 || name != "EZ2STREffect") {
      if (!SkipBsonValue(r, type)) break;
      continue;
    }
    // A later table of the same name replaces the names gathered from an earlier one.
    keys.clear();
    const size_t start = r.Position();
    uint32_t length = 0;
    // Checked before the nested reader is made, so that reader cannot reach past the buffer.
    if (!r.U32(length) || length < 5 || length - 4 > r.Remaining()) break;
    // Confined to the table's own bytes and started after its length, so the walk ends with the
    // table.
    platform::ByteReader table(data + start, length, 4);
    while (table.Ok()) {
      const uint8_t member = table.U8();
      if (member == 0 || !table.Ok()) break;
      keys.emplace_back(table.CText(table.Remaining()));
      if (!SkipBsonValue(table, member)) break;
    }
    // Four bytes of the length were already read from the outer reader, so only the rest is
    // skipped.
    if (!r.Skip(length - 4)) break;
  }
  return keys;
}

// The rows of the decoded document; false with the loader's error set. keys
// are the table's member names in the file's order: a name given twice
// refuses the table.
bool ReadRows(JsonCppLoader& loader, const std::vector<std::string>& keys, std::map<std::string, RawRow>& rows) {
  if (!loader.IsLoaded()) {
    loader.SetError("초기화가 되어야 합니다.");
    return false;
  }
  const json& root = loader.Value();
  const json* table = nullptr;
  if (root.is_object()) {
    auto found = root.find("EZ2STREffect");
    if (found != root.end()) table = &*found;
  }
  if (!table) {
    loader.SetError("키에 해당하는 데이터가 없습니다. (key : %s)", "EZ2STREffect");
    return false;
  }
  if (!table->is_object()) {
    // A table that is not a document lists no rows: refused like a missing one.
    loader.SetError("키에 해당하는 데이터가 없습니다. (key : %s)", "EZ2STREffect");
    return false;
  }
  // The views point into keys, which outlives the set, so no name is copied.
  std::set<std::string_view> seen;
  for (const std::string& key : keys) {
    if (!seen.insert(key).second) {
      loader.SetError("중복키가 입력되었습니다. (key : %s)", key.c_str());
      return false;
    }
  }
  // A missing or mistyped member marks the table as refused, but the loop goes on through the
  // remaining rows; the caller discards them all when the result is false.
  bool ok = true;
  for (auto it = table->begin(); it != table->end(); ++it) {
    const json& row = it.value();
    RawRow raw;
    auto member = [&](const char* name) -> const json* {
      if (!row.is_object()) return nullptr;
      auto found = row.find(name);
      return found == row.end() ? nullptr : &*found;
    };
    auto missing = [&](const char* name) {
      loader.SetError("key 에 해당하는 데이터를 찾지 못했습니다. (keyName : %s)", name);
      ok = false;
    };
    auto text = [&](const char* name, std::string& out) {
      const json* v = member(name);
      if (v && v->is_string()) out = v->get_ref<const std::string&>();
      else missing(name);
    };
    auto real = [&](const char* name, double& out) {
      const json* v = member(name);
      // Only a floating value passes: a position stored as the integer 5 counts as missing.
      if (v && v->is_number_float()) out = v->get<double>();
      else missing(name);
    };
    auto flag = [&](const char* name, bool& out) {
      const json* v = member(name);
      if (v && v->is_boolean()) out = v->get<bool>();
      else missing(name);
    };
    auto whole = [&](const char* name, int64_t& out) {
      const json* v = member(name);
      // The library's integer test is also true for unsigned values, so those are sent to the next
      // branch, where values above INT64_MAX are capped before the cast.
      if (v && v->is_number_integer() && !v->is_number_unsigned()) out = v->get<int64_t>();
      else if (v && v->is_number_unsigned()) out = static_cast<int64_t>(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX));
      else missing(name);
    };
    text("FilePath", raw.filePath);
    real("PosX", raw.posX);
    real("PosY", raw.posY);
    flag("IsInfinite", raw.infinite);
    flag("IsFloor", raw.floor);
    text("SoundPath", raw.soundPath);
    flag("IsSoundLoop", raw.soundLoop);
    whole("QuakeDelay", raw.quakeDelay);
    whole("StartDelayTime", raw.startDelay);
    rows.emplace(it.key(), raw);
  }
  return ok;
}

}  // namespace

// Used both when a row is stored and when it is looked up, which is what makes the two sides
// match; the system locale plays no part.
std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool CEZ2STREffectMgr::Load(CFileMgr& files, int codePage) {
  uint32_t size = 0;
  uint8_t* data = files.LoadFile(kFileName, &size, false);
  if (!data) return false;
  const bool ok = LoadFromBytes(data, size, codePage);
  // The buffer can go as soon as parsing returns, since the rows own their strings.
  CFileMgr::FreeBuffer(data);
  return ok;
}

bool CEZ2STREffectMgr::LoadFromBytes(const uint8_t* data, size_t size, int codePage) {
  try {
    JsonCppLoader loader;
    std::map<std::string, RawRow> raw;
    // The order matters: the key walk and the row check run only after the decoder has accepted
    // the bytes. A null buffer gets a null end, so no arithmetic is done on it.
    if (!loader.Load(data, data ? data + size : nullptr, 1) ||
        !ReadRows(loader, TableKeysInFileOrder(data, size), raw) || !loader.IsGood()) {
      error_ = loader.Error();
      return false;
    }
    rows_.clear();
    error_.clear();
    int32_t index = 0;
    // The map sorts by the raw key's bytes, and that order fixes the ids. Keys "Fire", "Ice" and
    // "fire" give 10000 and 10001, and the last is dropped because "fire" is already taken.
    for (const auto& [rawKey, row] : raw) {
      // A row without a clip takes no index, so the rows after it move up by one.
      if (row.filePath.empty()) continue;
      EZ2STREffectInfo info;
      info.index = index;
      info.filePath = platform::Utf8ToCodePage(row.filePath, codePage);
      info.soundPath = platform::Utf8ToCodePage(row.soundPath, codePage);
      info.posX = static_cast<float>(row.posX);
      info.posY = static_cast<float>(row.posY);
      info.flags = (row.infinite ? EZ2STREffectInfo::kInfinite : 0) | (row.floor ? EZ2STREffectInfo::kFloor : 0) |
                   (row.soundLoop ? EZ2STREffectInfo::kSoundLoop : 0);
      info.quakeDelay = ClampInt(row.quakeDelay);
      info.startDelay = ClampInt(row.startDelay);
      // A row whose lower-cased key is taken is dropped and uses no index.
      if (rows_.emplace(AsciiLower(platform::Utf8ToCodePage(rawKey, codePage)), info).second) ++index;
    }
    return true;
  } catch (const std::exception& e) {
    error_ = std::string("error : the keyed effect table failed (reason : ") + e.what() + ")";
    return false;
  }
}

// The index is stored in the row, so the id does not depend on where the lower-cased key sorts.
int32_t CEZ2STREffectMgr::GetEffectId(std::string_view key) const {
  auto found = rows_.find(AsciiLower(key));
  return found == rows_.end() ? -1 : kFirstId + found->second.index;
}

std::vector<int32_t> CEZ2STREffectMgr::GetAllEffectIds() const {
  std::vector<int32_t> ids;
  ids.reserve(rows_.size());
  // The result need not be ascending: for the raw keys "B" and "a" the indexes are 0 and 1, yet
  // "a" is listed first, giving 10001, 10000.
  for (const auto& [key, row] : rows_) ids.push_back(kFirstId + row.index);
  return ids;
}

// A linear search, as the map is ordered by key. The pointer leads into the table and dies with
// the next successful load.
const EZ2STREffectInfo* CEZ2STREffectMgr::FindById(int32_t id) const {
  for (const auto& [key, row] : rows_)
    if (kFirstId + row.index == id) return &row;
  return nullptr;
}
