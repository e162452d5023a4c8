#pragma once
// CClientState: the one object that holds the player's game on the client for
// the whole run: account and character, status values, every item list, the
// equipment arrays, both sides of a trade, the party and friend lists, options,
// the server-time base, the tables filled at start-up and the game's script
// bridge. The client owns it and hands it to the packet handlers, windows,
// modes and world. Each feature's state is a record of its own under
// state/<feature>/ (Items(), Shops(), Skills(), Party(), ...), which they read
// and write directly; a new feature adds its record and one member, never more
// public fields here (tests/state/PublicFieldsTest.cpp counts them). The
// operations are spread over several source files by group (ItemLists.cpp,
// Equipment.cpp, PartyLists.cpp, Notifications.cpp, ItemOperations.cpp, ...),
// and further groups add their own files.
//
// Everything runs on the main thread; nothing here takes a lock. Nothing here
// draws: a change is shown by telling the window that shows it (StateNotify.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "requests/config/ConfigRequests.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "script/MannerFilter.h"
#include "script/MsgStringTable.h"
#include "script/ScriptHost.h"
#include "script/TextTable.h"
#include "state/actors/ActorsRecord.h"
#include "state/battle/BattleRecord.h"
#include "state/booking/PartyBookingList.h"
#include "state/character/CharacterRecord.h"
#include "state/character/StatusRecord.h"
#include "state/chat/ChatRecord.h"
#include "state/companions/CompanionsRecord.h"
#include "state/connection/ConnectionRecord.h"
#include "state/exchange/ExchangeRecord.h"
#include "state/vending/VendingRecord.h"
#include "state/guild/GuildEmblemCache.h"
#include "state/guild/GuildRecord.h"
#include "state/items/ItemsRecord.h"
#include "state/login/LoginRecord.h"
#include "state/mail/MailRecord.h"
#include "state/memorial/MemorialRecord.h"
#include "state/mileage/MileageRecord.h"
#include "state/npc/NpcRecord.h"
#include "state/map/MapRecord.h"
#include "state/options/OptionsRecord.h"
#include "state/party/PartyRecord.h"
#include "state/whisper/WhisperBlockList.h"
#include "state/quests/QuestsRecord.h"
#include "state/skills/SkillsRecord.h"
#include "state/items/EquipSlots.h"
#include "state/shops/ShopsRecord.h"
#include "state/status/StatusIconList.h"
#include "state/FixedText.h"
#include "state/InstantVar.h"
#include "state/MemberInfo.h"
#include "state/StateNotify.h"

namespace script {
class CLuaBridge;
}
struct GUID;   // shell/Helpers.h
class CFile;   // resource/File.h
class CFileMgr;  // resource/FileMgr.h
struct LauncherHandOver;  // shell/CommandLine.h
class CRes;    // resource/Res.h
class CResMgr;         // resource/ResMgr.h
class CUIResourceMgr;  // resource/UIResourceMgr.h
class CharacterNameSource;  // resource/UIResourceMgr.h
struct DisplaySettings;  // 3dlib/DisplaySettings.h
struct ClientInfoSettings;  // shell/ClientInfo.h
class CConnection;       // network/Connection.h
namespace platform {
class SettingsStore;  // platform/SettingsStore.h
}

// Capacities of the fixed tables.
constexpr size_t kHeadNameCount = 43;
constexpr size_t kWeaponNameCount = 105;
constexpr size_t kSlotTextCount = 25;
constexpr size_t kRankingRecordSize = 88;

// Numbers the client state uses in its messages.
constexpr int kPartyMarkerEffect = 160;       // the effect that marks a party member's actor
constexpr int kAmmoStatusIcon = 695;
constexpr int kModeMsgFourthJobChanged = 324;
constexpr uint16_t kPacketConfigRequest = requests::kConfigRequestId;
constexpr int kConfigPetAutoFeeding = 2;
constexpr int kConfigHomunAutoFeeding = 3;

// An entry of the client state's list of keyed records.
struct KeyedRecord {
  uint8_t flags[2] = {};
  int32_t key = 0;
  std::string text;
  std::vector<int32_t> values;
};

// A window row of the command-list window: its name and the key code of its hot key.
struct WindowNameEntry {
  std::string name;
  int32_t keyCode = 0;
};

// Level limits, aura numbers and fourth-class values of the external settings.
struct JobEffectSettings {
  // Base and job level limits in script-key order: BaseLevel, BaseLevel2nd,
  // BaseLevel3rd, BaseLevelExtend2, BaseLevelUpperJob, BaseLevelHomun,
  // JobLevelNovice, JobLevelSuperNovice, JobLevelBase, JobLevel2nd,
  // JobLevel3rd, JobLevelExtend2, JobLevelUpperJob.
  int32_t levelLimits[13] = {};
  int32_t baseLevelDoram = 0;
  int32_t jobLevelDoram = 0;
  // The aura numbers, in the order of kAuraKeys (ExternalSettings.cpp).
  int32_t auras[19] = {};
  int32_t baseLevel4th = 0;
  int32_t jobLevel4th = 0;
  int32_t maxLevelEffect4th = 0;
  int32_t maxLevelEffect4thSub = 0;
};

// Values put to their start by the start-up and reset operations whose readers
// are the game mode, the status and item windows and the map-server handlers.
struct PlayStartValues {
  uint32_t clockBase = 0;           // saved by the replay recorder
  int32_t modeFlags[2] = {};        // two flags of the game mode (1 at start)
  uint8_t modeOptionBytes[2] = {};  // two option bytes of the game mode (1 at start)
  int32_t modeBlock[7] = {};        // -1, 1, 100, 100, 100, -1, 100 at start
  int32_t afterAccount = 0;         // -1 at start
  std::string modeTexts[3];
  uint32_t startTickCount = 0;      // the tick count at start
  uint32_t startTime = 0;           // the millisecond clock at start
  int32_t startFlags[4] = {};       // 1 at start
  int32_t skillWindowValues[3] = {};  // -1, 50, -1 at start
  uint8_t skillWindowBytes[3] = {};
  float statusHead = 0.0f;          // the square root of 50 after the start values
  int32_t statusWindowTwos[6] = {};  // 2 after the start values
  int32_t statusMaxima[2] = {};     // 999999 after the start values
  int32_t statusMaximaBeside[2] = {};
  int32_t mapServerValues[5] = {};  // 13, 5, -1, -1, 20 after the start values
  int32_t optionFlags[4] = {};      // 1 after the start values
  int32_t lowMemory = 0;            // 1 on a machine with less than 163,000,000 bytes of memory
  uint8_t progressBarFlag = 0;      // the player's progress bar runs (its end is told to the server)
};

