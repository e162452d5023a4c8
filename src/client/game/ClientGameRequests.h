#pragma once
// The facts the game mode's chat, item, shop and replay-record messages read,
// in the composed client: the client state's lists and character, the map
// ports' session facts. What the client does not hold yet answers "nothing
// there" and is named once in the log.
#include <functional>
#include <set>
#include <string>

#include "mode/game/ChatBanLogPort.h"
#include "mode/game/GameRequestPorts.h"

class CClientState;
class CClanInfoMgr;
class CLanguage;
class CTagMgr;
class CGameActor;
class CGameMode;
class StatusIconList;
class ChatPort;
class ClientReplay;
class SessionPort;
struct LoginRunState;
class UIWindowMgr;

class ClientGameRequests : public PlayerRequestFacts, public ChatBanLogPort {
 public:
  // The window manager, the running game mode (whose held object a drop
  // hands on) and the replay object of the run; the player's status list
  // (the status packets keep it) and the clan record the clan packets fill
  // (null before the managers exist), the window system's tag manager and
  // the keyboard's language object; the login's run state names the server
  // the chat bans are logged on.
  ClientGameRequests(CClientState& state, SessionPort& session, ChatPort& chat, UIWindowMgr& windows,
                     std::function<CGameMode*()> game, ClientReplay& replay,
                     std::function<const StatusIconList&()> statusIcons, std::function<CClanInfoMgr*()> clanInfo,
                     std::function<CTagMgr*()> tags, std::function<CLanguage*()> language,
                     const LoginRunState& login)
      : tags_(std::move(tags)),
        language_(std::move(language)),
        statusIcons_(std::move(statusIcons)),
        clanInfo_(std::move(clanInfo)),
        state_(state),
        session_(session),
        chat_(chat),
        windows_(&windows),
        replay_(&replay),
        game_(std::move(game)),
        login_(login) {}

  // The chat window's last line: kept here until the window manager holds it.
  // The window manager's last chat text: the typed line, or the pending
  // whisper text (an automatic reply) that message 11 sends.
  std::string LastChatText() override;
  void SetLastChatText(std::string_view text) override;
  // A status in the player's status list (107: chat ban).
  bool HasStatus(int id) override;
  std::string CharName() override;
  int ServiceType() override;
  int ServerType() override;
  int BaseLevel() override;
  int Rand() override;
  std::string UnscrambleText(std::string_view text) override;
  bool IsAdminAccount(uint32_t accountId) override;
  // A chat ban given (recorded for the actor in the world) or lifted (the
  // actor's last record removed, with a message box saying how it went).
  void RecordChatBan(uint32_t accountId, bool give, int32_t minutes) override;
  int DisplayJob() override;

  RequestItem InventoryItem(int32_t index) override;
  // The player's own trade offer: an index already in it, and the slots in use.
  bool InExchangeOffer(int32_t index) override;
  int ExchangeOfferCount() override;
  // The guild-storage mode picks the guild's packet ids for storage moves.
  bool StorageFlag() override;
  // The entry asked to move is marked until the server's answer replaces the lists.
  void MarkItemMoving(ItemList list, int32_t index) override;
  void ClearNpcShopLists() override;
  void ClearBuyingStoreItems() override;
  void ClearMailAttachments() override;
  void ReturnMailAttachments() override;
  void RebuildShopPurchaseList() override;
  std::vector<RequestItem> ShopPurchaseList() override;
  std::vector<RequestItem> PurchaseList() override;
  std::vector<RequestItem> SellList() override;
  std::vector<RequestItem> StoreMakingList() override;
  uint16_t FindInventoryIndexByItemId(int32_t itemId) override;
  // The barter markets' purchase lists (the barter feature hands them over).
  std::vector<BarterChoice> BarterList() override {
    return barterLists_ ? barterLists_(false) : std::vector<BarterChoice>{};
  }
  std::vector<BarterChoice> ExpandedBarterList() override {
    return barterLists_ ? barterLists_(true) : std::vector<BarterChoice>{};
  }
  void SetBarterLists(std::function<std::vector<BarterChoice>(bool expanded)> lists) { barterLists_ = std::move(lists); }
  // The choice boxes' packages (the choice-box feature hands them over).
  intptr_t FindChoicePackage(int32_t itemId) override { return choicePackages_ ? choicePackages_(itemId) : 0; }
  void SetChoicePackages(std::function<intptr_t(int32_t)> find) { choicePackages_ = std::move(find); }
  // The chosen cell of the set-up window (174 for a store, else 41).
  bool ShopMakingPosition(bool buyingStore, uint16_t& x, uint16_t& y) override;

  // The title of the player's own vending shop or buying store (the client
  // state's vending record keeps it).
  void SetShopTitle(std::string_view title) override;
  void DropObjectOnWindow(int windowId, int x, int y, intptr_t heldObject) override;

