/*
 * Stands a CGameMode on fakes, so that a test can send it a numbered message and compare the
 * packets and journal lines that come out. A test fills the fields of FakeRequests, calls Start()
 * for a fresh mode, sends messages, then reads the packets with Sent() and the chat lines and
 * window changes with Lines(). The mode holds the address of the facts and not a copy, so a fact
 * changed after Start() still counts for the next message. Both readers empty what they return, so
 * two calls in a row split the output at the first call.
 */
#pragma once
// A game mode whose chat, item, shop and replay-record messages read settable
// facts, write their chat lines and windows into a map journal and send their
// packets to the fixture's recording link.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "GameModeFixture.h"
#include "journal/MapJournal.h"
#include "fakes/mode/game/GameRequestPortsFakes.h"

namespace modetest {

// Overrides answer straight from the public fields below, and many ignore their arguments. Calls
// that change something are kept as values, lists or counters for the test to inspect. Assigning a
// new FakeRequests resets the fields declared here without moving the object, so the mode's
// pointer to it stays good.
class FakeRequests : public FakePlayerRequestFacts {
 public:
  std::string LastChatText() override { return lastChat; }
  void SetLastChatText(std::string_view text) override { lastChat = std::string(text); }
  // Follows chatBan for status 107; another id is reported as not active whatever the fields say.
  bool HasStatus(int id) override { return id == 107 && chatBan; }
  std::string CharName() override { return name; }
  int ServiceType() override { return serviceType; }
  int ServerType() override { return serverType; }
  bool IsAdminAccount(uint32_t) override { return admin; }
  int32_t GuildId() override { return guildId; }
  std::string ClanName() override { return clan; }
  std::string CharsetTag() override { return tag; }
  int DisplayJob() override { return job; }
  // The stored shortcut slots by (bar, index).
  bool ShortcutRecord(int bar, int index, ShortcutSlot& out) override {
    auto it = shortcuts.find({bar, index});
    // A slot that was never stored gives false and leaves out as the caller passed it.
    if (it == shortcuts.end()) return false;
    out = it->second;
    return true;
  }
  std::map<std::pair<int, int>, ShortcutSlot> shortcuts;
  int BaseLevel() override { return baseLevel; }
  int MaxBaseLevel(int) override { return maxBaseLevel; }
  bool ReadDataFile(const std::string& file, std::vector<uint8_t>& bytes) override {
    if (file != dataFileName) return false;
    bytes.assign(dataFile.begin(), dataFile.end());
    return true;
  }
  int Rand() override { return rand; }
  // Kept as sign and account, so adding a ban for account 7 is stored as "+7" and lifting it as
  // "-7".
  void LogChatBan(uint32_t account, bool add) override { bans.push_back((add ? "+" : "-") + std::to_string(account)); }

  bool WindowOpen(RequestWindow window) override {
    return std::find(open.begin(), open.end(), window) != open.end();
  }
  // Looks for the item's own index field, not its position in the vector, and gives a
  // default-built RequestItem when none matches.
  RequestItem InventoryItem(int32_t index) override {
    for (const RequestItem& item : inventory)
      if (item.index == index) return item;
    return {};
  }
  RequestItem EquipSlotItem(int32_t, bool) override { return equipped; }
  RequestItem FirstSlotItemOfLocation(int32_t) override { return firstSlot; }
  uint32_t PlayerOption() override { return option; }
  int PlayerBodyState() override { return bodyState; }
  int PlayerState() override { return actorState; }
  bool PlayerCasting() override { return casting; }
  bool InExchangeOffer(int32_t index) override {
    return std::find(offer.begin(), offer.end(), index) != offer.end();
  }
  int ExchangeOfferCount() override { return static_cast<int>(offer.size()); }
  bool StorageFlag() override { return storage; }
  RequestItem FindSwapCandidate(int32_t, int32_t) override { return swapCandidate; }
  bool InSwapSlots(int32_t index, int32_t) override { return index == inSwapSlots; }
  RequestItem SwapSlotItem(int32_t, bool) override { return swapSlot; }
  // Actor 777 is the one with a name. A trade request to 777 goes out, while one to 778 meets an
  // empty name and sends nothing.
  std::string ActorName(uint32_t id) override { return id == 777 ? "Trader" : ""; }
  void ClearNpcShopLists() override { ++shopListClears; }
  void RebuildShopPurchaseList() override { ++rebuilds; }
  std::vector<RequestItem> ShopPurchaseList() override { return shopPurchase; }
  std::vector<RequestItem> PurchaseList() override { return purchase; }
  std::vector<RequestItem> SellList() override { return sell; }
  std::vector<RequestItem> StoreMakingList() override { return store; }
  void SetShopTitle(std::string_view title) override { shopTitle = std::string(title); }
  std::vector<BarterChoice> BarterList() override { return barter; }
  // Both barter windows read the same list, so a test fills barter once for either.
  std::vector<BarterChoice> ExpandedBarterList() override { return barter; }
  // Item id 909 sits at index 12; 0xFFFF is the answer for an item that is not held.
  uint16_t FindInventoryIndexByItemId(int32_t id) override { return id == 909 ? 12 : 0xFFFF; }
  int ReplayState() override { return replayState; }
  bool ReplayOptionSet() override { return replayOption; }
  void RecordPacket(const std::vector<uint8_t>& bytes) override { recorded.push_back(bytes); }
  void DropObjectOnWindow(int windowId, int x, int y, intptr_t held) override {
    // Written as window@x,y, for example "15@100,200"; the held value is kept apart and a later
    // drop overwrites it.
    drops.push_back(std::to_string(windowId) + "@" + std::to_string(x) + "," + std::to_string(y));
    droppedObject = held;
  }