using state::ItemWindowOptions;

namespace state {

// What the client state reads of the run it belongs to, handed in when it is
// made and living longer than it: the resource manager, the display options,
// the settings file, the edition settings and the launcher's hand-over (each
// may be null, as with the setters below).
struct StateRunObjects {
  CResMgr* resources = nullptr;
  DisplaySettings* display = nullptr;
  platform::SettingsStore* settings = nullptr;
  const ClientInfoSettings* clientInfo = nullptr;
  const LauncherHandOver* handOver = nullptr;
};

}  // namespace state


class CClientState {
 public:
  // Creates the managers of the client state through the handed-in services
  // (their failures are reported in a message box captioned "Error";
  // construction goes on).
  explicit CClientState(const state::StateServices& services = {});
  // The same, reading the run's objects from the start.
  CClientState(const state::StateServices& services, const state::StateRunObjects& run);
  ~CClientState();
  CClientState(const CClientState&) = delete;
  CClientState& operator=(const CClientState&) = delete;

  // ---- services ----
  // What the state tells and asks of the rest of the client (the windows, the
  // running mode, the scheduler, the replay, the connection, the managers it
  // makes, the start-up services); its owner hands them in.
  const state::StatePorts& Services() const { return ports_; }
  // The message texts, loaded with the start-up tables in the language the
  // state is handed.
  MsgStringTable& MsgStrings() { return msgStrings_; }
  const MsgStringTable& MsgStrings() const { return msgStrings_; }
  // Hands the state other services; its tables and its scripts follow them.
  void SetServices(const state::StateServices& services);
  void SetErrorBoxes(const ErrorBoxRoute* route) { ports_.SetErrorBoxes(route); }

  // ---- resources ----
  // The resource manager and the character path builder that the state reads
  // its sprites and resource names through (the common sprites, item actions,
  // layer paths). Their owner hands them in and takes them out before they go;
  // without them names come back empty and nothing is loaded.
  void SetResources(CResMgr* resources) { resources_ = resources; }
  // The path builder reads the state's name tables once they are loaded.
  void SetPathBuilder(CUIResourceMgr* paths);
  CResMgr* Resources() const { return resources_; }
  // The file manager of the resource manager: the state's tables and scripts
  // are read through it (loose files only without a resource manager).
  CFileMgr* Files() const;
  CUIResourceMgr* PathBuilder() const { return paths_; }
  // The per-user settings the state reads its stored lists from (the emotion
  // hot-key texts, the accounts with special features); without them the
  // defaults are used.
  void SetSettings(platform::SettingsStore* settings) { settings_ = settings; }
  platform::SettingsStore* Settings() const { return settings_; }
  // The launcher's hand-over of the run (its pay type picks the external
  // settings script); without it the pay type is empty.
  void SetHandOver(const LauncherHandOver* handOver) { handOver_ = handOver; }
  // The display options that the options file fills and saves (those of the
  // render system's owner, handed in for their lifetime); without them the
  // state keeps its own.
  void SetDisplay(DisplaySettings* display) { display_ = display; }
  // The run's edition settings (the client-info file; those of the client
  // that owns them, handed in for their lifetime); without them the defaults.
  void SetClientInfo(const ClientInfoSettings* info) { clientInfo_ = info; }
  const ClientInfoSettings& ClientInfo() const;
  DisplaySettings& Display();

  // ---- lifecycle (ClientState.cpp) ----
  // The start-up initialisation, run once before the main window exists:
  // item information, tip box, random seed, the start tables, map information,
  // options, damage skins and (home service only) the embedded fonts.
  void Init();
  // What Init leaves until the first frame is shown (the job tables); once
  // after Init, else nothing.
  void InitAfterFirstFrame();
  void ClearStatBonus();
  // Numbered client variables.
  int64_t GetInstantVar(int32_t number) const { return m_instantVars.Get(number); }
  void SetInstantVar(int32_t number, int64_t value) { m_instantVars.Set(number, value); }
  // Lets the connection record its last send here and clear variable 5 when it
  // closes (its other hooks stay). The connection must outlive the hooks: the
  // destructor, or RemoveConnectionHooks, takes them out again.
  void InstallConnectionHooks(CConnection& connection);
  void RemoveConnectionHooks();
  // The login secrets: the name or launcher token and the password that the
  // login window or the command line supply. They are refused (false, nothing
  // stored) when they do not fit. WipeLoginSecrets clears both buffers; the
  // login mode calls it as soon as the login packet has been built, and a
  // failed or ended login calls it too.
  bool SetLoginSecrets(std::string_view name, std::string_view password);
  void WipeLoginSecrets();
  // Copies at most kCharSlotRecordCount records (the rest is refused) and
  // returns the number kept; Login().charSlotRecordCount is set to it.
  size_t SetCharSlotRecords(std::span<const CharSlotRecord> records);
  // The map file name without extension; false (the old name kept) when it
  // does not fit in 16 bytes.
  bool SetMapName(std::string_view name) { return Map().name.Set(name); }

  // ---- start-up steps (ClientStateStartup.cpp) ----
  // Every start-up table: LoadStartTables, then LoadJobTables; the result is
  // LoadStartTables' (false without the minimap exception table).
  bool LoadTables();
  // The tables the start reads before its first frame: the sounds, map, text,
  // item and slash-command tables, the scripts (the options and the window
  // layout read them) and the name source of the path builder.
  bool LoadStartTables();
  // The job tables built from the scripts: the body, sprite, head and
  // accessory names, the weapon folders, the job names and the shadow
  // factors. Nothing on the login screen reads them; the characters' screens do.
  void LoadJobTables();
  void LoadOptions();
  void LoadDamageSkinSettings();

