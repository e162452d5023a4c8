#pragma once
// What the operator's web service keeps for the player: the account's
// settings (whisper block list, emotion texts, key bindings), loaded on
// entering the character server and saved on leaving, and the character's
// skill use levels, loaded on entering a map and saved on leaving. Saves are
// made only after a successful load and carry only what changed. With no
// service (or a failed, slow or unreadable answer) nothing is applied and the
// game goes on with its local data, without a message.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "contents/web/WebWorkMgr.h"

namespace state {
class WhisperBlockList;
}

namespace web {

// Who posts, and where to.
class WebIdentity {
 public:
  virtual ~WebIdentity() = default;
  // The service address from the settings ("" when there is none).
  virtual std::string ServiceAddress() = 0;
  virtual AuthToken Token() = 0;
  virtual uint32_t AccountId() = 0;
  // The chosen server's name (the program's code page).
  virtual std::string WorldName() = 0;
};

// A service answer: the JSON document (comments allowed) and its "Type";
// nothing when the text is not JSON.
struct ServiceAnswer {
  nlohmann::json document;
  int type = 0;
};
std::optional<ServiceAnswer> ReadServiceAnswer(const std::string& text);
// An integer member (a missing or non-number member gives `fallback`; numbers
// past 32 bits are clamped).
int32_t IntOf(const nlohmann::json& object, const char* name, int32_t fallback);
// A text member ("" when missing or not text).
std::string TextOf(const nlohmann::json& object, const char* name);
// A key description from the service as it may be kept in the key file:
// without quotes, backslashes, brackets or control characters, so that it can
// never close the text it is written into.
std::string SafeKeyDescription(std::string_view text);

// One key binding of a tab.
struct HotkeyEntry {
  int tab = 0, index = 0, key1 = 0, key2 = 0;
  std::string desc;
};

// The owners of the account's settings during play.
class AccountDataOwners {
 public:
  virtual ~AccountDataOwners() = default;
  virtual state::WhisperBlockList& WhisperBlocks() = 0;
  // The ten emotion texts in use, and the copy of what the service gave.
  virtual std::vector<std::string>& EmotionTexts() = 0;
  virtual std::vector<std::string>& LoadedEmotionTexts() = 0;
  // The user key bindings.
  virtual void ResetHotkeys() = 0;
  virtual void SetHotkeyServerData(bool held) = 0;
  virtual void SetHotkeysLoaded(bool loaded) = 0;
  virtual void ClearUserHotkeys() = 0;
  virtual void ChangeUserHotkey(const HotkeyEntry& entry) = 0;
  virtual void SaveUserHotkeys() = 0;
  virtual bool HotkeysNeedSave() = 0;
  virtual std::vector<HotkeyEntry> HotkeyEntries() = 0;
};

class AccountLinkedUserDataMgr {
 public:
  AccountLinkedUserDataMgr(WebWorkMgr& work, WebIdentity& identity, AccountDataOwners& owners)
      : work_(work), identity_(identity), owners_(owners) {}
  // Forgets the loaded account and the account's data on the client; takes
  // the service address again.
  void Reset();
  // Asks for the account's data unless this account and world are loaded.
  void RequestLoad(uint32_t accountId, const std::string& worldName);
  // The text is the answer's body as the service sent it (UTF-8); each name
  // and text read from it is taken into the client's code page.
  void OnLoadComplete(const WorkResult& result, uint32_t accountId, const std::string& worldName,
                      const std::string& text);
  // Posts what changed since the load (nothing before a load); a post counts
  // as pending until its completion, also when no work could be had for it.
  void Save();
  // The document a save would post now ("" when nothing changed).
  std::string SaveDocument(bool* withHotkeys = nullptr);
  int PendingSaves() const { return pendingSaves_; }
  bool Loaded() const { return loaded_; }
  uint32_t LoadedAccount() const { return loadedAccount_; }

 private:
  void ReadSections(const nlohmann::json& data);
  WebWorkMgr& work_;
  WebIdentity& identity_;
  AccountDataOwners& owners_;
  uint32_t loadedAccount_ = 0;
  std::string loadedWorld_ = "unknown";
  bool loaded_ = false;
  int pendingSaves_ = 0;
  std::string saveUrl_, loadUrl_;
};

// The owners of the character's skill use levels.
class CharacterDataOwners {
 public:
  virtual ~CharacterDataOwners() = default;
  // Client variables 7 (skill levels changed) and 8 (homunculus skill levels changed).
  virtual int64_t InstantVar(int32_t number) = 0;
  virtual void SetInstantVar(int32_t number, int64_t value) = 0;
  virtual void SetSelectedLevel(int32_t skillId, int32_t level) = 0;
  virtual void SetHomunSkillLevel(int32_t skillId, int32_t level) = 0;
  // (id, level) of every skill of the tree, page by page, and of the
  // homunculus skill list, in order.
  virtual std::vector<std::pair<int32_t, int32_t>> TreeSkillLevels() = 0;
  virtual std::vector<std::pair<int32_t, int32_t>> HomunSkillLevels() = 0;
  // The levels this computer keeps, into the same tables.
  virtual void ReadStoredSkillLevels() = 0;
};

class CharacterLinkedUserDataMgr {
 public:
  CharacterLinkedUserDataMgr(WebWorkMgr& work, WebIdentity& identity, CharacterDataOwners& owners)
      : work_(work), identity_(identity), owners_(owners) {}
  void Reset();
  // Forgets the identity of the previous load at once: a load that fails
  // leaves nothing to save under another character's ids.
  void RequestLoad(uint32_t accountId, uint32_t characterId, const std::string& worldName);
  void OnLoadComplete(const WorkResult& result, uint32_t accountId, uint32_t characterId,
                      const std::string& worldName, const std::string& text);
  void Save();
  std::string SaveDocument();
  int PendingSaves() const { return pendingSaves_; }
  bool Loaded() const { return loaded_; }
  uint32_t LoadedCharacter() const { return loadedCharacter_; }

 private:
  WebWorkMgr& work_;
  WebIdentity& identity_;
  CharacterDataOwners& owners_;
  uint32_t loadedAccount_ = 0, loadedCharacter_ = 0;
  std::string loadedWorld_ = "unknown";
  bool loaded_ = false;
  int pendingSaves_ = 0;
  std::string saveUrl_, loadUrl_;
};

}  // namespace web
