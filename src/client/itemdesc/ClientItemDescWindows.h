#pragma once
// What the item description windows (12, 82, 234, 250) read of the running
// client: the item tables, the carried items, the book files, the script's option names, the worn equipment of
// the client state and the window manager's comparison switches.
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/itemdesc/ItemDescriptionPorts.h"

class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

class ClientItemDescData : public ui::ItemDescriptionData, public ClientWindowFamilyFacts {
 public:
  ClientItemDescData(RunRecord& run, ServicesRecord& services, WindowsRecord& windows)
      : run_(run), services_(services), windows_(windows) {}
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  std::vector<std::string> DescLines(const ITEM_INSTANCE& item) override;
  std::string KindName(const ITEM_INSTANCE& item) override;
  int32_t SlotCount(const ITEM_INSTANCE& item) override;
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override;
  bool IsCard(int32_t itemId) override;
  bool HasMoveRestriction(int32_t itemId) override;
  bool IsBook(int32_t itemId) override;
  bool HasItemInInventory(int32_t itemId) override;
  bool HasBookFile(const std::string& itemIdText) override;
  std::optional<std::string> OptionName(int index) override;
  bool IsEffectHatItem(int32_t itemId) override;
  std::optional<ITEM_INSTANCE> WornItemToCompare(const ITEM_INSTANCE& item) override;
  int ServiceType() override;
  std::string CharsetTag() override;

 private:
  RunRecord& run_;
  ServicesRecord& services_;
  WindowsRecord& windows_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterItemDescWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      WindowsRecord& windows, WindowRegistry& registry);