  // ---- feature records ----
  // The state of each feature, in a record of its own under state/<feature>/.
  // A new feature adds its record there and one member here.
  state::ItemsRecord& Items() { return items_; }
  const state::ItemsRecord& Items() const { return items_; }
  state::ShopsRecord& Shops() { return shops_; }
  const state::ShopsRecord& Shops() const { return shops_; }
  state::SkillsRecord& Skills() { return skills_; }
  const state::SkillsRecord& Skills() const { return skills_; }
  state::PartyRecord& Party() { return party_; }
  const state::PartyRecord& Party() const { return party_; }
  state::WhisperBlockList& WhisperBlocks() { return whisperBlocks_; }
  const state::WhisperBlockList& WhisperBlocks() const { return whisperBlocks_; }
  state::GuildRecord& Guild() { return guild_; }
  const state::GuildRecord& Guild() const { return guild_; }
  state::GuildEmblemCache& Emblems() { return emblems_; }
  state::MemorialRecord& Memorial() { return memorial_; }
  const state::MemorialRecord& Memorial() const { return memorial_; }
  state::MileageRecord& Mileage() { return mileage_; }
  const state::MileageRecord& Mileage() const { return mileage_; }
  state::QuestsRecord& Quests() { return quests_; }
  const state::QuestsRecord& Quests() const { return quests_; }
  state::ExchangeRecord& Exchange() { return exchange_; }
  const state::ExchangeRecord& Exchange() const { return exchange_; }
  state::VendingRecord& Vending() { return vending_; }
  const state::VendingRecord& Vending() const { return vending_; }
  state::MailRecord& Mail() { return mail_; }
  state::PartyBookingList& Booking() { return booking_; }
  const state::PartyBookingList& Booking() const { return booking_; }
  const state::MailRecord& Mail() const { return mail_; }
  state::CompanionsRecord& Companions() { return companions_; }
  const state::CompanionsRecord& Companions() const { return companions_; }
  state::OptionsRecord& Options() { return options_; }
  const state::OptionsRecord& Options() const { return options_; }
  state::CharacterRecord& Character() { return character_; }
  const state::CharacterRecord& Character() const { return character_; }
  state::StatusRecord& Status() { return status_; }
  const state::StatusRecord& Status() const { return status_; }
  state::LoginRecord& Login() { return login_; }
  const state::LoginRecord& Login() const { return login_; }
  state::MapRecord& Map() { return map_; }
  const state::MapRecord& Map() const { return map_; }
  state::ChatRecord& Chat() { return chat_; }
  const state::ChatRecord& Chat() const { return chat_; }
  state::ConnectionRecord& Connection() { return connection_; }
  const state::ConnectionRecord& Connection() const { return connection_; }
  state::ActorsRecord& Actors() { return actors_; }
  const state::ActorsRecord& Actors() const { return actors_; }
  state::BattleRecord& Battle() { return battle_; }
  const state::BattleRecord& Battle() const { return battle_; }
  state::NpcRecord& Npc() { return npc_; }
  const state::NpcRecord& Npc() const { return npc_; }
  // The player's status icons as the map server's status packets keep them.
  StatusIconList& StatusIcons() { return statusIcons_; }
  const StatusIconList& StatusIcons() const { return statusIcons_; }

  // ---- item and shop operations (ItemLists.cpp) ----
  // A goods record from the compact entry; with sell, the inventory's record
  // of the entry's index with the shop's values over it (nothing when the
  // index is not held).
  void AddNpcShopItem(const SIMPLE_ITEM_ENTRY& entry, bool sell);
  void AddNpcShopItemWithCount(const SIMPLE_ITEM_ENTRY& entry, int32_t count, int16_t weight);
  // A sale pick, merged by index, never more than the inventory holds.
  void AddSellItem(const ITEM_INSTANCE& record);
  void ClearMyExchangeOffer();
  void ClearPartnerExchangeOffer();
  ITEM_INSTANCE GetMyExchangeItem(int slot) const;
  ITEM_INSTANCE GetPartnerExchangeItem(int slot) const;

  // ---- equipment (Equipment.cpp) ----
  bool SetEquipItem(const ITEM_INSTANCE& record);
  bool SetEquipViewItem(const ITEM_INSTANCE& record);
  void ClearEquipSlots();
  void ClearEquipViewSlots();
  ITEM_INSTANCE GetEquipSlotItem(int slot) const;
  ITEM_INSTANCE GetEquipViewItem(int slot) const;
  // The first record with that inventory index; its slot goes to *slot (not
  // written when nothing matches).
  ITEM_INSTANCE FindEquipItem(int32_t index, int* slot) const;
  ITEM_INSTANCE FindSpecialEquipItem(int32_t index, int* slot) const;
  // The record now worn where the given item would go, or null. The pointer
  // stays valid until that slot or list changes.
  const ITEM_INSTANCE* GetWornItemAtLocation(const ITEM_INSTANCE* record) const;

  // ---- special equipment and the swap set (SpecialEquip.cpp) ----
  // An item goes into every slot of its location with a count of 1.
  bool SetSpecialEquipItem(const ITEM_INSTANCE& record);
  void ClearSpecialEquipItems();
  // A copy of slot 0-9; an empty record for 15 and any other slot.
  ITEM_INSTANCE GetSpecialEquipItem(int slot) const;
  // The special item worn at the location goes back to the inventory (with
  // its chat line) and its slots empty; 0x8000 takes off the ammunition.
  bool UnequipSpecialItem(int32_t location);
  // Distinct inventory indices other than 0 in the special or ordinary array.
  int CountSpecialEquipItems() const;
  int CountEquipItems() const;
  // The swap set: the normal array stops at the first slot outside it (and
  // keeps the ammunition's index), the special one passes such slots over.
  bool SetSwapSetItem(const ITEM_INSTANCE& record);
  bool SetSwapSetSpecialItem(const ITEM_INSTANCE& record);
  void UnequipSwapSetItem(const ITEM_INSTANCE& record);
  void UnequipSwapSetSpecialItem(const ITEM_INSTANCE& record);
  void ClearSwapSetItems();
  void ClearSwapSetSpecialItems();
  // Slot 0-9 of a swap array; slot 15 of the normal one is the inventory
  // entry of the swap set's ammunition; an empty record otherwise.
  ITEM_INSTANCE GetSwapSetItem(int slot) const;
  ITEM_INSTANCE GetSwapSetSpecialItem(int slot) const;
  bool IsInSwapSets(int32_t index) const;
  // The inventory entry of the index, else the worn record of the location
  // that holds it (the last one looked at when none does); empty for index 0.
  ITEM_INSTANCE FindWornOrHeldItem(int32_t index, int32_t location) const;
  // The equipment window's view and the item windows hear of a swap-set change.
  void RefreshSwapSet();

