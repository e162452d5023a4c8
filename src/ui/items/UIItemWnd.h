#pragma once
// The inventory (window 8): the carried items in four tabs (consumables,
// equipment, other, personal), folding to its title bar, the personal tab
// sortable by kind and name, use and equip by double click, and the count of
// items carried against the limit.
#include <cstdint>

#include "ui/items/ItemWindowPorts.h"
#include "ui/items/UIItemBaseWnd.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UITabControl;
class WindowRegistry;

// The sale-lock notice: a strip over the inventory's bottom that says the
// personal tab's items are not sold; it closes itself after two seconds or by
// its close button (either asks the inventory, message 6 with 196).
class UINoticeMessageBox_LockSellItem : public UIFrameWnd {
 public:
  static constexpr int kLifeMs = 2000;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 private:
  uint32_t created_ = 0;
};

class UIItemWnd : public UIItemBaseWnd {
 public:
  static constexpr int kWindowId = WindowId::Item;
  explicit UIItemWnd(ui::InventoryData& data) : data_(data) {}

  bool WantsRefresh() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  void OnLBtnDown(int x, int y) override;
  // Alt: quick move to the open storage, trade or cart; no modifier: the
  // item's description.
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // As the base's, without the test of the last column.
  ITEM_INSTANCE ItemAtPoint(int x, int y) const;
  void BuildSortedFavourites();
  static int SortCategory(int32_t type);

  int CurrentTab() const { return tab_; }
  int UnfoldedHeight() const { return unfoldedHeight_; }
  UITabControl* Tabs() const { return tabs_; }
  // The sale-lock notice while it is up (null otherwise).
  UINoticeMessageBox_LockSellItem* SaleLockNotice() const { return notice_; }

  // Clears the new-item marks of the inventory (flag 0 only) and tells the menu icons.
  void ClearNewMarks(int flag);

 private:
  void Rebuild();
  // The renewal item layout (the new-interface option): its own resize
  // rule, the weight balloon and the Reze and weight panel.
  bool RenewalLayout() const;
  void ResizeByGrip(int width, int height);
  void ResizeClassic(int width, int height);
  void PlaceTitleButtons();
  // The mark over the icon at (x, y) of an item in an equipment swap set.
  void DrawSwapMark(int x, int y);
  void DrawRezePanel();
  void Fold();
  void PlaceBottomControls();
  // Moves the held inventory item to (flag 0) or from the personal tab.
  void SendTabMove(int32_t index, uint8_t flag);
  void QuickMove(const ITEM_INSTANCE& item);
  void Appraise(const ITEM_INSTANCE& item);
  bool SwapPageOpen() const;
  int TabHeight() const;
  void ToggleSaleLock();
  void CloseNotice();
  bool LockLook() const { return tab_ == 3 && data_.SaleLock(); }

  ui::InventoryData& data_;
  LayoutRecord* layout_ = nullptr;
  int selections_[3] = {3, 3, 4};
  int tab_ = 0;
  int unfoldedHeight_ = 120;
  UITabControl* tabs_ = nullptr;
  UIBitmapButton* buttons_[3] = {};  // base, fold, close
  UIBitmapButton* saleLock_ = nullptr;
  UIBitmapButton* sort_ = nullptr;
  UICheckBox* dropLock_ = nullptr;
  UICheckBox* compare_ = nullptr;
  UIBitmapButton* expansion_ = nullptr;
  UINoticeMessageBox_LockSellItem* notice_ = nullptr;
};

void RegisterItemWindowClasses(WindowRegistry& registry, ui::InventoryData* inventory);
