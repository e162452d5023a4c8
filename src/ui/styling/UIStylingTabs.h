#pragma once
// The styling shop's tabs: the character display holding the tried look
// (turning, hair style and body palette arrows, back to the current look),
// the change list with its prices and payment checks, and the hair (dyes),
// second-costume (basic or second costume) and headgear (showcase) pages.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollWnd.h"
#include "ui/controls/UIStatics.h"
#include "ui/styling/StylingLook.h"
#include "ui/styling/UIStylingShopWnd.h"

class UIDisplayCharacter : public UIWindow {
 public:
  static constexpr int kReset = 180, kTurnRight = 221, kTurnLeft = 222, kHairBack = 445, kHairNext = 446;
  static constexpr int kPaletteBack = 349, kPaletteNext = 350, kFavourite = 351;

  explicit UIDisplayCharacter(ui::StylingShopFacts& facts, bool noButtons = false)
      : facts_(facts), noButtons_(noButtons) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  void ResetToCurrentLook();
  // Takes another display's direction and look (its goods ids too).
  void CopyLook(const UIDisplayCharacter& other);
  void ToggleHeadgear(int category, int32_t view, int32_t goods);
  styling::Look& Look() { return look_; }
  const styling::Look& Look() const { return look_; }
  int Direction() const { return direction_; }
  // The floor shadow of a selected favourite.
  void SetShadowSelected(bool on) {
    shadowSelected_ = on;
    Invalidate();
  }
  bool ShadowSelected() const { return shadowSelected_; }
  // Where the floor shadow is drawn (32, 76 unless its holder moves it).
  void SetShadowPlace(int x, int y) { shadowX_ = x, shadowY_ = y; }
  // The favourite button's look: on while the look is among the favourites.
  void SetFavouriteMark(bool on);
  // The favourite button: the look goes into a free favourites column.
  void KeepAsFavourite();
  UIBitmapButton* FavouriteButton() const { return favourite_; }

 private:
  ui::StylingShopFacts& facts_;
  bool noButtons_ = false;
  styling::Look look_;
  int direction_ = 0;
  uint32_t start_ = 0;
  bool shadowSelected_ = false;
  int shadowX_ = 32, shadowY_ = 76;
  UIBitmapButton* favourite_ = nullptr;
};

class UIShowInfoWnd : public UIWindow {
 public:
  static constexpr int kRowBox = 184;

  explicit UIShowInfoWnd(ui::StylingShopFacts& facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  // Layouts: 195 and 493 (hair, second costume), 491 and 492 (favourites, headgears).
  void SetLayout(int layout);
  void Attach(UIDisplayCharacter* display) { display_ = display; }
  // Brings the list up to date with the display's look and judges every row;
  // answers whether every listed change can be paid.
  bool Judge();
  // Sends the purchase of the checked rows; false when nothing is checked.
  bool SendBuyRequest();
  const styling::ChangeList& List() const { return list_; }
  // The text of row i as last drawn.
  const std::string& RowText(size_t i) const { return texts_[i]; }

 private:
  ui::StylingShopFacts& facts_;
  UIDisplayCharacter* display_ = nullptr;
  std::vector<UICheckBox*> boxes_;
  styling::ChangeList list_;
  std::string texts_[styling::ChangeList::kRows];
  bool payable_[styling::ChangeList::kRows] = {};
  // A coupon row paid by a coupon box the player holds (its icon undimmed,
  // its text not struck through).
  bool boxed_[styling::ChangeList::kRows] = {};
  bool hint_ = false, icons_ = false, lines_ = false;
  int rowTop_ = 5, fontSize_ = 12, iconX_ = 0, iconY_ = 0, textX_ = 0, textY_ = 0;
  std::string rowFrame_;
  bool canPay_ = false;
};

// The base of a tab page: its display and its change list.
class UIStylingTabPage : public UIWindow {
 public:
  explicit UIStylingTabPage(ui::StylingShopFacts& facts) : facts_(facts) {}
  UIDisplayCharacter* Display() const { return display_; }
  UIShowInfoWnd* Changes() const { return changes_; }

 protected:
  void MakeDisplay();
  void MakeChanges(int width, int height, int x, int y, int layout);
  ui::StylingShopFacts& facts_;
  UIDisplayCharacter* display_ = nullptr;
  UIShowInfoWnd* changes_ = nullptr;
};

// A dye button of the hair tab: a click leaves it pressed (the chosen dye
// stays marked); a press moving inside it shows the pressed look and nothing
// else; hovering over a button without a mouse-over bitmap (the no-dye one)
// names it in the mode's balloon.
class UIStylingShopButton : public UIBitmapButton {
 public:
  void OnLBtnUp(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
};

class UIBasicStylingWnd : public UIStylingTabPage {
 public:
  static constexpr int kDye = 490;
  using UIStylingTabPage::UIStylingTabPage;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  const std::vector<UIBitmapButton*>& Dyes() const { return dyes_; }
  UIBitmapButton* NoDye() const { return noDye_; }

 private:
  std::vector<UIBitmapButton*> dyes_;
  UIBitmapButton* noDye_ = nullptr;
};

class UI2ndCostumeWnd : public UIStylingTabPage {
 public:
  static constexpr int kBox = 208;
  using UIStylingTabPage::UIStylingTabPage;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void SyncCheckBoxes();
  UICheckBox* BasicBox() const { return basic_; }
  UICheckBox* SecondBox() const { return second_; }

 private:
  UICheckBox* basic_ = nullptr;
  UICheckBox* second_ = nullptr;
};

// The headgear showcase: the goods buttons and their shadows as the content
// of a scrolling window; goods clicks go to the headgear tab, anything else
// scrolls.
class UIAccessoryShowCase : public UIScrollWnd {
 public:
  UIAccessoryShowCase(int width, int height) : UIScrollWnd(width, height) {}
  void OnDraw() override { FillRect(0, 0, width_, height_, 0xFFFFFF); }
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
};

class UIAccessoryCusWnd : public UIStylingTabPage {
 public:
  static constexpr int kGoods = 184;
  using UIStylingTabPage::UIStylingTabPage;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  struct Goods {
    UIBitmapButton* button = nullptr;
    UIStaticBitmap* shadow = nullptr;
    int category = 0;  // 4 top, 5 middle, 6 bottom
    int32_t item = 0;
  };
  const std::vector<Goods>& Showcase() const { return goods_; }
  // Goods per showcase row for a showcase and button width (never below 1).
  static int PerRow(int showcaseWidth, int buttonWidth);
  UIAccessoryShowCase* ShowCase() const { return showcase_; }

 private:
  void FillShowcase(int width, int height);
  std::vector<Goods> goods_;
  UIAccessoryShowCase* showcase_ = nullptr;
};
