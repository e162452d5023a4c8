#pragma once
// The equipment window: the ten equipment slots in two columns with the
// ammunition between them, the dressed character in the middle, tabs for the
// normal and the special equipment and, in the player's own view (window
// 10), the titles and the damage-number skins. Items are equipped by a drop,
// taken off by a double click, dragged out, described by a right click.
// Window 139 shows another character's equipment read-only.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/items/ItemWindowPorts.h"
#include "ui/manager/WindowFactory.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIListBoxTitle;
class UIRadioBtn;
class UIScrollBar;
class UITabControl;
class WindowRegistry;

class UIEquipWnd : public UIFrameWnd, public FactoryWindowParts {
 public:
  static constexpr int kTitle = 17;
  static constexpr int kTop = 20;  // the slot area's top ("T")
  static constexpr int kBar = 20;  // the own view's bottom bar
  // The height of the slot area the swap panel opens under, and the window's
  // height without its bottom bar while the panel is open.
  static constexpr int kOwnHeight = 167, kPanelHeight = 325;
  static constexpr int kEmptySlot = -1;
  enum Tab : int { kNormal = 0, kSpecial = 1, kTitles = 2, kDamage = 3 };
  // Controls.
  static constexpr int kClose = 196, kMinimise = 197, kShowCheck = 208, kDirection = 210, kRelease = 243,
                       kCart = 244, kApply = 266, kTitleList = 475, kSwapSet = 503, kUnequipAll = 570;

  explicit UIEquipWnd(ui::EquipmentData& data) : data_(data) {}
  // Whether the swap-set page is open beside the slots.
  bool SwapPanelShown() const;
  // Draws the swap panel again in the next frame; nothing before it was made.
  // The rest of the window (the title list and its selection) is left alone.
  void RefreshSwapPanel();

  // FactoryWindowParts: 1 for the viewed character's window (139).
  void SetModeField(int32_t mode) override { viewed_ = mode != 0; }

  bool WantsRefresh() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override {}
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnWheel(int delta) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Where a slot's icon, name and highlight lie (window coordinates); false
  // for a slot the window does not show.
  struct SlotPlace {
    int iconX, iconY, nameX, nameY, gradeX, gradeY, markX, markY;
  };
  bool PlaceOfSlot(int slot, SlotPlace* out) const;
  // The slot under a point: icons only, or icons and names; -1 for none.
  int SlotAtIcon(int x, int y) const;
  int SlotAtRow(int x, int y) const;
  // The record a slot shows on the present tab (empty for -1 and on the
  // title and damage tabs).
  ITEM_INSTANCE GetSlotItem(int slot) const;
  // The release kind asked of the current mode (0 cart, 1 mount).
  int ReleaseKind(int flag);

  bool Viewed() const { return viewed_; }
  int CurrentTab() const { return tab_; }
  const int* Highlights() const { return highlight_; }
  UITabControl* Tabs() const { return tabs_; }
  UIListBoxTitle* TitleList() const { return titleList_; }
  UICheckBox* ShowCheck() const { return showCheck_; }
  UIBitmapButton* ApplyButton() const { return apply_; }
  UIBitmapButton* UnequipAllButton() const { return unequipAll_; }
  UIScrollBar* SkinBar() const { return skinBar_; }
  // The damage-display tab's state.
  const std::vector<std::string>& SkinNames() const { return skinNames_; }
  int FirstSkin() const { return firstSkin_; }
  int SelectedSkin() const { return selectedSkin_; }
  int SelectedDirection() const { return selectedDirection_; }
  UIRadioBtn* DirectionButton(int i) const { return directions_[i]; }

 private:
  void ToggleMinimise();
  void SelectTab(int tab);
  void ToggleSwapPanel(bool fromButton);
  void ShowOwnControls(bool damageTab);
  bool ReleaseShown() const;
  void PlaceReleaseAndCart();
  void UpdateUnequipAll();
  void SetUnequipAllEnabled(bool enabled);
  void Release();
  void DrawSlots();
  // What the figure wears on the present tab: the upper headgear of slot 8,
  // the middle of slot 9 and the lower of slot 0 unless an upper slot holds
  // the same item, the garment of slot 2.
  ui::EquipPreviewViews UpdatePreviewLooks() const;
  void DrawTitleTab();
  void FillTitleList();
  // The damage-display tab (UIEquipDamageTab.cpp).
  void CreateDamageTab();
  void ShowDamageTab(bool shown);
  void DrawDamageTab();
  int ScrollSkins(int delta);
  void PickSkin(int x, int y);
  void PickDirection(UIWindow* sender);
  void ApplySkin();

  ui::EquipmentData& data_;
  bool viewed_ = false;
  int tab_ = kNormal;
  int highlight_[3] = {kEmptySlot, kEmptySlot, kEmptySlot};
  int fullHeight_ = 167;
  int bar_ = 0;
  // When the window was made: the figure's animation runs from it.
  uint32_t created_ = 0;
  LayoutRecord* layout_ = nullptr;
  UITabControl* tabs_ = nullptr;
  UIListBoxTitle* titleList_ = nullptr;
  UICheckBox* showCheck_ = nullptr;
  UIBitmapButton* release_ = nullptr;
  UIBitmapButton* cart_ = nullptr;
  UIBitmapButton* swapSet_ = nullptr;
  UIBitmapButton* unequipAll_ = nullptr;
  UIBitmapButton* apply_ = nullptr;
  UIBitmapButton* closeSkins_ = nullptr;
  UIScrollBar* skinBar_ = nullptr;
  UIRadioBtn* directions_[4] = {};
  std::vector<std::string> skinNames_;
  std::vector<std::string> skinPreviews_;
  int firstSkin_ = 0;
  int selectedSkin_ = 0;
  int selectedDirection_ = 0;
};

void RegisterEquipWindowClass(WindowRegistry& registry, ui::EquipmentData* equipment);