  std::string lastChat, name = "Hero", clan, tag;
  bool chatBan = false, admin = false;
  int serviceType = 0, serverType = 0, guildId = 0, job = 0, baseLevel = 1, maxBaseLevel = 99, rand = 0;
  std::string dataFileName;
  std::string dataFile;
  std::vector<std::string> bans;
  std::vector<RequestWindow> open;
  std::vector<RequestItem> inventory;
  RequestItem equipped, firstSlot, swapCandidate, swapSlot;
  // No real index equals -1, so by default no item counts as already in the swap set.
  int32_t inSwapSlots = -1;
  uint32_t option = 0;
  int bodyState = 0, actorState = 0;
  bool casting = false;
  std::vector<int32_t> offer;
  bool storage = false;
  int shopListClears = 0, rebuilds = 0;
  std::vector<RequestItem> purchase, sell, store;
  std::vector<RequestItem> shopPurchase;  // the picks from another player's shop
  // Starts with a marker text, so a title that was set to nothing differs from one that was never
  // set.
  std::string shopTitle = "(unset)";
  std::vector<BarterChoice> barter;
  int replayState = 0;
  bool replayOption = false;
  std::vector<std::vector<uint8_t>> recorded;
  std::vector<std::string> drops;
  intptr_t droppedObject = 0;
};

// Bytes as spaced hex ("F3 00 02 00"); several packets are joined with " | ".
inline std::string HexOf(const std::vector<uint8_t>& bytes) {
  std::string out;
  // Two digits and the terminating zero need three bytes.
  char hex[4];
  for (uint8_t b : bytes) {
    std::snprintf(hex, sizeof hex, "%02X", b);
    if (!out.empty()) out += ' ';
    out += hex;
  }
  return out;
}

class GameMsgTest : public GameModeTest {
 protected:
  // Builds a fresh mode on the current facts. The returned reference is good until the next call,
  // which destroys this mode.
  CGameMode& Start() {
    if (mode && mode->World()) mode->OnExit();
    mode.reset();
    GameModeContext context = Context();
    context.ui = &journal.Port<WindowsPort>();
    context.texts = &journal.Port<TextsPort>();
    context.requests = &facts;
    mode = std::make_unique<CGameMode>(fakes.shell.modeContext, context, camera);
    mode->OnInit("field.rsw");
    // Cleared after OnInit, so what entering the map sends or writes does not show up in the
    // test's first Sent() or Lines().
    link.sent.clear();
    journal.lines.clear();
    return *mode;
  }
  // The packets sent since the last call.
  std::string Sent() {
    std::string out;
    for (const auto& packet : link.sent) out += (out.empty() ? "" : " | ") + HexOf(packet);
    link.sent.clear();
    return out;
  }
  // Journal lines since the last call, joined by "; ".
  std::string Lines() {
    std::string out;
    for (const std::string& line : journal.lines) out += (out.empty() ? "" : "; ") + line;
    journal.lines.clear();
    return out;
  }

  // Must stay above journal, which is built from it; members are initialized in the order they are
  // declared.
  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  MapJournal journal{lengths};
  FakeRequests facts;
};

}  // namespace modetest