  // ---- the attachments of the mail being written (mail/MailAttachments.cpp) ----
  // Adds to the used slot of the same inventory index, else takes the first
  // free slot (nothing when all five are used); the compose window rebuilds.
  void AddMailAttachment(const ITEM_INSTANCE& record);
  // Takes the first free slot without merging or telling the window (an
  // opened mail's items).
  void AddMailAttachmentUnmerged(const ITEM_INSTANCE& record);
  // Every used slot goes back to the inventory and the attachments are
  // cleared, in one step (the item windows refresh once when any went back);
  // slots holding a read mail's items are only cleared.
  void ReturnMailAttachments();
  int CountMailAttachments() const;
  // A copy of slot 0-4; an empty record for any other slot.
  ITEM_INSTANCE GetMailAttachment(int slot) const;

  // ---- party, friends, mini-party entries (PartyLists.cpp) ----
  void AddPartyMember(const MemberInfo& record);
  void RemovePartyMemberByName(std::string_view name);
  void ClearParty();
  // The member's dead flag, and its job and level; nothing for a stranger.
  void SetPartyMemberValue(uint32_t accountId, int32_t value);
  void SetPartyMemberValues(uint32_t accountId, uint16_t first, uint16_t second);
  void SetPartyMemberState(uint32_t accountId, int32_t value);
  MemberInfo FindPartyMember(uint32_t accountId) const;
  MemberInfo FindPartyMemberByName(std::string_view name) const;
  MemberInfo GetPartyMemberAt(int n) const;
  uint32_t GetPartyMemberIdByName(std::string_view name) const;
  int GetPartyMemberCount() const;
  int GetOnlinePartyMemberCount() const;
  static uint32_t GetMemberColor(int position);
  int AddFriend(const MemberInfo& record);
  int RemoveFriend(uint32_t charId);
  void ClearFriends();
  MemberInfo GetFriendAt(int n) const;
  int GetFriendCount() const;
  void ClearMiniPartyEntries();
  MiniPartyEntry GetMiniPartyEntry(int32_t memberId) const;

  // ---- window refresh and game notifications (Notifications.cpp) ----
  void RefreshStatus();
  void RefreshWindows();
  void RefreshJobDisplays();
  void RefreshHomunWindow();
  void RefreshMercWindow();
  void RefreshMessengerWindow();
  void RefreshPartyWindow();
  void RefreshCartWindow();
  void RefreshStorageWindow();
  void RefreshMirrorItemWindow(int kind);
  void RefreshShopMakeWindow(int which, int32_t value);
  void RefreshEquipSlots();
  void SetMyExchangeAmount(int32_t amount);
  void SetPartnerExchangeAmount(int32_t amount);
  void SetEquipWndValue(int32_t value);
  void SetBasicInfoValueA(int32_t value);
  void SetBasicInfoValueB(int32_t value);
  void SetJob(int32_t job);
  void SendPetAutoFeeding(bool on);
  void SendHomunAutoFeeding(bool on);
  void SetPetAutoFeeding(int on);
  void SetHomunAutoFeeding(int on);
  // record: the ranking packet's record; on with fewer than 88 bytes does nothing.
  void SetRankingDisplay(bool on, std::span<const uint8_t> record);
  void RefreshMonsterSnap(int skillMode);
  // The player's skill tree for the job and the jobs it inherits from.
  void RebuildSkillTree();

  // ---- item, equipment and trade operations (ItemOperations.cpp) ----
  bool OnEquipItem(const ITEM_INSTANCE& record);
  bool OnUnequipItem(int32_t location, int32_t index);
  void SetEquippedAmmo(int32_t index);
  void SetSwapSetAmmo(int32_t index);
  void SetEquipSlotRecord(int slot, const ITEM_INSTANCE& record);
  void SetSpecialEquipSlotRecord(int slot, const ITEM_INSTANCE& record);
  bool AddMyExchangeItem(const ITEM_INSTANCE& record);
  void AddPartnerExchangeItem(const ITEM_INSTANCE& record);
  bool IsMyExchangeOfferFull() const;
  bool IsInMyExchangeOffer(int32_t index) const;
  void CollectBuyingStoreSellables();
  void CollectBuyingStoreItemsByIndex(std::span<const uint16_t> indexes);
  void CollectBuyingStoreCandidates();
  bool IsBuyingStoreItemId(int32_t itemId) const;
  bool IsEquippedIndex(int32_t index) const;
  bool IsItemIdEquipped(int32_t itemId) const;
  bool IsItemIdEquippedRefined(int32_t itemId, int32_t minimum) const;
  bool HasEnoughForSale() const;

  // ---- option, hot-key and emotion queries (QueryOptions.cpp) ----
  // The script's value of an option (script function "l_GetOptionValue"), or
  // the fallback when it answers -1 ("-1" for texts) or the call fails.
  int32_t GetOptionValue(std::string_view name, int32_t fallback) const;
  float GetOptionValueFloat(std::string_view name, float fallback) const;
  std::string GetOptionValueText(std::string_view name, std::string_view fallback) const;
  // A braced identifier text; the fallback unless all its 11 fields parse.
  GUID GetOptionValueGuid(std::string_view name, const GUID& fallback) const;
  // The same through "l_GetDefaultOptionValue" (the values a reset puts back).
  int32_t GetDefaultOptionValue(std::string_view name, int32_t fallback) const;
  float GetDefaultOptionValueFloat(std::string_view name, float fallback) const;
  std::string GetDefaultOptionValueText(std::string_view name, std::string_view fallback) const;
  // Whether the first word of a chat text is an emotion command (the script
  // function "ReqEmotionByMsgStr", which also asks for the emotion).
  bool IsEmotionCommand(const char* text) const;
  // The ten emotion hot-key texts (Alt + 1 ... Alt + 0): the built-in message
  // texts, replaced by the non-empty values "0" to "9" under the program's key
  // "\ShortCutList\"; a stored old default follows the running language.
  void LoadEmotionHotkeyTexts();
  std::vector<std::string>& EmotionHotkeyTexts() { return Options().emotionHotkeys[0]; }
  const std::vector<std::string>& EmotionHotkeyTexts() const { return Options().emotionHotkeys[0]; }

