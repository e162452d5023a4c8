#pragma once
// Enchanting in the running client: the map server's opening and answer reach
// the enchant window, and the window family owns the enchant tables (read by
// the start-up chain's load step, or on the first opening without it),
// writes enchanted items back and plays the effects.
#include <functional>
#include <memory>
#include <string>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/enchant/EnchantPort.h"
#include "ui/enchant/EnchantWindowPorts.h"

class CEffectMgr;
class CClientState;
class ClientMapHandlers;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

class ClientEnchant : public EnchantPort {
 public:
  explicit ClientEnchant(ClientMapAccess& access) : a_(access) {}
  int32_t Weight() override;
  int32_t MaxWeight() override;
  void OpenEnchant(uint32_t low, uint32_t high) override;
  void EnchantResult(uint32_t result, uint32_t value) override;

 private:
  ClientMapAccess& a_;
};

class ClientEnchantWindows : public EnchantWindowData, public ClientWindowFamilyFacts {
 public:
  using TablesMaker = std::function<std::unique_ptr<CEnchantMgr>()>;
  ClientEnchantWindows(TablesMaker makeTables, std::function<CClientState*()> state,
                       std::function<CEffectMgr*()> effects)
      : makeTables_(std::move(makeTables)), state_(std::move(state)), effects_(std::move(effects)) {}
  // The tables, made and read once on the first call (null: none could be made).
  const CEnchantMgr* Tables();
  const ENCHANT_INFO* FindEnchant(uint32_t low, uint32_t high) override;
  void SetInventoryItem(const ITEM_INSTANCE& item) override;
  void LaunchPlayerEffect(int effectId, uint32_t startDelayMs) override;

 private:
  TablesMaker makeTables_;
  std::function<CClientState*()> state_;
  std::function<CEffectMgr*()> effects_;
  std::unique_ptr<CEnchantMgr> tables_;
};

// Registers the feature in the client (its row in ClientFeatures) and its
// window family (its row in ClientWindowFamilies).
void RegisterEnchant(ClientMapHandlers& map);
std::unique_ptr<ClientWindowFamilyFacts> RegisterEnchantWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                     WindowsRecord& windows, WindowRegistry& registry);
