#pragma once
// The favourites tab of the styling shop: up to three kept looks of the
// player's character, each in a column with its own display (no buttons)
// and change list. A click selects a column, a double click tries it on the
// hair tab, the buttons over a column turn or delete it, and the shop's buy
// button buys the selected one (it then leaves its column). The looks are
// read from the favourites file when the tab is made and written back when
// the shop closes.
#include <array>

#include "state/styling/FavouriteLooks.h"
#include "ui/styling/UIStylingTabs.h"

// One favourites column.
class UISlotOfMyStyleWnd : public UIStylingTabPage {
 public:
  using UIStylingTabPage::UIStylingTabPage;
  void OnCreate(int width, int height) override;
  void OnDraw() override {}
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  // Whether every change of the column's look can be paid.
  bool IsAffordable() { return changes_ && changes_->Judge(); }
};

class UIMyStyleWnd : public UIStylingTabPage {
 public:
  static constexpr int kDelete = 196, kSelectLayer = 199, kTurnRight = 221, kTurnLeft = 222;
  static constexpr int kColumns = 3;

  using UIStylingTabPage::UIStylingTabPage;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  // Puts a look into the first free column; false when all three are taken.
  bool AddSlot(const styling::Look& look);
  bool IsFull() const;
  bool HasLook(const styling::Look& look) const;
  // The selected column's purchase: sent, the column leaves.
  bool BuySelected();
  bool IsSelectedAffordable();
  void SelectColumnAt(int x);
  int Selected() const { return selected_; }
  UISlotOfMyStyleWnd* Column(int i) const { return i >= 0 && i < kColumns ? columns_[size_t(i)] : nullptr; }
  void RemoveColumn(int i);
  // Reads the character's columns from the favourites text / writes them back.
  void LoadFavourites();
  void SaveFavourites();

 private:
  UISlotOfMyStyleWnd* MakeColumn(int i, const styling::Look& look, bool atFront);
  void SyncButtons(int i);
  styling::Look LookOf(const state::FavouriteLook& saved);
  int selected_ = 0;
  std::array<UISlotOfMyStyleWnd*, kColumns> columns_{};
  std::array<UIBitmapButton*, kColumns> delete_{}, turnLeft_{}, turnRight_{};
};