  // ---- option-file lines (OptionWriters.cpp) ----
  // Each appends one line "OptionInfoList["key"] = value\r\n" to the open
  // options file (see state/OptionWriters.h for the quoting); a line too long
  // for the line buffer is not written.
  static void WriteOptionInt(CFile& file, std::string_view key, int32_t value);
  static void WriteOptionFloat(CFile& file, std::string_view key, float value);
  static void WriteOptionString(CFile& file, std::string_view key, std::string_view value);
  static void WriteOptionGuid(CFile& file, std::string_view key, const GUID& value);

  // ==== Part two: start-up loading, commands, jobs, options and small files ====

  // ---- start-up table loading (StartupTables.cpp) ----
  // The two-table reload of the message texts, forbidden words, XML tables,
  // map display names and item tables (the login mode on service "uae").
  void ReloadTextTables();
  // The nine view-point values of a map (a shared vector of nine empty texts
  // and found 0 when the map is not in the table).
  const std::vector<std::string>& GetViewPoint(std::string_view mapName, int* found) const;
  // Converts the per-group map positions and group bounds from the 1280 x 1024
  // design layout to a screen of that size.
  void ScaleMapPositions(int screenWidth, int screenHeight);
  // The single loaders (each empties its table first).
  bool LoadMp3NameTable();
  bool LoadIndoorRswTable();
  bool LoadMapNameTable();
  bool LoadBuyingStoreItemList();
  bool LoadMinimapExceptionTable();
  bool LoadViewPointTable();
  bool LoadFogParameterTable();
  bool LoadMapPosTable();
  void LoadShadowFactors();
  void LoadXmlTables();
  // Empties the five attachment slots and the money sent with the mail.
  void ClearMailAttachments();

  // ---- slash commands and the chat-line parser (SlashCommands.cpp, ChatParser.cpp) ----
  void BuildSlashCommandTables();
  // The code of a command word (3 when the word is not in the table).
  int32_t FindSlashCommand(std::string_view word) const;
  // Classifies a typed line: the command code, up to three argument strings
  // (args must hold three strings, empty on entry) and the offset of the
  // message text in the line (-1 when there is none).
  int32_t ParseChatCommand(const char* line, int32_t* code, std::string* args);
  // Whispers "(Hi) " and the text ("*^_^*" for a null text) to every friend.
  void SendGreetingToFriends(const char* text);
  // The whispers sent at once to several names (the greeting raises it by
  // one per friend, capped at 40) whose results are still to come: while it
  // is above 0 a whisper is not counted as a repeated line, and the result
  // of each one lowers it and is not shown.
  uint8_t PendingWhisperCount() const { return whisperCount_; }
  void SetPendingWhisperCount(int count) { whisperCount_ = static_cast<uint8_t>(count < 0 ? 0 : count > 40 ? 40 : count); }

  // ---- job and class names (JobNames.cpp) ----
  void BuildJobSpriteTables();
  void BuildJobNames();

  // ---- Lua data files and script-backed item settings (LuaDataFiles.cpp) ----
  void LoadLuaDataFiles();
  // The current alpha (0-255) of a see-through item; 255 for an id without a record.
  int32_t GetItemTransparency(int32_t itemId) const;

  // ---- hit sounds (HitSounds.cpp) ----
  void BuildArmourSoundTable();
  void BuildWeaponHitSoundTable();
  // The wave of a weapon hit, or null for no sound. The text stays valid until
  // the tables are rebuilt.
  const char* GetWeaponHitSound(int32_t weaponId) const;

  // ---- start values and resets (StartValues.cpp) ----
  void ResetPlayState();
  void InitStartValues();
  void ClearCharacterLists();
  void ClearInventoryAndEquipment();
  void ClearHomunInfo();
  void ClearMercInfo();
  void ResetStoreSearch();

  // ---- sprite and palette paths (SpritePaths.cpp) ----
  std::string GetBodyActPath(int32_t job, int32_t sex, int32_t costume, int32_t mado) const;
  std::string GetBodySprPath(int32_t job, int32_t sex, int32_t costume, int32_t mado) const;
  std::string GetBodyPath(int ext, int32_t raceJob, int32_t jobIndex, int32_t sex, int32_t costume) const;
  std::string GetHeadActPath(int32_t job, int32_t sex, int32_t& style) const;
  std::string GetHeadSprPath(int32_t job, int32_t sex, int32_t& style) const;
  std::string GetMyHeadActPath();
  std::string GetMyHeadSprPath();
  std::string GetAccessoryActPath(int32_t job, int32_t sex, int32_t view) const;
  std::string GetAccessorySprPath(int32_t job, int32_t sex, int32_t view) const;
  std::string GetShieldActPath(int32_t job, int32_t sex, int32_t shield) const;
  std::string GetShieldSprPath(int32_t job, int32_t sex, int32_t shield) const;
  std::string GetHeadPalettePath(int32_t style, int32_t job, int32_t sex, int32_t palette) const;
  std::string GetMyHeadPalettePath() const;
  std::string GetBodyPalettePath(int32_t job, int32_t sex, int32_t palette, int32_t costume, int32_t mado) const;
  std::string GetImfPath(int32_t job, int32_t sex) const;
  // Writes "유저인터페이스\item\<resource>.bmp" into out; the byte count.
  int GetItemBmpPath(std::string_view itemIdText, std::string& out, bool identified) const;
  std::string GetItemSpriteName(std::string_view itemIdText, bool identified) const;
  std::string GetItemActionName(std::string_view resourceName) const;
  // Makes the path builder read this object's name tables (done by LoadTables).
  void InstallNameSource();
  void RemoveNameSource();

