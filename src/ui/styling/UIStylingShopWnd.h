#pragma once
// The styling shop (window 281, 400 x 250, opened by the server): the tab
// buttons of hair, headgears, second costume and favourite looks on the
// left, the buy button, and the zeny the player held when it opened. Closing
// it tells the server once (0x0A48).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/styling/StylingLook.h"

class UIBitmapButton;
class UIDisplayCharacter;
class UIMyStyleWnd;
class UIShowInfoWnd;
class WindowRegistry;

namespace ui {

class StylingShopFacts : public styling::GoodsScripts {
 public:
  virtual int64_t Zeny() = 0;
  virtual int64_t BankZeny() = 0;
  // The player's current look (the goods item ids stay 0).
  virtual styling::Look CurrentLook() = 0;
  virtual bool Doram() = 0;
  virtual bool FourthJob() = 0;
  virtual bool HasItem(int32_t itemId) = 0;
  virtual std::string ItemName(int32_t itemId) = 0;
  // The bitmap of an item's icon (identified).
  virtual std::string ItemIcon(int32_t itemId) = 0;
  virtual int32_t ItemView(int32_t itemId) = 0;
  // Draws the player in a look into the window's surface, feet at (x, y).
  virtual void DrawFigure(UIWindow& window, const styling::Look& look, int x, int y, int direction,
                          uint32_t startTime) = 0;
  virtual uint32_t Now() = 0;
  // Whether the player's display job is a third job (the second-costume tab's looks).
  virtual bool ThirdJob() = 0;
  // The player's character name and the favourites file's text (empty when
  // there is none); the new text replaces the file.
  virtual std::string CharacterName() = 0;
  virtual std::string FavouriteText() = 0;
  virtual void StoreFavouriteText(const std::string& text) = 0;
};

}  // namespace ui

class UIStylingShopWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 400, kHeight = 250;
  // Controls and tabs.
  static constexpr int kClose = 196, kBuy = 219;
  static constexpr int kHairTab = 195, kHeadgearTab = 492, kCostumeTab = 493, kFavouritesTab = 491;

  explicit UIStylingShopWnd(ui::StylingShopFacts& facts) : facts_(facts) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // The shown tab's character animates.
  void OnProcess() override;
  void OnDestroy() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int ShownTab() const { return shownTab_; }
  // Shows a tab; the second-costume tab opens for third jobs only.
  void ShowTab(int tab);
  // The hidden display through which the tried look passes between tabs.
  UIDisplayCharacter* LookHolder() const { return holder_; }
  // The display and change list of a tab (null for the favourites tab).
  UIDisplayCharacter* Display(int tab) const;
  UIShowInfoWnd* Changes(int tab) const;
  // The buy button follows whether every listed change can be paid.
  void SetBuyEnabled(bool enabled);
  bool BuyEnabled() const { return buyEnabled_; }
  // The favourites tab: a look kept in its first free column (false when
  // full), whether a look is kept, and trying a kept look on the hair tab.
  UIMyStyleWnd* Favourites() const { return favourites_; }
  bool AddFavourite(const styling::Look& look);
  bool HasFavourite(const styling::Look& look) const;
  bool AreFavouritesFull() const;
  void TryFavouriteLook(const UIDisplayCharacter& display);

 private:
  struct Tab {
    UIBitmapButton* button = nullptr;
    UIWindow* page = nullptr;
    UIDisplayCharacter* display = nullptr;
    UIShowInfoWnd* changes = nullptr;
    int id = 0;
    std::string pressed, normal;
  };
  void AddTab(const std::string& normal, const std::string& over, const std::string& pressed, int id,
              const char* toolTip);
  void SendClose();
  void UpdateBuyButton();

  ui::StylingShopFacts& facts_;
  std::vector<Tab> tabs_;
  UIBitmapButton* buy_ = nullptr;
  UIMyStyleWnd* favourites_ = nullptr;
  UIDisplayCharacter* holder_ = nullptr;
  std::string money_;
  int shownTab_ = 0;
  bool closeSent_ = false;
  bool buyEnabled_ = false;
};

void RegisterStylingWindows(WindowRegistry& registry, ui::StylingShopFacts* facts);
