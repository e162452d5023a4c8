#pragma once
// NPC talk and NPC shops as the map-server handlers reach them: the game
// mode's NPC-talk flag and current NPC, the texts the talk windows take (the
// say window's lines, the menu's answers), the NPC's cut-in picture, the shop
// lists of the client state and the shop windows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/ItemInstance.h"
#include "shell/WindowMsg.h"

// One entry of an NPC's goods (index -1, both prices, the item type and the
// item id as decimal text).
struct NpcShopEntry {
  int32_t index = -1;
  int32_t price = 0;
  int32_t secondPrice = 0;
  int32_t type = 0;
  uint8_t marker = 1;
  std::string itemIdText;
  // The newer goods lists' own values (kept as they come).
  uint32_t value32 = 0;
  uint16_t value16 = 0;
};

class NpcPort {
 public:
  virtual ~NpcPort() = default;
  // The game mode's NPC-talk flag (other actions wait while it is set) and
  // the NPC being talked to.
  virtual void SetTalking(bool on) = 0;
  virtual void SetCurrentNpc(uint32_t id) = 0;
  // Window message 26 to a say window: a line of the NPC's text.
  virtual void SayText(int window, std::string_view text, uint32_t npcId) = 0;
  // The say window's (16) text alignment (0-2 across, 3-5 up and down).
  virtual void SetSayAlign(int alignment) = 0;
  // Window message 27 to the menu window: one answer.
  virtual void AddAnswer(int window, std::string_view text) = 0;
  // The cut-in picture (game-mode message 100): a name and a place (-1 hides it).
  virtual void ShowCutin(std::string_view name, int position) = 0;
  // The shop lists of the client state.
  virtual void ClearShopLists() = 0;
  virtual void AddShopItem(const NpcShopEntry& entry) = 0;
  // An inventory item the NPC buys (its index and both prices); nothing when
  // the item is not carried.
  virtual void AddSellShopItem(const NpcShopEntry& entry) = 0;
  // The shop list shows sellable items until the lists are cleared.
  virtual void SetShopSellMode() = 0;
  virtual void AddTradeShopItem(const NpcShopEntry& entry, int32_t valueA, int32_t valueB) = 0;
  // The point shop: whether the account came through a partner service (it
  // may not buy), and the balances the shop windows show.
  virtual bool PartnerAccount() = 0;
  virtual void SetPoints(int32_t cash, int32_t free) = 0;
  // The shop windows redraw (the balances changed).
  virtual void RedrawShop() = 0;
  // The item choice (window 161): the inventory's items of the kind become the list.
  virtual void OfferItemChoice(int32_t kind) = 0;
  // The special shop's goods (count, price, refine, cards, its own value
  // divided by 10 in the weight field) and the rows of its purchase result.
  virtual void AddSpecialShopItem(const ITEM_INSTANCE& item) = 0;
  virtual void AddSpecialShopResult(const ITEM_INSTANCE& item) = 0;
  // The para shop is closed on the server's side (0x09D8) without a result.
  virtual void CloseParaShop() = 0;
  // A shop window made (when needed) and sent one message with two values.
  virtual void ShopWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b) = 0;
  // A shop window opened and sent its messages in order (SetOwnerId takes the NPC id).
  virtual void ShopWindow(int id, const std::vector<WindowMsg>& messages, uint32_t npcId) = 0;
};