  // ---- client-state queries (StateLookups.cpp) ----
  uint32_t GetServerTime() const;
  int32_t GetSkillLevel(int32_t skillId) const;
  int32_t GetHomunSkillLevel(int32_t skillId) const;
  int32_t GetMercSkillLevel(int32_t skillId) const;
  int32_t LookupSkillIdMapA(int32_t key) const;
  int32_t LookupSkillIdMapB(int32_t key) const;
  // Clears and fills the skill attack-effect and hit-effect maps.
  void InitSkillEffectTables();
  float GetShadowFactor(int32_t job, int alternate) const;
  int32_t GetDisplayJob() const;
  std::string GetJobName(int32_t job, int32_t sex);
  std::string GetJobSpriteName(int32_t jobIndex) const;
  static void GetHeadDefaultStyle(int32_t& style, int32_t job);
  bool IsDrawOnTop(int32_t view, int32_t layer, int32_t flag) const;
  std::string GetMapDisplayName(std::string_view mapName) const;
  std::string GetMp3Name(std::string_view mapName) const;
  const std::vector<std::string>& GetFogParameter(std::string_view mapName, int* found) const;
  // The sound of a hit on an actor of the job, or null.
  const char* GetHitSoundName(int32_t job) const;
  static const char* GetEnemyHitSound(int kind);
  int32_t GetRealWeaponId(int32_t value) const;
  uint32_t GetItemNameColor(const ITEM_INSTANCE& record) const;
  std::string GetAssistAddr() const;
  // 0 when the second name looks like the first, 1 otherwise.
  int32_t IsLookAlikeName(std::string_view first, std::string_view second) const;
  std::string GetShortcutSlotName(int slot) const;
  void ResetShortcutSlotNames();

  // ---- job predicates and weapon choices (JobWeapon.cpp) ----
  bool IsOrdinaryNpcJob(int32_t job) const;

  // ---- options file (OptionsFile.cpp) ----
  void SaveOptions();

  // ---- external settings (ExternalSettings.cpp) ----
  void LoadExternalSettings();

  // ---- mini-party file (MiniPartyFile.cpp) ----
  void SaveMiniPartyInfo();
  void LoadMiniPartyInfo();

  // ---- emblem cache (EmblemCache.cpp) ----
  // An emblem from the map server (its bytes stored as they came) or one put
  // together from its pieces (the picture, compressed when stored).
  void StoreGuildEmblem(const uint8_t* data, size_t length, int32_t guildId, int32_t version,
                        state::EmblemBytes bytes);
  // The cache file name of a guild's emblem ("" for none known); a missing
  // file is queued for download unless a replay plays.
  std::string GuildEmblemFile(int32_t guildId, bool replayPlaying);

  // ---- name, text and access queries (NameQueries.cpp) ----
  static bool HasEdgeSpace(std::string_view text);
  bool AlwaysFalse(int32_t, int32_t) const { return false; }
  bool IsFriendName(std::string_view name) const;
  bool IsSimilarToFriendName(std::string_view name) const;
  bool IsGuildMemberOrMasterName(std::string_view name) const;
  bool IsSimilarToGuildMemberName(std::string_view name) const;
  bool IsGuildMemberAccount(uint32_t accountId) const;
  bool IsGuildMemberCharacter(uint32_t charId) const;
  bool IsKnownName(std::string_view name) const;
  bool IsInNameList(std::string_view name) const;
  bool IsIndoorMap(std::string_view mapName) const;
  bool HasMinimap() const;
  // The renderer's screen distortion runs in its mode 2.
  bool IsSpecialDisplayMode() const;
  bool IsServiceKorea() const;
  bool HasSpecialAccess(int kind) const;
  static std::string UnderscoresToSpaces(std::string_view source);
  static void DiscardText(std::string) {}

  // ---- server time, small lists and start-up helpers (ServerTime.cpp) ----
  void SetServerTimeBase(uint32_t serverTick);
  void SyncServerTime(uint32_t serverTick);
  int32_t AddPingSample(int32_t milliseconds);
  void SetPlayerStartPos(int32_t x, int32_t y, int32_t direction);
  void SetGuildSkillLevel(int32_t skillId, int32_t level);
  void SetHomunSkillLevel(int32_t skillId, int32_t level);
  void SetMercSkillLevel(int32_t skillId, int32_t level);
  void AddMiniPartyEntry(int32_t memberId, int32_t dockingSlot);
  void RemoveMiniPartyEntry(int32_t memberId);
  void SetMiniPartySlot(int32_t memberId, int32_t dockingSlot);
  bool HasMiniPartyEntries() const { return !Party().miniPartyEntries.empty(); }
  void SetFriendName(uint32_t charId, std::string_view name);
  // Maker ids whose names chat labels wait for: recorded once each, and taken
  // out again when the name is delivered (true when the id was waited for).
  void AddAwaitedMakerId(uint32_t charId) { Chat().awaitedMakerIds.insert(charId); }
  bool TakeAwaitedMakerId(uint32_t charId) { return Chat().awaitedMakerIds.erase(charId) != 0; }
  int SetFriendOffline(uint32_t accountId, uint32_t charId, int32_t offline);
  void SetShortcutSlotName(std::string_view name, int slot);
  void ShowPendingIdMessage(int32_t id, std::string_view text);
  void PreloadCommonSprites();
  void LoadNavigationScripts();
  void LoadTransparentItemsAgain();

  // ---- player identity and small queries (QueryIdentity.cpp) ----
  // The name is kept masked; the plain name exists only in the state's one
  // buffer that GetCharName fills anew on every call (64 bytes and a 0 byte).
  // SetCharName keeps at most 64 bytes.
  void SetCharName(std::string_view name);
  const char* GetCharName() const;
  // The sex (0 female, 1 male), kept in two copies; reading puts the first
  // copy back in line with the second.
  int32_t GetSex() const;
  int32_t SetSex(int32_t value);
  // The two values of a summoned unit as one 64-bit value (first value in the
  // low half), -1 when absent: from Companions().summonedUnitValues / Companions().summonedUnits.
  int64_t GetSummonValues(int32_t id) const;
  int64_t GetSummonValues2(int32_t id) const;
  void RemoveSummon(int32_t id);
  // The value of the first pair of Companions().summonList with that id, or 0.
  int32_t GetAttachedValue(int32_t id) const;
  // The actor that the player's mercenary (else homunculus) holds as its
  // linked actor, when that actor is in the world; else 0.
  uint32_t GetCompanionTarget() const;
  int32_t GetPaletteJobId(int32_t job) const;

