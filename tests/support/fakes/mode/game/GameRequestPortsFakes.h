/*
 * Answers the questions that request code asks about the player before it sends something: status,
 * items, shops, mail, swap slots and replay data. Item lookups give a value-initialised
 * RequestItem, lists are empty, and checks such as WindowOpen or PlayerCasting are false, so
 * guards that look for a blocking condition let the code through. Nothing is remembered between
 * calls, so a Set, Mark or Restore call has no effect on later answers. Text passed to
 * UnscrambleText and ItemSpriteName comes back as a copy.
 */
#pragma once
// The neutral answers of the ports of mode/game/GameRequestPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/game/GameRequestPorts.h"

class FakePlayerRequestFacts : public PlayerRequestFacts {
 public:
  std::string LastChatText() override { return {}; }
  // The text is dropped, so LastChatText stays empty and a check for repeated chat never finds an
  // earlier line here.
  void SetLastChatText(std::string_view) override {}
  bool HasStatus(int) override { return false; }
  std::string CharName() override { return {}; }
  int ServiceType() override { return 0; }
  int ServerType() override { return 0; }
  bool IsAdminAccount(uint32_t) override { return false; }
  int32_t GuildId() override { return 0; }
  std::string ClanName() override { return {}; }
  std::string CharsetTag() override { return {}; }
  bool WhisperNeedsCharsetTag() override { return false; }
  int PendingWhispers() override { return 0; }
  bool RepeatCheckOff() override { return false; }
  // False here, while the method of the same name in FakeGamePlay answers true. The parameter is a
  // view, so this version couldn't change the text in any case.
  bool DecodeItemLinks(std::string_view) override { return false; }
  int DisplayJob() override { return 0; }
  int BaseLevel() override { return 0; }
  // Zero for every job, the same as BaseLevel, so a comparison of the two finds the player exactly
  // at the maximum. Override both to test a player below it.
  int MaxBaseLevel(int) override { return 0; }
  bool PlayerInState3() override { return false; }
  bool ReadDataFile(const std::string&, std::vector<uint8_t>&) override { return false; }
  // A constant keeps tests repeatable: Rand() % 5 is 0 each time, so the first choice is always
  // picked. Code that draws again until the value changes would never finish with this answer.
  int Rand() override { return 0; }
  // Builds a new string from the view, so the result stays valid after the caller's text is gone.
  std::string UnscrambleText(std::string_view text) override { return std::string(text); }
  void LogChatBan(uint32_t, bool) override {}
  bool WindowOpen(RequestWindow) override { return false; }
  bool BarterExchangeOpen() override { return false; }
  // Callers get a value and not a pointer, so a missing item has to be recognised by the default
  // contents of RequestItem.
  RequestItem InventoryItem(int32_t) override { return {}; }
  RequestItem EquipSlotItem(int32_t, bool) override { return {}; }
  RequestItem FirstSlotItemOfLocation(int32_t) override { return {}; }
  uint32_t PlayerOption() override { return 0; }
  int PlayerBodyState() override { return 0; }
  int PlayerState() override { return 0; }
  bool PlayerCasting() override { return false; }
  intptr_t FindChoicePackage(int32_t) override { return 0; }
  bool InExchangeOffer(int32_t) override { return false; }
  int ExchangeOfferCount() override { return 0; }
  int32_t HeldExchangeIndex() override { return 0; }
  bool StorageFlag() override { return false; }
  void MarkItemMoving(ItemList, int32_t) override {}
  std::string ItemSpriteName(std::string_view name) override { return std::string(name); }
  void ReturnMailAttachments() override {}
  void ClearMailAttachments() override {}
  RequestItem FindSwapCandidate(int32_t, int32_t) override { return {}; }
  bool InSwapSlots(int32_t, int32_t) override { return false; }
  RequestItem SwapSlotItem(int32_t, bool) override { return {}; }
  int32_t SwapAmmoIndex() override { return 0; }
  // False comes with out untouched, so callers must look at the result before they use the slot.
  bool ShortcutRecord(int bar, int index, ShortcutSlot& out) override { (void)bar, (void)index, (void)out; return false; }
  bool DropHeldObject(int, int) override { return false; }
  void CloseFloatingWnd() override {}
  void DropOnWindow(int, int, int) override {}
  void DropObjectOnWindow(int windowId, int x, int y, intptr_t heldObject) override {
    (void)windowId; (void)x; (void)y; (void)heldObject;
  }
  void ShowStoreItemDescription(int32_t itemType, const std::string& itemIdText) override {
    (void)itemType, (void)itemIdText;
  }
  void CancelWorkWindowItem(int) override {}
  bool NoDropFlag() override { return false; }
  int32_t EquippedAmmoIndex() override { return 0; }
  std::string ActorName(uint32_t) override { return {}; }
  void ClearNpcShopLists() override {}
  void ClearBuyingStoreItems() override {}
  void RebuildShopPurchaseList() override {}
  std::vector<RequestItem> ShopPurchaseList() override { return {}; }
  std::vector<RequestItem> PurchaseList() override { return {}; }
  std::vector<RequestItem> SellList() override { return {}; }
  std::vector<RequestItem> StoreMakingList() override { return {}; }
  void SetShopTitle(std::string_view) override {}
  std::vector<BarterChoice> BarterList() override { return {}; }
  std::vector<BarterChoice> ExpandedBarterList() override { return {}; }
  // The other index answers in this class are 0, but this one is 0xFFFF, the largest value the
  // return type holds. A caller that only tests for 0 would go on and use it as an index.
  uint16_t FindInventoryIndexByItemId(int32_t) override { return 0xFFFF; }
  // Neither output is written, so the position is meaningful only when an override returns true.
  bool ShopMakingPosition(bool, uint16_t&, uint16_t&) override { return false; }
  bool IsBlockingWndOpen() override { return false; }
  int ReplayState() override { return 0; }
  bool ReplayOptionSet() override { return false; }
  void RecordPacket(const std::vector<uint8_t>&) override {}
  std::vector<gamereplay::CooldownRecord> Cooldowns() override { return {}; }
  // The records are ignored and Cooldowns stays empty, so a save and restore round trip needs both
  // methods overridden.
  void RestoreCooldowns(const std::vector<gamereplay::CooldownRecord>&) override {}
  std::vector<uint8_t> NameCardBlock() override { return {}; }
  void RestoreNameCards(std::span<const uint8_t>) override {}
  std::string EmblemFileName(int32_t) override { return {}; }
  int32_t EmblemVersion(int32_t) override { return 0; }
  bool ReadEmblemFile(const std::string&, std::vector<uint8_t>&) override { return false; }
  void WriteEmblemFileIfMissing(const std::string&, std::span<const uint8_t>) override {}
  void RestoreGuild(int32_t, int32_t) override {}
  // Leaves the record fields as the caller filled them, so a test sees its own initial values
  // there.
  void FillActorLooks(const CGameActor&, gamereplay::ActorRecordFields&) override {}
};
