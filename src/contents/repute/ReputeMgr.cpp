/*
 * Decodes two data files into reputes and groups, and answers queries by joining the two through
 * the repute id. A loader fills a local map first and replaces the stored one only after the
 * checks at its end, so a failed load keeps the earlier data of that kind. Queries hand out
 * pointers into the stored reputes; a successful reload of the reputes clears that container and
 * leaves those pointers dangling. Points are set on the stored entries, so they have to be set
 * after loading.
 */
#include "contents/repute/ReputeMgr.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/MessageBox.h"
#include "script/JsonCppLoader.h"

namespace {

using json = nlohmann::json;

// The member key as decimal text to a 32-bit integer (leading blanks and a
// sign accepted, reading stops at the first character that is not a digit);
// false for a key without digits or outside 32 bits (the file does not load).
bool KeyNumber(const std::string& key, int32_t& id) {
  const char* text = key.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise be taken for a failure of this key.
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  // The value is read wider than needed and then checked: "12abc" gives 12, while "3000000000" is
  // refused as above INT32_MAX.
  if (end == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  id = static_cast<int32_t>(value);
  return true;
}

// An integer field's low 32 bits as a signed number.
int64_t Low32(const json& value) {
  // The library stores signed and unsigned integers as different types, so the value is read by
  // its own type first. 4294967295 keeps the bits 0xFFFFFFFF and comes out as -1.
  const uint64_t bits = value.is_number_unsigned() ? value.get<uint64_t>() : uint64_t(value.get<int64_t>());
  return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

// Finds a field of the wanted type, or records an error and returns null. Integers are tested with
// is_number_integer because an unsigned value has a type of its own and would fail the plain
// comparison. Callers carry on with the next field after a null, so one bad field does not stop
// the reading.
const json* Member(JsonCppLoader& loader, const json& object, const char* key, json::value_t type) {
  auto found = object.find(key);
  const bool integer = type == json::value_t::number_integer;
  if (found == object.end() || (integer ? !found->is_number_integer() : found->type() != type)) {
    loader.SetError("key 에 해당하는 데이터를 찾지 못했습니다. (keyName : %s)", key);
    return nullptr;
  }
  return &*found;
}

// On success root points into the loader's own document, so the loader must outlive its use.
bool Decode(JsonCppLoader& loader, const std::vector<uint8_t>& bson, const char* rootKey, const json*& root) {
  if (bson.empty() || !loader.Load(bson.data(), bson.data() + bson.size(), 1)) return false;
  if (!loader.IsLoaded()) {
    loader.SetError("초기화가 되어야 합니다.");
    return false;
  }
  auto found = loader.Value().find(rootKey);
  if (found == loader.Value().end() || !found->is_object()) {
    loader.SetError("키에 해당하는 데이터가 없습니다. (key : %s)", rootKey);
    return false;
  }
  root = &*found;
  return true;
}

}  // namespace

bool CReputeMgr::LoadReputeInfoBytes(const std::vector<uint8_t>& bson, const TextConverter& convert,
                                     std::string* error) {
  JsonCppLoader loader;
  const json* root = nullptr;
  // Filled in place of reputes_, so that a file failing halfway leaves the stored reputes
  // untouched.
  std::map<int32_t, ReputeInfo> read;
  if (Decode(loader, bson, "reputeInfo", root)) {
    for (const auto& [key, value] : root->items()) {
      // Members that are not objects are passed over without an error.
      if (!value.is_object()) continue;
      ReputeInfo info;
      if (const json* name = Member(loader, value, "Name", json::value_t::string))
        info.name = convert ? convert(name->get<std::string>()) : name->get<std::string>();
      // The cut to 32 bits comes before the floor at 0, so 4294967295 turns into -1 and is stored
      // as 0.
      if (const json* max = Member(loader, value, "MaxPoint_Positive", json::value_t::number_integer))
        info.maxPositive = std::max<int64_t>(0, Low32(*max));  // a maximum below 0 is 0
      if (const json* max = Member(loader, value, "MaxPoint_Negative", json::value_t::number_integer))
        info.maxNegative = std::max<int64_t>(0, Low32(*max));
      if (const json* shown = Member(loader, value, "Invisible", json::value_t::string)) {
        const std::string word = shown->get<std::string>();
        // Any word other than the two known ones gives 2.
        info.visibility = word == "VISIBLE_TRUE" ? 0 : word == "VISIBLE_FALSE" ? 1 : 2;
      }
      int32_t id = 0;
      if (!KeyNumber(key, id)) {
        loader.SetError("잘못된 키가 입력되었습니다. (key : %s)", key.c_str());
        break;
      }
      // Different key texts can give the same number: "7" and "07" both read as 7, and the second
      // is reported as a duplicate.
      if (!read.emplace(id, info).second) {
        loader.SetError("중복키가 입력되었습니다. (key : %s)", key.c_str());
        break;
      }
    }
  }
  // Filled in before the result is decided, so the caller gets the loader's text on success and
  // failure alike.
  if (error) *error = loader.Error();
  if (!loader.IsLoaded() || !loader.IsGood()) return false;
  reputes_.clear();
  // Widening through int64_t extends the sign, so key -1 is stored as 0xFFFFFFFFFFFFFFFF. Ids in
  // the group lists are widened the same way, which lets a negative id match.
  for (auto& [id, info] : read) reputes_[static_cast<uint64_t>(int64_t{id})] = std::move(info);
  return true;
}

bool CReputeMgr::LoadReputeGroupBytes(const std::vector<uint8_t>& bson, const TextConverter& convert,
                                      std::string* error) {
  JsonCppLoader loader;
  const json* root = nullptr;
  std::map<int32_t, ReputeGroup> read;
  if (Decode(loader, bson, "ReputeGroup", root)) {
    for (const auto& [key, value] : root->items()) {
      if (!value.is_object()) continue;
      ReputeGroup group;
      // Only checks that the field is there as a string; the group's id is taken from the member
      // key.
      Member(loader, value, "ID", json::value_t::string);
      if (const json* name = Member(loader, value, "Name", json::value_t::string))
        group.name = convert ? convert(name->get<std::string>()) : name->get<std::string>();
      if (const json* list = Member(loader, value, "ReputeList", json::value_t::array)) {
        for (const json& element : *list) {
          // A wrong element ends this list only; the group's key is still checked and the loop
          // over the groups goes on.
          if (!element.is_number_integer()) {
            loader.SetError("잘못된 데이터가 입력되었습니다. intValue 가 입력되어야 합니다. (keyName : %s)",
                            "ReputeList");
            break;
          }
          group.reputes.push_back(static_cast<uint64_t>(Low32(element)));
        }
      }
      int32_t id = 0;
      if (!KeyNumber(key, id)) {
        loader.SetError("잘못된 키가 입력되었습니다. (key : %s)", key.c_str());
        break;
      }
      if (!read.emplace(id, group).second) {
        loader.SetError("중복키가 입력되었습니다. (name : %s)", key.c_str());
        break;
      }
    }
  }
  if (error) *error = loader.Error();
  if (!loader.IsLoaded() || !loader.IsGood()) return false;
  groups_.clear();
  for (auto& [id, group] : read) groups_[static_cast<uint64_t>(int64_t{id})] = std::move(group);
  return true;
}

// The reputes are loaded first and stay in place if the group file then fails. Either failure
// shows the same message box; the loaders' error texts are not asked for.
bool CReputeMgr::LoadReputeInfoData(const FileReader& read, const TextConverter& convert) {
  std::vector<uint8_t> bytes;
  if (!read(kInfoFile, bytes) || !LoadReputeInfoBytes(bytes, convert, nullptr)) {
    platform::ShowMessageBox("Failed : LoadReputeInfoData", "Error");
    return false;
  }
  // Emptied so that the second read does not start with the first file's bytes.
  bytes.clear();
  if (!read(kGroupFile, bytes) || !LoadReputeGroupBytes(bytes, convert, nullptr)) {
    platform::ShowMessageBox("Failed : LoadReputeInfoData", "Error");
    return false;
  }
  return true;
}

std::vector<std::string> CReputeMgr::GetGroupNames() const {
  std::vector<std::string> names;
  for (const auto& [id, group] : groups_) names.push_back(group.name);
  return names;
}

// An empty name switches the group filter off. The result is gathered through the groups, so a
// repute in no group is missing and one listed in two groups appears twice.
std::vector<ReputeInfo*> CReputeMgr::GetAllReputes() { return GetGroupReputes({}); }

std::vector<ReputeInfo*> CReputeMgr::GetGroupReputes(const std::string& groupName) {
  std::vector<ReputeInfo*> out;
  for (const auto& [gid, group] : groups_) {
    // Groups that share the name all contribute.
    if (!groupName.empty() && group.name != groupName) continue;
    for (uint64_t id : group.reputes) {
      // Loading does not compare the two files, so a group may list an id without a repute; it is
      // skipped here.
      auto found = reputes_.find(id);
      if (found != reputes_.end() && found->second.Listable()) out.push_back(&found->second);
    }
  }
  return out;
}

// Goes through the reputes directly, so those outside any group are found too. The match is byte
// for byte and case-sensitive on the converted name, and an empty text matches every listable
// repute.
std::vector<ReputeInfo*> CReputeMgr::Search(const std::string& text) {
  std::vector<ReputeInfo*> out;
  for (auto& [id, info] : reputes_)
    if (info.Listable() && info.name.find(text) != std::string::npos) out.push_back(&info);
  return out;
}

// A point for an unknown id is dropped and creates no entry.
void CReputeMgr::SetPoint(uint64_t id, int64_t point) {
  auto found = reputes_.find(id);
  if (found != reputes_.end()) found->second.point = point;
}

bool CReputeMgr::SetComplete(uint8_t lastPart) {
  // The flipped low bit is the flag: part 1 stores 0 and ends the loading, part 0 stores 1 and
  // keeps it going.
  loading_ = lastPart ^ 1;
  return lastPart == 1;
}

const ReputeGroup* CReputeMgr::Group(uint64_t id) const {
  auto found = groups_.find(id);
  return found == groups_.end() ? nullptr : &found->second;
}

// Unlike the list queries, this also returns reputes that are not listable; null means the id is
// unknown.
ReputeInfo* CReputeMgr::Repute(uint64_t id) {
  auto found = reputes_.find(id);
  return found == reputes_.end() ? nullptr : &found->second;
}