  bool WindowOpen(RequestWindow window) override;
  // The inventory's drop lock: while set, an inventory item let go over the
  // map is not dropped (the inventory's check box sets it).
  bool NoDropFlag() override { return dropLock; }
  bool dropLock = false;
  // The worn equipment (the special array for the costume and shadow places).
  RequestItem EquipSlotItem(int32_t slot, bool special) override;
  RequestItem FirstSlotItemOfLocation(int32_t location) override;
  // The swap set: the item an index names for a location, whether the index
  // already sits in that location's swap slots, and the set's ammunition.
  RequestItem FindSwapCandidate(int32_t index, int32_t location) override;
  bool InSwapSlots(int32_t index, int32_t location) override;
  RequestItem SwapSlotItem(int32_t slot, bool special) override;
  int32_t SwapAmmoIndex() override;
  int32_t EquippedAmmoIndex() override;
  // The player's actor in the running game mode's world.
  uint32_t PlayerOption() override;
  int PlayerBodyState() override;
  int PlayerState() override;
  bool PlayerCasting() override;
  // The replay object's state, the chat option of a recording (option byte
  // 6) and the game mode's event records, which go into a running recording.
  int ReplayState() override;
  bool ReplayOptionSet() override;
  void RecordPacket(const std::vector<uint8_t>& record) override;
  void DropOnWindow(int id, int x, int y) override;
  bool DropHeldObject(int x, int y) override;
  bool ShortcutRecord(int bar, int index, ShortcutSlot& out) override;
  void ShowStoreItemDescription(int32_t itemType, const std::string& itemIdText) override;
  void CancelWorkWindowItem(int windowId) override;
  // The running game mode's name cards as the replay block, and back.
  std::vector<uint8_t> NameCardBlock() override;
  void RestoreNameCards(std::span<const uint8_t> block) override;
  // The name on the actor's name card in the running game mode.
  std::string ActorName(uint32_t id) override;
  int32_t GuildId() override;
  std::string ClanName() override;
  int MaxBaseLevel(int job) override;
  bool PlayerInState3() override;

 private:
  const CGameActor* Player() const;
  std::function<std::vector<BarterChoice>(bool)> barterLists_;
  std::function<intptr_t(int32_t)> choicePackages_;
  const std::function<CTagMgr*()> tags_;
  const std::function<CLanguage*()> language_;
  const std::function<const StatusIconList&()> statusIcons_;
  const std::function<CClanInfoMgr*()> clanInfo_;

  CClientState& state_;
  SessionPort& session_;
  ChatPort& chat_;
  UIWindowMgr* windows_ = nullptr;
  ClientReplay* replay_ = nullptr;
  std::function<CGameMode*()> game_;
  const LoginRunState& login_;
  std::string lastChatText_;
 public:
  // A barter market or its purchase window is open (334, 335, 341, 342).
  bool BarterExchangeOpen() override;
  // The keyboard language's charset tag; whispers carry it when the
  // language needs one.
  std::string CharsetTag() override;
  bool WhisperNeedsCharsetTag() override { return !CharsetTag().empty(); }
  // This window manager keeps no floating window (the held object draws
  // itself under the mouse): a drop has nothing to close.
  void CloseFloatingWnd() override {}
  // The timed statuses of the player as the status packets left them (the
  // status icons, each {status, end time or 999999 for none, value, total,
  // remaining}); a replay's list replaces them on the replay's clock, each
  // with its countdown unless it has no end.
  std::vector<gamereplay::CooldownRecord> Cooldowns() override;
  void RestoreCooldowns(const std::vector<gamereplay::CooldownRecord>& cooldowns) override;
  // The chat window's item links: true (the chat said why) when a link names
  // an item the player does not hold.
  bool DecodeItemLinks(std::string_view text) override;
  // The guild emblem cache: a guild's newest file name (no download is
  // queued for it), its version, the file's bytes, and a replayed file.
  std::string EmblemFileName(int32_t guildId) override;
  int32_t EmblemVersion(int32_t guildId) override;
  bool ReadEmblemFile(const std::string& name, std::vector<uint8_t>& out) override;
  void WriteEmblemFileIfMissing(const std::string& name, std::span<const uint8_t> bytes) override;
  // The replayed player's guild and its emblem version.
  void RestoreGuild(int32_t guildId, int32_t version) override;
  // The looks a player character keeps from its look records.
  void FillActorLooks(const CGameActor& actor, gamereplay::ActorRecordFields& fields) override;
  // The client state's held exchange index: a trade item is dragged only out
  // of the offer's slots, so no index is held outside them.
  int32_t HeldExchangeIndex() override { return 0; }
  // A character-make or second-password window is open (the windows that
  // also keep every other window from rising).
  bool IsBlockingWndOpen() override;
  std::string ItemSpriteName(std::string_view name) override { return std::string(name); }
  // These facts keep the chat-ban log themselves (RecordChatBan, with the
  // minutes); the game mode takes that path.
  void LogChatBan(uint32_t, bool) override {}
  // The client state's count of whispers sent at once to several names.
  int PendingWhispers() override;
  // A data file of the game's archives or folder, read whole.
  bool ReadDataFile(const std::string& name, std::vector<uint8_t>& out) override;
  // The repeat-check-off flag: no key or command of this client sets it.
  bool RepeatCheckOff() override { return false; }
};
