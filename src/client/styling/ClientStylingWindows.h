#pragma once
// The styling shop window in the running client: the zeny, display job and
// look it reads from the client state, the goods tables of the data scripts,
// item names and icons, and the player's figure drawn in a look.
#include <functional>
#include <memory>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/styling/UIStylingShopWnd.h"

class CClientState;
class CharacterLooks;
class LayerFiles;
class WindowRegistry;
struct ServicesRecord;
struct WindowsRecord;
struct ModesRecord;
namespace ui {
class ItemNames;
}

class ClientStylingWindows : public ui::StylingShopFacts, public ClientWindowFamilyFacts {
 public:
  ClientStylingWindows(CClientState& state, std::function<const CharacterLooks*()> looks,
                       std::function<LayerFiles*()> files, std::function<ui::ItemNames*()> names)
      : state_(state), looks_(std::move(looks)), files_(std::move(files)), names_(std::move(names)) {}
  int64_t Zeny() override;
  // The bank balance the server last sent.
  int64_t BankZeny() override;
  bool ThirdJob() override;
  styling::Look CurrentLook() override;
  bool Doram() override;
  bool FourthJob() override;
  bool HasItem(int32_t itemId) override;
  std::string ItemName(int32_t itemId) override;
  std::string ItemIcon(int32_t itemId) override;
  int32_t ItemView(int32_t itemId) override;
  void DrawFigure(UIWindow& window, const styling::Look& look, int x, int y, int direction,
                  uint32_t startTime) override;
  uint32_t Now() override;
  // The favourites file of the computer.
  std::string CharacterName() override;
  std::string FavouriteText() override;
  void StoreFavouriteText(const std::string& text) override;
  // The goods tables of the data scripts.
  int32_t SizeInTable(const std::string& category) override;
  int32_t GoodsAt(const std::string& category, int32_t sequence) override;
  int32_t SequenceOf(const std::string& category, int32_t goods) override;
  bool HairDyeable(int32_t headStyle) override;
  bool DoramMayWear(const std::string& category, int32_t goods, bool failed) override;
  void Payment(const std::string& category, int32_t goods, int32_t* zeny, int32_t* coupon, int32_t* box) override;

 private:
  CClientState& state_;
  std::function<const CharacterLooks*()> looks_;
  std::function<LayerFiles*()> files_;
  std::function<ui::ItemNames*()> names_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterStylingWindowFamily(ServicesRecord& services, WindowsRecord& windows,
                                                                     ModesRecord& modes, WindowRegistry& registry);
