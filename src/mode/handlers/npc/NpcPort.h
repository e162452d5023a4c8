#pragma once
// NPC talk and NPC shops as the map-server handlers reach them: the game
// mode's NPC-talk flag and current NPC, the texts the talk windows take (the
// say window's lines, the menu's answers), the NPC's cut-in picture, the shop
// lists of the client state and the shop windows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mode/router/PortCalls.h"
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

// Their journal texts (found by the journal's lines through the types).
void AppendJournal(std::string& line, const NpcShopEntry& entry);

// The journal's text of a special-shop record.
std::string SpecialText(const ITEM_INSTANCE& item);

class NpcPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The game mode's NPC-talk flag (other actions wait while it is set) and
  // the NPC being talked to.
  virtual void SetTalking(bool on) { RecordLine("npc talk", on ? "npc talk on" : "npc talk off"); }
  virtual void SetCurrentNpc(uint32_t id) { Record("current npc", id); }
  // Window message 26 to a say window: a line of the NPC's text.
  virtual void SayText(int window, std::string_view text, uint32_t npcId) {
    Record("say text", journal::Field{"window", window}, text, journal::Field{"npc", npcId});
  }
  // The say window's (16) text alignment (0-2 across, 3-5 up and down).
  virtual void SetSayAlign(int alignment) { Record("say align", alignment); }
  // Window message 27 to the menu window: one answer.
  virtual void AddAnswer(int window, std::string_view text) {
    Record("add answer", journal::Field{"window", window}, text);
  }
  // The cut-in picture (game-mode message 100): a name and a place (-1 hides it).
  virtual void ShowCutin(std::string_view name, int position) { Record("cut-in", name, position); }
  // The shop lists of the client state.
  virtual void ClearShopLists() { RecordLine("clear shop lists", "shop lists cleared"); }
  virtual void AddShopItem(const NpcShopEntry& entry) { Record("shop item", entry); }
  // An inventory item the NPC buys (its index and both prices); nothing when
  // the item is not carried.
  virtual void AddSellShopItem(const NpcShopEntry& entry) { Record("sell shop item", entry); }
  // The shop list shows sellable items until the lists are cleared.
  virtual void SetShopSellMode() { RecordLine("shop sell mode", "shop sell mode"); }
  virtual void AddTradeShopItem(const NpcShopEntry& entry, int32_t valueA, int32_t valueB) {
    Record("trade shop item", entry, journal::Field{"a", valueA}, journal::Field{"b", valueB});
  }
  // The point shop: whether the account came through a partner service (it
  // may not buy), and the balances the shop windows show.
  virtual bool PartnerAccount() { return Ask<bool>("partner account"); }
  virtual void SetPoints(int32_t cash, int32_t free) {
    Record("points", journal::Field{"cash", cash}, journal::Field{"free", free});
  }
  // The shop windows redraw (the balances changed).
  virtual void RedrawShop() { RecordLine("redraw shop", "shop redrawn"); }
  // The item choice (window 161): the inventory's items of the kind become the list.
  virtual void OfferItemChoice(int32_t kind) { Record("item choice", journal::Field{"kind", kind}); }
  // The special shop's goods (count, price, refine, cards, its own value
  // divided by 10 in the weight field) and the rows of its purchase result.
  virtual void AddSpecialShopItem(const ITEM_INSTANCE& item) {
    RecordLine("special shop item", "special shop item " + SpecialText(item));
  }
  virtual void AddSpecialShopResult(const ITEM_INSTANCE& item) {
    RecordLine("special shop result", "special shop result " + SpecialText(item));
  }
  // The para shop is closed on the server's side (0x09D8) without a result.
  virtual void CloseParaShop() { RecordLine("close para shop", "para shop closed"); }
  // A shop window made (when needed) and sent one message with two values.
  virtual void ShopWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b) {
    RecordLine("shop window message", "shop window " + std::to_string(id) + " message " +
                                          std::to_string(MsgNumber(message)) + " " + std::to_string(a) + " " +
                                          std::to_string(b));
  }
  // A shop window opened and sent its messages in order (SetOwnerId takes the NPC id).
  virtual void ShopWindow(int id, const std::vector<WindowMsg>& messages, uint32_t npcId) {
    std::string line = "shop window " + std::to_string(id) + " messages";
    for (WindowMsg m : messages) line += " " + std::to_string(MsgNumber(m));
    line += " npc=" + std::to_string(npcId);
    RecordLine("shop window", line);
  }
};
