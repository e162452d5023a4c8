/*
 * Turns the NPC dialogue and shop calls into journal text and adds no fields to its bases. Simple
 * calls hand a key and their values to Record, while calls with a wording of their own build the
 * whole line for RecordLine. Goods entries get their text from AppendJournal and special-shop
 * records from SpecialText. PartnerAccount is the one method that asks for a value and returns it.
 */
#pragma once
// NpcPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/npc/NpcPort.h"

// The journal's text of a goods entry (found by the journal's lines through its type).
void AppendJournal(std::string& line, const NpcShopEntry& entry);

// The journal's text of a special-shop record.
std::string SpecialText(const ITEM_INSTANCE& item);

class RecordingNpcPort : public NpcPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // Both states share one key, so only the line tells on from off.
  void SetTalking(bool on) override { RecordLine("npc talk", on ? "npc talk on" : "npc talk off"); }
  void SetCurrentNpc(uint32_t id) override { Record("current npc", id); }
  void SayText(int window, std::string_view text, uint32_t npcId) override {
    Record("say text", journal::Field{"window", window}, text, journal::Field{"npc", npcId});
  }
  void SetSayAlign(int alignment) override { Record("say align", alignment); }
  void AddAnswer(int window, std::string_view text) override {
    Record("add answer", journal::Field{"window", window}, text);
  }
  void ShowCutin(std::string_view name, int position) override { Record("cut-in", name, position); }
  void ClearShopLists() override { RecordLine("clear shop lists", "shop lists cleared"); }
  // The entry's text is that of AppendJournal, so a change there alters the shop, sell and trade
  // lines alike.
  void AddShopItem(const NpcShopEntry& entry) override { Record("shop item", entry); }
  void AddSellShopItem(const NpcShopEntry& entry) override { Record("sell shop item", entry); }
  void SetShopSellMode() override { RecordLine("shop sell mode", "shop sell mode"); }
  void AddTradeShopItem(const NpcShopEntry& entry, int32_t valueA, int32_t valueB) override {
    Record("trade shop item", entry, journal::Field{"a", valueA}, journal::Field{"b", valueB});
  }
  bool PartnerAccount() override { return Ask<bool>("partner account"); }
  void SetPoints(int32_t cash, int32_t free) override {
    Record("points", journal::Field{"cash", cash}, journal::Field{"free", free});
  }
  void RedrawShop() override { RecordLine("redraw shop", "shop redrawn"); }
  void OfferItemChoice(int32_t kind) override { Record("item choice", journal::Field{"kind", kind}); }
  // SpecialText spells out all four card slots here and prints item.weight under the label
  // "value".
  void AddSpecialShopItem(const ITEM_INSTANCE& item) override {
    RecordLine("special shop item", "special shop item " + SpecialText(item));
  }
  void AddSpecialShopResult(const ITEM_INSTANCE& item) override {
    RecordLine("special shop result", "special shop result " + SpecialText(item));
  }
  void CloseParaShop() override { RecordLine("close para shop", "para shop closed"); }
  // Both parameters are written as plain decimal numbers, whatever they mean to the message.
  void ShopWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b) override {
    RecordLine("shop window message", "shop window " + std::to_string(id) + " message " +
                                          std::to_string(MsgNumber(message)) + " " + std::to_string(a) + " " +
                                          std::to_string(b));
  }
  // Joins the message numbers in the order of the vector. Window 7 with messages numbered 3 and 9
  // for npc 100 gives "shop window 7 messages 3 9 npc=100"; an empty vector leaves nothing between
  // "messages" and "npc=".
  void ShopWindow(int id, const std::vector<WindowMsg>& messages, uint32_t npcId) override {
    std::string line = "shop window " + std::to_string(id) + " messages";
    for (WindowMsg m : messages) line += " " + std::to_string(MsgNumber(m));
    line += " npc=" + std::to_string(npcId);
    RecordLine("shop window", line);
  }
};
