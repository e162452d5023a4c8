#pragma once
// What the scripting and table layer needs of the rest of the client. The
// client makes the implementations (over the shell's language objects, the
// window manager, the modes, the client state, the effect manager, the
// connection) and hands them to the objects that use them; a default object of
// each interface is harmless (service type 0, no language object, nothing open,
// nothing sent). Tests hand in fakes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CPlayerNameDictionary;
struct ENTRY_QUEUE_INFO;

namespace script {

// The language layer of the shell: service type, localised file names and the
// character-set marks written in front of texts.
class LanguageServices {
 public:
  virtual ~LanguageServices() = default;
  // The service type of the client-info file (0 is the home service).
  virtual int ServiceType() = 0;
  // Whether a language object is current.
  virtual bool HasLanguageObject() = 0;
  // The name with the language folder in front when a localised file exists, else
  // the name unchanged.
  virtual std::string LocalizedPath(std::string_view name) = 0;
  // The character-set mark option, and the tag ("|" + two hex digits) it writes.
  virtual bool CharsetMarkOn() = 0;
  virtual std::string CharsetTag(int /*selector*/) = 0;
  // Whether the language layer reads its files from the "uae\" folder.
  virtual bool UsesUaeFolder() = 0;
};

// One value a script passed to an effect-parameter setter.
using ScriptValue = std::variant<double, std::string>;

// A skill the skill-tree script declares for a job.
struct SkillListEntry {
  int skillId = 0;
  std::string name;  // owned copy: the script's strings are collected
  int treePosition = 0;
  int maxLevel = 0;
  int learnable = 0;
};

// A chat-tab description of the chat window's extra tabs; the client state keeps
// two lists of them (Chat().tabLists, Chat().tabOptions), keyed by entry number.
struct SUB_CHAT_TAB {
  std::string name;
  uint8_t options[22] = {};
  int32_t values[4] = {};
};
using SubChatTabList = std::map<int, SUB_CHAT_TAB>;

// The receivers of the C functions that scripts call back into (the game mode,
// the client state, the effect manager, the map window and other windows), and the
// user-interface skin that GetUIPath consults. Every receiver that is missing
// (a window that is not open, a record that does not exist) does nothing.
class GameServices {
 public:
  virtual ~GameServices() = default;
  // Message to the running mode (CMode::SendMsg).
  virtual void SendModeMessage(int /*message*/, intptr_t /*a*/, intptr_t /*b*/, intptr_t /*c*/,
                               intptr_t /*d*/) = 0;
  // On/off commands of the game mode. GetCmdOnOffValue answers -1 for a name that
  // is no such command.
  virtual void SetCmdOnOffValue(const std::string& /*name*/, int /*value*/) = 0;
  virtual int GetCmdOnOffValue(const std::string& /*name*/) = 0;
  // The client state's chat-tab lists: 0 the first (Chat().tabLists), 1 the second
  // (Chat().tabOptions); nullptr when there is no client state.
  virtual SubChatTabList* ChatTabList(int /*which*/) = 0;
  // The client state's skill tree.
  virtual void AddSkill(int /*job*/, const SkillListEntry& /*entry*/) = 0;
  // Appends a required skill to the record of skillId when that record exists
  // with a non-0 first integer.
  virtual void AddNeedSkill(int /*skillId*/, int /*neededSkillId*/, int /*neededLevel*/) = 0;
  // One parameter group of an effect record (kind 974, 1025, 1039, 1073, 1412,
  // 2343 or the script's own kind); nothing when the record does not exist.
  // One parameter of the index-th running effect of a type, through the
  // setter of setterKind (the type itself, or 1025 for the other-effect
  // setter, which writes general parameters); the values come typed as
  // EffectSetterArgs lists them.
  virtual void SetEffectInfo(int /*setterKind*/, int /*type*/, int /*index*/, int /*property*/,
                             const std::vector<ScriptValue>& /*values*/) = 0;
  // Whether an effect of the kind runs at that index of the manager's index.
  virtual bool HasIndexedEffect(int /*kind*/, int /*index*/) = 0;
  // The map window's tables.
  virtual void AddKafraServiceMap(const std::string& /*map*/, const std::string& /*service*/) = 0;
  virtual void SetExceptionMiniMapPos(const std::string& /*map*/, int /*x*/, int /*y*/) = 0;
  // The entry-queue manager's table.
  virtual void AddEntryQueue(const ENTRY_QUEUE_INFO& /*record*/) = 0;
  // Windows that take data from scripts while they are open.
  virtual void AddRezaveIngredient(int /*itemId*/, int /*count*/) = 0;
  virtual void AddRezaveUpgradeIngredient(int /*itemId*/) = 0;
  virtual void AddCashShopBanner(const std::string& /*first*/, const std::string& /*second*/) = 0;
  virtual void AddAttendanceBanner(const std::string& /*first*/, const std::string& /*second*/,
                                   int /*a*/, int /*b*/) = 0;
  // GetUIPath: the selected skin's folder (after unpacking a zip skin) when skins
  // are listed, one is selected and the game mode runs; empty otherwise.
  virtual std::string SelectedSkinFolder() = 0;
  // CResMgr::IsExist.
  virtual bool ResourceExists(std::string_view /*name*/) = 0;
  // The player-name dictionary of the run; null when there is none.
  virtual CPlayerNameDictionary* NameDictionary() = 0;
  // The text of a message number (c_GetMsgString; numbers from 0), as the
  // client state's message table gives it; "NO MSG" while there is none.
  virtual std::string MessageText(int /*number*/) = 0;
};

// Another's receivers, for a caller that takes one kind of call itself while a
// script runs (the refine windows' ingredient lists) and leaves every other
// call to the client's receivers.
class GameServicesRelay : public GameServices {
 public:
  explicit GameServicesRelay(GameServices& inner) : inner_(inner) {}
  void SendModeMessage(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    inner_.SendModeMessage(message, a, b, c, d);
  }
  void SetCmdOnOffValue(const std::string& name, int value) override { inner_.SetCmdOnOffValue(name, value); }
  int GetCmdOnOffValue(const std::string& name) override { return inner_.GetCmdOnOffValue(name); }
  SubChatTabList* ChatTabList(int which) override { return inner_.ChatTabList(which); }
  void AddSkill(int job, const SkillListEntry& entry) override { inner_.AddSkill(job, entry); }
  void AddNeedSkill(int skillId, int neededSkillId, int neededLevel) override {
    inner_.AddNeedSkill(skillId, neededSkillId, neededLevel);
  }
  void SetEffectInfo(int setterKind, int type, int index, int property,
                     const std::vector<ScriptValue>& values) override {
    inner_.SetEffectInfo(setterKind, type, index, property, values);
  }
  bool HasIndexedEffect(int kind, int index) override { return inner_.HasIndexedEffect(kind, index); }
  void AddKafraServiceMap(const std::string& map, const std::string& service) override {
    inner_.AddKafraServiceMap(map, service);
  }
  void SetExceptionMiniMapPos(const std::string& map, int x, int y) override { inner_.SetExceptionMiniMapPos(map, x, y); }
  void AddEntryQueue(const ENTRY_QUEUE_INFO& record) override { inner_.AddEntryQueue(record); }
  void AddRezaveIngredient(int itemId, int count) override { inner_.AddRezaveIngredient(itemId, count); }
  void AddRezaveUpgradeIngredient(int itemId) override { inner_.AddRezaveUpgradeIngredient(itemId); }
  void AddCashShopBanner(const std::string& first, const std::string& second) override {
    inner_.AddCashShopBanner(first, second);
  }
  void AddAttendanceBanner(const std::string& first, const std::string& second, int a, int b) override {
    inner_.AddAttendanceBanner(first, second, a, b);
  }
  std::string SelectedSkinFolder() override { return inner_.SelectedSkinFolder(); }
  bool ResourceExists(std::string_view name) override { return inner_.ResourceExists(name); }
  CPlayerNameDictionary* NameDictionary() override { return inner_.NameDictionary(); }
  std::string MessageText(int number) override { return inner_.MessageText(number); }

 private:
  GameServices& inner_;
};

// The connection's send interface (CTovConnection::Send), handed to whoever sends.
class PacketSender {
 public:
  virtual ~PacketSender() = default;
  virtual void Send(const uint8_t* /*data*/, size_t /*length*/) = 0;
};

// Character stepping in a code page: the byte count of the character at text
// (1 for single-byte code pages and bytes that are no lead byte; never past end).
size_t CharLength(const char* text, const char* end, int codePage);
// The same in the active code page of the program.
size_t CharLength(const char* text, const char* end);

}  // namespace script