  // ---- id-range lookups (IdPredicates.cpp) ----
  // Whether the id (not -1) is the player's homunculus, mercenary or pet; the
  // companion test also takes the fourth unit and the summoned units.
  bool IsMyHomunculusId(int32_t id) const;
  bool IsMyMercenaryId(int32_t id) const;
  bool IsMyPetId(int32_t id) const;
  bool IsMyCompanionId(int32_t id) const;
  // The first party entry with that account id decides; with onlineOnly an
  // entry marked offline gives false.
  bool IsPartyMember(uint32_t accountId, bool onlineOnly) const;
  // A property of the current map (Map().key) in the map-property table; 0 when absent.
  int32_t MapProperty(int32_t property) const;
  // The run's map-property table (map key, property -> value); unset: the
  // query services answer.
  std::function<int32_t(int32_t mapKey, int32_t property)> m_mapProperties;
  int32_t MapHasProperty7() const { return MapProperty(7); }
  int32_t MapHasProperty8() const { return MapProperty(8); }
  int32_t MapHasProperty9() const { return MapProperty(9); }
  int32_t MapHasProperty15() const { return MapProperty(15); }
  int32_t MapHasProperty16() const { return MapProperty(16); }
  int32_t MapHasProperty17() const { return MapProperty(17); }
  int32_t MapHasProperty18() const { return MapProperty(18); }
  int32_t MapHasProperty19() const { return MapProperty(19); }
  bool HasKeyedRecords() const;
  bool HasKeyedRecord(int32_t key) const;

  // ---- job tables (JobTables.cpp) ----
  // The job a mounted or alternate-body id stands for, or the id unchanged.
  int32_t GetBaseJob(int32_t job) const;
  // The job of an inheritance step: JobInheritTable[step], mapped through
  // JOB_INHERIT_LIST2 when that table lists it.
  int32_t GetInheritedJob(int32_t step) const;
  // The sprite override job: the first of priorities 2, 1, 0 (Character().idSlots) that
  // is not -1.
  int32_t GetSpriteOverrideJob() const;
  // Sets the priorities whose flag is set to -1.
  void ResetIdSlots(bool priority2, bool priority1, bool priority0);

  // ---- sprite name tables (SpriteNames.cpp) ----
  // Fills the job folder table of the weapon sprites (m_jobWeaponFolders).
  void InitJobWeaponFolders();
  // The job folder of a job (by its job index); the default folder outside the table.
  std::string GetJobWeaponFolder(int32_t job) const;
  // Copies of the name-table entries; an index outside a table gives "" (the
  // accessory name gives "_병아리모자").
  std::string GetJobBodyName(int32_t jobIndex) const;
  std::string GetSexName(int32_t sex) const;
  // The weapon name of the real weapon id ("GetRealWeaponId"; the view id
  // itself when the call fails).
  std::string GetWeaponName(int32_t view) const;
  std::string GetAccessoryName(int32_t view) const;
  std::string GetShieldName(int32_t view) const;
  // Forwarders to the character path builder (CUIResourceMgr); ext is its
  // CUIResourceMgr::kAct or kSpr. Each returns out.
  std::string& GetRobeResName(std::string& out, int ext, int32_t job, int32_t sex, int32_t robe) const;
  std::string& GetRobeJobResName(std::string& out, int ext, int32_t job, int32_t sex, int32_t robe) const;
  std::string& GetWeaponResName(std::string& out, int ext, int32_t job, int32_t sex, int32_t weapon,
                                int32_t weaponItem) const;
  std::string& GetWeaponLayerResName(std::string& out, int ext, int32_t job, int32_t sex, int32_t weapon,
                                     int32_t weaponItem, int32_t glow) const;
  // The accessory's sprite or action resource; null when it has no path or
  // does not load.
  CRes* GetAccessoryRes(int ext, int32_t job, int32_t sex, int32_t view) const;

  // ---- queries by job class (QueryJobClasses.cpp) ----
  // The level caps of m_jobEffects that apply to a job: the first class test
  // that holds picks it (fourth, third, upper, 4190-4193, 4211 group, Doram,
  // else the default; the job caps also know the super novices, the
  // transcendent second jobs and the novices).
  int32_t GetMaxBaseLevel(int32_t job) const;
  int32_t GetMaxJobLevel(int32_t job) const;
  // Sets up the skill-tree view from the player's job and the jobs it inherits
  // from (script functions "GetInheritJob" and "InitSkillTreeView").
  void InitSkillTreeView();
  // The display name of the current map (Map().name with ".rsw").
  std::string GetCurrentMapDisplayName() const;
  // Whether a skill may target the low-level party member of that actor id
  // (the player at base level 70 or above, not small-bodied, the switch on,
  // the actor in the world, in the party by name and at level 50 or below).
  bool CanTargetLowLevelPartyMember(int32_t actorId) const;

  // ---- client-state helpers (StateHelpers.cpp) ----
  // Current weight x 100 / maximum weight; 0 when either is 0 or less.
  int32_t GetWeightPercent() const;
  // The script's "IsTopLayer" for the view id (the current view id Character().topLayerView
  // for -1); false when the call fails.
  bool IsTopLayer(int32_t viewId) const;
  // The first running delay of the skill (or of the shared skill 577) decides:
  // false until 100 ms before its end; true when none matches.
  bool IsSkillDelayOver(int32_t skillId) const;
  // True, and the time stored, when at least intervalMs passed since the last
  // time it was true (the first call is always true).
  bool TryThrottle(int64_t intervalMs);
  // Stores a changed flag and writes message 3852 (flag 1) or 3853 as a red chat line.
  void SetHideOtherPlayers(uint8_t flag);
  // When the request of kind 2 is armed: clears the pending mark, sends packet
  // 0x0B11 {0x07F4} and disarms the request.
  void SendPendingRequest();
  // Replaces the value of the first pair of Companions().summonList with the key, or appends the pair.
  void SetPairValue(int32_t key, int32_t value);
  // Stores the value in m_kindValues[kind] for kind 0-2.
  void SetValueByKind(int32_t value, int32_t kind);
  // Seven flags to 1, the selection to -1, three values to 0.
  bool ResetCharacterFlags();
  // The progress record of the key, inserted (present flag 1, all else 0) when absent.
  ACHIEVEMENT_PROGRESS* GetOrAddKeyedEntry(int32_t key);
  // The same find-or-insert on the list control's map (Quests().listEntries).
  ACHIEVEMENT_PROGRESS* GetOrAddMapEntry(int32_t key);
  // Gives amount of the first mail attachment with that inventory index (and a
  // count) back to the inventory; the mail-compose window is told to rebuild.
  void ReturnMailAttachment(int32_t inventoryIndex, int32_t amount);

