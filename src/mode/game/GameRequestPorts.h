#pragma once
// What the game mode's chat, item, shop and replay-record messages read of the
// rest of the client: one port, PlayerRequestFacts, handed in through
// GameModeContext::requests.
//
// GameRequestState is what these messages keep per map inside the game mode.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "mode/game/GameModeReplay.h"
#include "state/mail/OutgoingMail.h"
#include "state/skills/SkillsRecord.h"

class CGameActor;

// An item of one of the client state's lists as the request packets use it.
struct RequestItem {
  bool exists = false;
  int32_t index = 0;  // inventory index
  int32_t count = 0;
  int32_t itemId = 0;
  int32_t price = 0;
  int32_t type = 0;
  int32_t indexField = 0;  // the record's index field (0x0AAA)
  bool damaged = false;
  bool identified = true;
  bool confirmEquip = false;
};

// A chosen barter entry: the item, the amount, the material's item id and the
// list index; and of the expanded barter the entry's second number.
struct BarterChoice {
  int32_t itemId = 0;
  int32_t amount = 0;
  int32_t materialItemId = 0;
  int32_t listIndex = -1;
  int32_t secondNumber = 0;
};

// The mail record of message 192.
using MailRecord = state::OutgoingMail;

// Windows the cases look for by their class rather than by id.
enum class RequestWindow {
  kExchange,          // UIExchangeWnd
  kEquipment,         // the equipment window
  kInventory,         // UIItemWnd
  kItemStore,         // the storage window
  kSellOrBuyChoice,   // the NPC's sell-or-buy choice
  kOwnVendingShop,    // the player's own vending shop
  kVendingPurchase,   // another player's vending shop (UIMerchantItemShopWnd)
  kVendingShopMaking, // the vending set-up window
  kBuyingStore,       // another player's buying store
  kSayDialog,         // UISayDialogWnd
  kChoose,            // UIChooseWnd
  kItemShop,          // UIItemShopWnd
  kCashShop,          // UIqCashWnd
};

class PlayerRequestFacts {
 public:
  virtual ~PlayerRequestFacts() = default;

  // --- chat
  // The chat window's last typed line (the window manager keeps it).
  virtual std::string LastChatText() = 0;
  virtual void SetLastChatText(std::string_view) = 0;
  virtual bool HasStatus(int) = 0;
  virtual std::string CharName() = 0;
  virtual int ServiceType() = 0;
  virtual int ServerType() = 0;
  virtual bool IsAdminAccount(uint32_t) = 0;
  virtual int32_t GuildId() = 0;
  virtual std::string ClanName() = 0;
  // The language's charset tag, and whether whispers need it.
  virtual std::string CharsetTag() = 0;
  virtual bool WhisperNeedsCharsetTag() = 0;
  virtual int PendingWhispers() = 0;
  virtual bool RepeatCheckOff() = 0;
  // The line's item links sent by the link service: true when it took the line.
  virtual bool DecodeItemLinks(std::string_view) = 0;
  // The guardian-angel check of the flood scan.
  virtual int DisplayJob() = 0;
  virtual int BaseLevel() = 0;
  virtual int MaxBaseLevel(int) = 0;
  virtual bool PlayerInState3() = 0;
  // A data file read whole; false when it is missing.
  virtual bool ReadDataFile(const std::string&, std::vector<uint8_t>&) = 0;
  // The program's rand() (0..32767).
  virtual int Rand() = 0;
  // A table text restored as the message table restores it (its substitution).
  virtual std::string UnscrambleText(std::string_view text) = 0;
  // The chat-ban log of the prohibit list: a ban given, or taken back.
  virtual void LogChatBan(uint32_t, bool) = 0;

