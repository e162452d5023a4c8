#pragma once
// The enchant window (347): the map server opens it with an enchant id; it
// lists the player's items that the id accepts and, for the item chosen,
// prepares four kinds of enchanting on four panes (normal, perfect, upgrade,
// reset). One press of the enchant button sends one request and locks the
// window; the answer plays effects or writes a line and closes it. Every
// close tells the server once.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "script/EnchantTables.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/enchant/EnchantWindowPorts.h"
#include "ui/enchant/UIEnchantControls.h"

class UITagTextViewer;
class WindowRegistry;

// The pane of one enchant kind: the target with its four card slots, up to
// eight materials with the counts held and needed, the cost, a list and the
// enchant button.
class UIEnchant_Info : public UIWindow {
 public:
  static constexpr size_t kMaterials = 8;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  void SetItem(const ITEM_INSTANCE* item);
  void ClearCost();
  void SetCost(const EnchantMaterials& materials, uint64_t cost);
  void SetList(const std::vector<std::pair<int32_t, bool>>& rows, bool readOnly);
  void UpdateButton();
  void Lock();
  void SetSlotsClickable(bool clickable);
  int32_t GetTargetIndex() const { return target_ ? target_->Item().index : 0; }
  int32_t GetChosenItemId() const;
  int32_t GetSlotCardId() const;
  void SetSelectedSlot(int32_t n) {
    selectedSlot_ = n;
    Invalidate();
  }
  int32_t SelectedSlot() const { return selectedSlot_; }
  void SelectListRow(int n);

  UIEnchant_List* List() const { return list_; }
  UIEnchant_Button* Button() const { return button_; }
  UIEnchant_Item* SlotBox(int slot) const { return slots_[size_t(slot)]; }
  UITagTextViewer* SlotText(int slot) const { return slotTexts_[size_t(slot)]; }
  const ITEM_INSTANCE& Target() const { return target_->Item(); }
  uint64_t Cost() const { return cost_; }
  std::vector<std::pair<int32_t, int32_t>> Materials() const;

 private:
  int64_t Held(int32_t itemId) const;

  UIEnchant_Item* target_ = nullptr;
  std::array<UIEnchant_Item*, 4> slots_{};
  std::array<UITagTextViewer*, 4> slotTexts_{};
  std::array<UIEnchant_Item*, kMaterials> materials_{};
  UIEnchant_Button* button_ = nullptr;
  UIEnchant_List* list_ = nullptr;
  uint64_t cost_ = 0;
  int32_t selectedSlot_ = -1;
};

class UIEnchantWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 347;
  static constexpr int kCloseId = 196;
  static constexpr int kTabCaption = 3833, kCautionHeading = 0;
  static constexpr int kWeightMsg = 3837;
  static constexpr int kSuccess = 3857, kFailure = 3858;
  static constexpr uint32_t kSecondEffectDelayMs = 2800;

  explicit UIEnchantWnd(EnchantWindowData& data) : data_(data) {}
  ~UIEnchantWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnDestroy() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void OpenEnchant(uint32_t low, uint32_t high);
  void OnEnchantResult(uint32_t result, uint32_t value);
  int GetCurrentKind() const;
  int32_t FindNextSlot(const ITEM_INSTANCE& item) const;
  void LockAll();
  void SelectTarget(const ITEM_INSTANCE* item);

  UIEnchant_TargetList* Targets() const { return targets_; }
  UIEnchant_Group* Group() const { return group_; }
  UIEnchant_Info* Pane(int kind) const;
  bool Locked() const { return locked_; }

 private:
  void Close();
  void PressEnchant(UIWindow* sender);
  void ChoosePerfectRow(const ENCHANT_LIST_ROW& row);
  void ClickUpgradeSlot(int32_t slot, int32_t card);
  void ChooseUpgradeRow(const ENCHANT_LIST_ROW& row);
  bool EnoughFor(const EnchantMaterials& materials, uint64_t cost) const;

  EnchantWindowData& data_;
  UIEnchant_TargetList* targets_ = nullptr;
  UIEnchant_Group* group_ = nullptr;
  std::map<int, UIEnchant_Info*> panes_;
  std::string caution_;
  const ENCHANT_INFO* entry_ = nullptr;
  uint32_t low_ = 0, high_ = 0;
  bool locked_ = false;
  bool closeSent_ = false;
};

void RegisterEnchantWindow(WindowRegistry& registry, EnchantWindowData* data);