  // ==== Fields ====
  // Fields that belong to no feature yet; new ones go into a feature record.

  // Name tables and small values.
  int32_t m_commandValue = 0;
  int32_t m_commandValue2 = 0;
  std::array<std::string, kHeadNameCount> m_headNumberNamesMale;
  std::array<std::string, kHeadNameCount> m_headNumberNamesFemale;
  std::vector<const char*> m_jobSpriteNames;  // texts of the built-in tables
  std::vector<const char*> m_jobShieldNames;  // texts of the built-in tables
  std::vector<std::string> m_jobNames;
  std::map<int32_t, std::string> m_femaleJobNames;
  std::map<int32_t, std::string> m_maleJobNames;
  std::vector<const char*> m_bodyPaletteNames;  // texts of the built-in tables
  std::array<std::string, kSlotTextCount> m_slotTexts;

  int32_t m_replayValues[2] = {};

  // Other state.
  std::map<int32_t, float> m_shadowFactors;
  std::vector<const char*> m_armourHitSounds;  // texts of the built-in tables
  std::vector<std::string> m_weaponHitWaves;
  std::vector<const char*> m_jobBodyNames;  // texts of the built-in tables
  std::array<std::string, 2> m_sexNames;
  std::array<std::string, kWeaponNameCount> m_weaponNames;
  std::vector<std::string> m_accessoryNames;
  std::vector<std::string> m_shieldNames;
  int32_t m_lastQueryValue = 0;
  CCommonObject m_textTableReader;
  // The forbidden words of "manner.txt", read with the other start-up tables.
  CMannerFilter m_mannerFilter;
  // The item tables (descriptions, cards, books, metal processing, move
  // restrictions), read with the other start-up tables; item records name
  // themselves through them.
  ItemTables m_itemTables;
  std::unique_ptr<script::CLuaBridge> m_luaBridge;
  int32_t m_itemStoreValues[3] = {};
  std::vector<std::string> m_doramHeadNamesMale;
  std::vector<std::string> m_doramHeadNamesFemale;
  std::set<int32_t> m_idSet;
  CInstantVar m_instantVars;
  std::vector<std::string> m_effectNames;
  int32_t m_webValue = 0;
  std::array<std::string, 3> m_msgEffectNames;

  // Values of the windows that the refresh operations store.
  int32_t m_rankingScheduleId = 0;

  // Fields of the queries.
  std::vector<std::string> m_jobWeaponFolders;  // job folder of the weapon sprites by job index
  std::list<KeyedRecord> m_keyedRecords;
  uint32_t m_throttleTime = 0;                   // the last time TryThrottle passed
  bool m_throttleSet = false;
  int32_t m_pendingMark = 0;
  int32_t m_kindValues[3] = {};
  int32_t m_characterFlags[7] = {};
  int32_t m_characterSelection = 0;
  int32_t m_characterValues[3] = {};

  // ==== Fields of part two ====
  uint8_t m_newLayerTable = 0;               // the "_New_" 2D layer tables ran
  int32_t m_damageSkinCount = 0;
  int32_t m_damageMillionUnit = 0;
  std::vector<SlashCommandEntry> m_commandList;
  std::vector<WindowNameEntry> m_windowNames;
  std::vector<std::string> m_hotkeyLabels;
  JobEffectSettings m_jobEffects;
  PlayStartValues m_playStart;
  int32_t m_requestValues[3] = {};           // three request and swap-set values
  std::vector<std::string> m_nameList;       // filled by the map-server accept handler

 private:
  bool jobTablesPending_ = false;  // Init left the job tables to InitAfterFirstFrame
  state::StatePorts ports_;
  state::ItemsRecord items_{&ports_};
  state::ShopsRecord shops_{&ports_};
  state::SkillsRecord skills_;
  state::PartyRecord party_;
  state::WhisperBlockList whisperBlocks_;
  state::GuildRecord guild_;
  state::GuildEmblemCache emblems_;
  state::QuestsRecord quests_;
  state::MemorialRecord memorial_;
  state::MileageRecord mileage_;
  state::MailRecord mail_;
  state::PartyBookingList booking_;
  state::ExchangeRecord exchange_;
  state::VendingRecord vending_;
  state::CompanionsRecord companions_;
  state::OptionsRecord options_;
  state::CharacterRecord character_;
  state::StatusRecord status_;
  state::LoginRecord login_;
  state::MapRecord map_;
  state::ChatRecord chat_;
  state::ConnectionRecord connection_;
  state::ActorsRecord actors_;
  state::BattleRecord battle_;
  state::NpcRecord npc_;
  StatusIconList statusIcons_;
  MsgStringTable msgStrings_{ports_.Language()};
  CConnection* hookedConnection_ = nullptr;
  uint8_t whisperCount_ = 0;
  CResMgr* resources_ = nullptr;
  CUIResourceMgr* paths_ = nullptr;
  // The path builder's view of the name tables (made when they are loaded).
  std::unique_ptr<CharacterNameSource> names_;
  platform::SettingsStore* settings_ = nullptr;
  const LauncherHandOver* handOver_ = nullptr;
  DisplaySettings* display_ = nullptr;
  const ClientInfoSettings* clientInfo_ = nullptr;
  std::unique_ptr<DisplaySettings> ownDisplay_;
  // GetCharName's result: the 64 name bytes and a terminator never overwritten.
  mutable char plainCharName_[kCharNameSize + 1] = {};
};