  // --- items, equipment, exchange, storage, cart, mail
  virtual bool WindowOpen(RequestWindow) = 0;
  virtual bool BarterExchangeOpen() = 0;
  virtual RequestItem InventoryItem(int32_t) = 0;
  virtual RequestItem EquipSlotItem(int32_t, bool) = 0;
  // The item in the first slot of an equip location.
  virtual RequestItem FirstSlotItemOfLocation(int32_t) = 0;
  // The player's actor: option word, body state, actor state, casting.
  virtual uint32_t PlayerOption() = 0;
  virtual int PlayerBodyState() = 0;
  virtual int PlayerState() = 0;
  virtual bool PlayerCasting() = 0;
  // The choose-one package entry of an item id (0: none).
  virtual intptr_t FindChoicePackage(int32_t) = 0;
  virtual bool InExchangeOffer(int32_t) = 0;
  virtual int ExchangeOfferCount() = 0;
  virtual int32_t HeldExchangeIndex() = 0;
  virtual bool StorageFlag() = 0;
  enum class ItemList { kInventory, kCart, kStorage };
  virtual void MarkItemMoving(ItemList, int32_t) = 0;
  virtual std::string ItemSpriteName(std::string_view name) = 0;
  virtual void ReturnMailAttachments() = 0;
  virtual void ClearMailAttachments() = 0;
  // The equipment-swap set.
  virtual RequestItem FindSwapCandidate(int32_t, int32_t) = 0;
  virtual bool InSwapSlots(int32_t, int32_t) = 0;
  // The item kept in a slot of the swap set (the special-location array with special).
  virtual RequestItem SwapSlotItem(int32_t, bool) = 0;
  virtual int32_t SwapAmmoIndex() = 0;
  // A shortcut slot's stored record (bar 0 or 1 with index 0-35, or bar 0
  // with 36-37 for the quick slots); false when the tables have no such slot.
  virtual bool ShortcutRecord(int bar, int index, ShortcutSlot& out) = 0;
  // Hands the held object to the window under the point: true when there was one
  // (it took the object, ended the drag or passed it to its parent).
  virtual bool DropHeldObject(int, int) = 0;
  virtual void CloseFloatingWnd() = 0;
  // A shortcut or queue object dropped on its bar (36 or 159): the item event
  // recorded and the window's drop operation run.
  virtual void DropOnWindow(int, int, int) = 0;
  // A replayed drop: the open window of the id takes the held object (a
  // GameHeldObject) at the point, relative to the window; nothing is recorded.
  virtual void DropObjectOnWindow(int windowId, int x, int y, intptr_t heldObject) = 0;
  // The store window shows an item's description (a card's entry for item type 6).
  virtual void ShowStoreItemDescription(int32_t itemType, const std::string& itemIdText) = 0;
  // The refining (295) or grade-enchant (343) window gives its item back.
  virtual void CancelWorkWindowItem(int) = 0;
  virtual bool NoDropFlag() = 0;
  virtual int32_t EquippedAmmoIndex() = 0;
  virtual std::string ActorName(uint32_t) = 0;

  // --- shops
  virtual void ClearNpcShopLists() = 0;
  virtual void ClearBuyingStoreItems() = 0;
  // The copy of the picks from another player's shop that the purchase or
  // sale request is made from (CClientState::SnapshotShopPurchase), and those picks.
  virtual void RebuildShopPurchaseList() = 0;
  virtual std::vector<RequestItem> ShopPurchaseList() = 0;
  // The picks to buy from the NPC.
  virtual std::vector<RequestItem> PurchaseList() = 0;
  virtual std::vector<RequestItem> SellList() = 0;
  virtual std::vector<RequestItem> StoreMakingList() = 0;
  virtual void SetShopTitle(std::string_view) = 0;
  virtual std::vector<BarterChoice> BarterList() = 0;
  virtual std::vector<BarterChoice> ExpandedBarterList() = 0;
  virtual uint16_t FindInventoryIndexByItemId(int32_t) = 0;
  // The two position values of a shop-making window (false: not open).
  virtual bool ShopMakingPosition(bool, uint16_t&, uint16_t&) = 0;
  virtual bool IsBlockingWndOpen() = 0;

  // --- replay
  // The replay state (2 recording, 6 to 8 playing) and its option byte.
  virtual int ReplayState() = 0;
  virtual bool ReplayOptionSet() = 0;
  virtual void RecordPacket(const std::vector<uint8_t>&) = 0;
  // The cooldowns started since the last map-server change, and those of a
  // replay being played.
  virtual std::vector<gamereplay::CooldownRecord> Cooldowns() = 0;
  virtual void RestoreCooldowns(const std::vector<gamereplay::CooldownRecord>&) = 0;
  // The name cards as one block, and back.
  virtual std::vector<uint8_t> NameCardBlock() = 0;
  virtual void RestoreNameCards(std::span<const uint8_t>) = 0;
  // Guild emblems: the file name of a guild's emblem in the emblem cache,
  // its version, the file's bytes, and a replayed emblem written into the
  // cache when the cache has none of that name.
  virtual std::string EmblemFileName(int32_t) = 0;
  virtual int32_t EmblemVersion(int32_t) = 0;
  virtual bool ReadEmblemFile(const std::string&, std::vector<uint8_t>&) = 0;
  virtual void WriteEmblemFileIfMissing(const std::string&, std::span<const uint8_t>) = 0;
  virtual void RestoreGuild(int32_t, int32_t) = 0;
  // The looks of a player character an actor record carries (headgears,
  // palettes, head direction, robe, mark value, the look record's last field).
  virtual void FillActorLooks(const CGameActor&, gamereplay::ActorRecordFields&) = 0;
  // The last request to wear the swap set (one per process).
  uint32_t lastSwapRequestTime = 0;
};

// What these messages keep in the game mode for one map.
struct GameRequestState {
  // The held object may be dropped on the window it is over.
  int32_t dropAllowed = 0;
  // A held shortcut or queue object is taken by the bars.
  int32_t shortcutDrop = 0;
};

// The replay states that mean a replay is being played.
inline bool IsReplayPlayback(int state) { return state >= 6 && state <= 8; }
