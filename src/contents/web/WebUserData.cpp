/*
 * Loads and saves two sets of settings through the web service: one per account (blocked names,
 * emotion texts, key bindings) and one per character (skill levels). In both managers Reset takes
 * the addresses, RequestLoad posts, and OnLoadComplete applies the answer and records whose data
 * is loaded. SaveDocument gives an empty text until a load has been accepted, so Save cannot post
 * before that. The JSON readers at the top take missing or mistyped members as defaults, and the
 * other web code uses them too.
 */
#include "contents/web/WebUserData.h"

#include <algorithm>
#include <limits>

#include "state/whisper/WhisperBlockList.h"

namespace web {

using nlohmann::json;

std::optional<ServiceAnswer> ReadServiceAnswer(const std::string& text) {
  // Parsed without exceptions and with comments allowed; a broken text comes back as a discarded
  // value and ends as nullopt.
  json document = json::parse(text, nullptr, false, true);
  if (document.is_discarded()) return std::nullopt;
  ServiceAnswer answer;
  // The type must be read before the document is moved away below. A valid document that is no
  // object gets type 0.
  answer.type = document.is_object() ? IntOf(document, "Type", 0) : 0;
  answer.document = std::move(document);
  return answer;
}

// Gives the fallback for a missing member, a text, a null or a list; true and false count as 1 and
// 0.
int32_t IntOf(const json& object, const char* name, int32_t fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(name);
  if (it == object.end()) return fallback;
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  if (it->is_number_integer() || it->is_number_unsigned() || it->is_number_float()) {
    // A double holds every int32_t exactly. Clamping comes before the cast because casting a value
    // out of range is undefined: 3000000000 becomes 2147483647, and 2.9 becomes 2.
    const double v = it->get<double>();
    if (v != v) return fallback;  // NaN
    return static_cast<int32_t>(std::clamp(v, lo, hi));
  }
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  return fallback;
}

std::string TextOf(const json& object, const char* name) {
  if (!object.is_object()) return {};
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Drops control characters, quotes, backslashes and square brackets: "Skill [F1]" becomes "Skill
// F1".
std::string SafeKeyDescription(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test; as
    // unsigned values they are kept, and with them the letters of the code page.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '[' || c == ']') continue;
    out.push_back(c);
  }
  return out;
}

namespace {

// Texts of the service come in UTF-8; the client keeps its code page.
std::string Local(const json& value) { return value.is_string() ? net::Utf8ToAnsi(value.get<std::string>()) : ""; }

// The shared null lets callers ask for a member of a missing section; any other result points into
// the document and lives only as long as it does.
const json& Member(const json& object, const char* name) {
  static const json none;
  if (!object.is_object()) return none;
  auto it = object.find(name);
  return it == object.end() ? none : *it;
}

// Tab names and numbers of the key bindings.
constexpr std::pair<const char*, int> kTabs[] = {
    {"SkillBar_1Tab", 0}, {"SkillBar_2Tab", 3}, {"InterfaceTab", 1}, {"EmotionTab", 2}};

void UrlsFrom(const std::string& address, const char* base, std::string* saveUrl, std::string* loadUrl) {
  if (address.empty()) return;  // the old addresses stay
  *saveUrl = address + base + "/save";
  *loadUrl = address + base + "/load";
}

}  // namespace

// ---- account ----

void AccountLinkedUserDataMgr::Reset() {
  // Account 0 stands for nothing loaded. OnLoadComplete accepts an answer only in this state, so a
  // different account needs a Reset before its data can be applied.
  loadedAccount_ = 0;
  loadedWorld_ = "unknown";
  loaded_ = false;
  owners_.WhisperBlocks().Reset();
  owners_.LoadedEmotionTexts().clear();
  owners_.ResetHotkeys();
  UrlsFrom(identity_.ServiceAddress(), "/userconfig", &saveUrl_, &loadUrl_);
}

void AccountLinkedUserDataMgr::RequestLoad(uint32_t accountId, const std::string& worldName) {
  if (accountId == loadedAccount_ && worldName == loadedWorld_) return;
  if (loadUrl_.empty()) return;  // no service: the local data stay, without a word
  work_.RequestPost(kPoolKeys[0], loadUrl_, forms::AccountLoad(accountId, worldName),
                    WebWorkMgr::kMaxAnswer, "",
                    [this, accountId, worldName](const WorkResult& result, const net::WebAnswer& answer) {
                      OnLoadComplete(result, accountId, worldName, answer.body);
                    });
}

void AccountLinkedUserDataMgr::OnLoadComplete(const WorkResult& result, uint32_t accountId,
                                              const std::string& worldName, const std::string& text) {
  // The first accepted answer wins; later ones are ignored until Reset.
  if (!result.success || loadedAccount_ != 0) return;
  std::optional<ServiceAnswer> answer = ReadServiceAnswer(text);
  if (!answer || (answer->type != 1 && answer->type != 2)) return;
  // Type 2 brings no sections to read, but it still counts as loaded, so the local data can be
  // saved from then on.
  if (answer->type == 1) ReadSections(Member(answer->document, "data"));
  owners_.WhisperBlocks().SetTracking(true);
  owners_.SetHotkeysLoaded(true);
  loadedAccount_ = accountId;
  loadedWorld_ = worldName;
  loaded_ = true;
}

void AccountLinkedUserDataMgr::ReadSections(const json& data) {
  // The blocked names: added before tracking starts, so they count as no change.
  const json& blocked = Member(data, "WhisperBlockList");
  if (blocked.is_array())
    for (const json& name : blocked)
      if (name.is_string()) owners_.WhisperBlocks().Add(Local(name));

  std::vector<std::string>& loadedTexts = owners_.LoadedEmotionTexts();
  // These ten texts are a snapshot of what the service holds. SaveDocument compares the live texts
  // with it to see whether they changed.
  loadedTexts.assign(10, std::string());
  const json& emotions = Member(data, "EmotionHotkey");
  if (emotions.is_array()) {
    std::vector<std::string>& texts = owners_.EmotionTexts();
    if (texts.size() < 10) texts.resize(10);
    for (size_t i = 0; i < emotions.size() && i < 10; ++i) texts[i] = loadedTexts[i] = Local(emotions[i]);
  }

  const json& keys = Member(data, "UserHotkey_V2");
  // Without bindings from the service the local ones stay untouched; they are cleared only further
  // down, once there is something to replace them.
  if (keys.empty() || !keys.is_object()) {
    owners_.SetHotkeyServerData(false);
    return;
  }
  owners_.SetHotkeyServerData(true);
  owners_.ClearUserHotkeys();
  for (const auto& [tabName, tab] : kTabs) {
    const json& entries = Member(keys, tabName);
    if (!entries.is_array()) continue;
    for (const json& element : entries) {
      if (!element.is_object() && !element.is_null()) continue;
      HotkeyEntry entry{tab, IntOf(element, "index", -1), IntOf(element, "key1", -1), IntOf(element, "key2", -1),
                        SafeKeyDescription(Local(Member(element, "desc")))};
      // Left out is only an entry that has a description but no index. A null element has neither
      // and is passed on with -1 for index and keys.
      if (entry.index != -1 || entry.desc.empty()) owners_.ChangeUserHotkey(entry);
    }
  }
  owners_.SaveUserHotkeys();
}

// Each section is written only when it has something to save, and the result is empty when none
// has. `withHotkeys` tells Save whether the bindings went in.
std::string AccountLinkedUserDataMgr::SaveDocument(bool* withHotkeys) {
  if (withHotkeys) *withHotkeys = false;
  if (!loaded_) return {};
  json data;  // null until a section is written
  state::WhisperBlockList& blocks = owners_.WhisperBlocks();
  if (blocks.Changes() > 0) {
    // The whole list is written, not the changes; a list emptied by the player goes out as null.
    json names = nullptr;
    for (const std::string& name : blocks.Names()) names.push_back(net::AnsiToUtf8(name));
    data["WhisperBlockList"] = names;
  }
  std::vector<std::string> texts = owners_.EmotionTexts();
  // Brought to the snapshot's length, as vectors of different sizes never compare equal. Texts
  // after the tenth are neither compared nor saved.
  texts.resize(10);
  if (owners_.LoadedEmotionTexts().empty() || texts != owners_.LoadedEmotionTexts()) {
    json array = json::array();
    for (const std::string& text : texts) array.push_back(net::AnsiToUtf8(text));
    data["EmotionHotkey"] = array;
  }
  if (owners_.HotkeysNeedSave()) {
    // All four tabs are named even when they have no entries; those stay null. The first push_back
    // turns a tab into an array.
    json tabs = {{"SkillBar_1Tab", nullptr}, {"SkillBar_2Tab", nullptr}, {"InterfaceTab", nullptr},
                 {"EmotionTab", nullptr}};
    for (const HotkeyEntry& entry : owners_.HotkeyEntries()) {
      const auto* row = std::find_if(std::begin(kTabs), std::end(kTabs), [&](const auto& t) { return t.second == entry.tab; });
      if (row == std::end(kTabs)) continue;
      tabs[row->first].push_back(
          {{"index", entry.index}, {"key1", entry.key1}, {"key2", entry.key2}, {"desc", net::AnsiToUtf8(entry.desc)}});
    }
    data["UserHotkey_V2"] = tabs;
    data["UserHotkey"] = nullptr;
    if (withHotkeys) *withHotkeys = true;
  }
  if (data.is_null()) return {};
  return json{{"data", data}}.dump(3);
}

void AccountLinkedUserDataMgr::Save() {
  bool withHotkeys = false;
  std::string document = SaveDocument(&withHotkeys);
  // Empty means not loaded or nothing changed, so no post is made.
  if (document.empty()) return;
  // The bindings written into the document leave the key file.
  if (withHotkeys) owners_.ClearUserHotkeys();
  work_.RequestPost(kPoolKeys[1], saveUrl_, forms::AccountSave(loadedAccount_, loadedWorld_, identity_.Token(), document),
                    WebWorkMgr::kMaxAnswer, "fail",
                    [this](const WorkResult&, const net::WebAnswer&) { --pendingSaves_; });
  // Counted whether or not a work could be had.
  ++pendingSaves_;
}

// ---- character ----

void CharacterLinkedUserDataMgr::Reset() {
  loadedAccount_ = loadedCharacter_ = 0;
  loadedWorld_ = "unknown";
  loaded_ = false;
  UrlsFrom(identity_.ServiceAddress(), "/charconfig", &saveUrl_, &loadUrl_);
}

void CharacterLinkedUserDataMgr::RequestLoad(uint32_t accountId, uint32_t characterId, const std::string& worldName) {
  // An id of 0 returns before anything is touched, so the data loaded earlier stay valid.
  if (accountId == 0 || characterId == 0) return;
  // Forgotten before the post: until the new answer arrives SaveDocument returns nothing, so no
  // levels are posted under the previous character's ids.
  loadedAccount_ = loadedCharacter_ = 0;
  loadedWorld_ = "unknown";
  loaded_ = false;
  if (loadUrl_.empty()) return;
  work_.RequestPost(kPoolKeys[2], loadUrl_, forms::CharacterLoad(accountId, characterId, worldName, identity_.Token()),
                    WebWorkMgr::kMaxAnswer, "",
                    [this, accountId, characterId, worldName](const WorkResult& result, const net::WebAnswer& answer) {
                      OnLoadComplete(result, accountId, characterId, worldName, answer.body);
                    });
}

void CharacterLinkedUserDataMgr::OnLoadComplete(const WorkResult& result, uint32_t accountId, uint32_t characterId,
                                                const std::string& worldName, const std::string& text) {
  if (!result.success) return;
  std::optional<ServiceAnswer> answer = ReadServiceAnswer(text);
  if (!answer) return;
  if (answer->type == 1) {
    const json& data = Member(answer->document, "data");
    auto read = [&](const char* list, const char* idName, const char* levelName, auto apply) {
      const json& entries = Member(data, list);
      if (!entries.is_array()) return;
      // A null entry reads as id 0, which both range checks below turn away.
      for (const json& e : entries)
        if (e.is_object() || e.is_null()) apply(IntOf(e, idName, 0), IntOf(e, levelName, 0));
    };
    read("UseSkillInfo", "SKID", "SKLv", [&](int32_t id, int32_t level) {
      // Ids outside the range are dropped, so a list cannot set levels for other skills; the
      // second list has its own range, 8000 to 8060.
      if (id >= 1 && id <= 6500) owners_.SetSelectedLevel(id, level);
    });
    read("HomunSkillInfo", "HomunSKID", "HomunSKLv", [&](int32_t id, int32_t level) {
      if (id >= 8000 && id <= 8060) owners_.SetHomunSkillLevel(id, level);
    });
    loaded_ = true;
  } else if (answer->type == 4) {
    // Type 4 takes the levels from the owner's stored ones. Setting variables 7 and 8 makes the
    // next SaveDocument write both lists.
    owners_.ReadStoredSkillLevels();
    owners_.SetInstantVar(7, 1);
    owners_.SetInstantVar(8, 1);
    loaded_ = true;
  }
  // The ids are recorded for other types too, but loaded_ stays false there and keeps Save from
  // posting.
  loadedAccount_ = accountId;
  loadedCharacter_ = characterId;
  loadedWorld_ = worldName;
}

std::string CharacterLinkedUserDataMgr::SaveDocument() {
  if (!loaded_ || loadedCharacter_ == 0) return {};
  json data;
  auto write = [&](const char* list, const char* idName, const char* levelName,
                   const std::vector<std::pair<int32_t, int32_t>>& levels) {
    json array = nullptr;
    // Levels of 0 are left out: (5, 3) and (6, 0) give one entry, for 5. If all are 0 the section
    // is null, yet it still makes a document to post.
    for (const auto& [id, level] : levels)
      if (level != 0) array.push_back({{idName, id}, {levelName, level}});
    data[list] = array;
  };
  // Variable 7 decides on the skill tree's list and 8 on the second one; with both at 0 the
  // document stays null and nothing is saved.
  if (owners_.InstantVar(7) != 0) write("UseSkillInfo", "SKID", "SKLv", owners_.TreeSkillLevels());
  if (owners_.InstantVar(8) != 0) write("HomunSkillInfo", "HomunSKID", "HomunSKLv", owners_.HomunSkillLevels());
  if (data.is_null()) return {};
  return json{{"data", data}}.dump(3);
}

void CharacterLinkedUserDataMgr::Save() {
  std::string document = SaveDocument();
  if (document.empty()) return;
  // Posted under the ids and world recorded by OnLoadComplete, not under those of a later request.
  work_.RequestPost(kPoolKeys[3], saveUrl_,
                    forms::CharacterSave(loadedAccount_, loadedCharacter_, loadedWorld_, identity_.Token(), document),
                    WebWorkMgr::kMaxAnswer, "fail", [this](const WorkResult&, const net::WebAnswer&) { --pendingSaves_; });
  ++pendingSaves_;
}

}  // namespace web
