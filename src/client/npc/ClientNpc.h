#pragma once
// NPC talk in the running client: the game mode's NPC-talk flag and current
// NPC, the say and menu windows' texts, the cut-in picture, the NPC shop's
// goods in the client state; and the NPC talk and system windows' view of
// the client. The NPC shop's windows (25 the choice, 22 the list, 23 the
// purchase, 24 the sale) open from the shop packets, and so do the para
// shop's (254 goods, 255 picks, 256 result); the goods of the shop that sells
// for other items are kept here until their manager comes.
#include <memory>
#include <string>
#include <vector>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/npc/NpcPort.h"
#include "ui/npc/NpcWindowPorts.h"

class ClientMapHandlers;
class WindowRegistry;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;

class ClientNpc : public NpcPort {
 public:
  explicit ClientNpc(ClientMapAccess& access) : a_(access) {}
  void SetTalking(bool on) override;
  void SetCurrentNpc(uint32_t id) override;
  void SayText(int window, std::string_view text, uint32_t npcId) override;
  void AddAnswer(int window, std::string_view text) override;
  void SetSayAlign(int alignment) override;
  void ShowCutin(std::string_view name, int position) override;
  void ClearShopLists() override;
  void AddShopItem(const NpcShopEntry& entry) override;
  void AddSellShopItem(const NpcShopEntry& entry) override;
  void SetShopSellMode() override;
  void ShopWindow(int id, const std::vector<WindowMsg>& messages, uint32_t npcId) override;
  void AddTradeShopItem(const NpcShopEntry& entry, int32_t valueA, int32_t valueB) override;
  void AddSpecialShopItem(const ITEM_INSTANCE& item) override;
  void AddSpecialShopResult(const ITEM_INSTANCE& item) override;
  void CloseParaShop() override;
  // No login keeps the partner-service mark: every account may buy.
  bool PartnerAccount() override { return false; }
  void SetPoints(int32_t cash, int32_t free) override;
  void RedrawShop() override;
  void OfferItemChoice(int32_t kind) override;
  void ShopWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b) override;

  // The NPC the player talks to (the last one a dialog packet named; the
  // client state's NPC record keeps it, with the shop's mode, a trade shop's
  // goods and the point shop's balances).
  uint32_t CurrentNpc() const;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapter, installs it as its port and lists the port methods it leaves
// standing in.
void RegisterNpc(ClientMapHandlers& map);

// What the NPC talk and system windows read of the client.
class ClientNpcWindows : public ui::NpcTalkServices, public ClientWindowFamilyFacts {
 public:
  ClientNpcWindows(ServicesRecord& services, WindowsRecord& windows, MapRecord& map)
      : services_(services), windows_(windows), map_(map) {}
  void EndTalk() override;
  std::string ItemName(int32_t itemId) override;
  std::string MapDisplayName(const std::string& rswName) override;
  bool HasForbiddenWord(const std::string& text) override;
  int ServiceType() override;
  uint32_t AccountId() override;
  bool ShowBattleFieldIcon() override;
  bool RequestQueueStateWhileQueued() override;

 private:
  ServicesRecord& services_;
  WindowsRecord& windows_;
  MapRecord& map_;
 public:
  bool InGuild() override { return false; }
};

// The NPC windows' row in the client's window families.
std::unique_ptr<ClientWindowFamilyFacts> RegisterNpcWindows(ServicesRecord& services, WindowsRecord& windows,
                                                            MapRecord& map, WindowRegistry& registry);
