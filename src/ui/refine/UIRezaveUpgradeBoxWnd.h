#pragma once
// The upgrade box (302): opened by the server for an upgrade box item, it
// lists the stacks the box table admits (kinds, refine bounds, least number
// of random options) and takes exactly one into its slot; the make button
// sends it and waits for the answer. The box tells the server when it goes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/refine/RefineWindowPorts.h"

class UIRezaveScrollBar;
class WindowRegistry;

// The candidate list: rows of qualifying stacks (no greyed rows).
class UIRezaveUpgradeBox_IngredientListWnd : public UIFrameWnd {
 public:
  static constexpr int kRowHeight = 30, kTop = 7;
  struct Row {
    ITEM_INSTANCE item;
    bool chosen = false;
  };
  explicit UIRezaveUpgradeBox_IngredientListWnd(RefineWindowData& data) : data_(data) {}
  void Move(int x, int y) override { UIWindow::Move(x, y); }
  // The list's bar at its right edge.
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int, int) override {}
  // A row's text as a balloon above it; a right click describes its item.
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  void OnDropObject(int x, int y, intptr_t object) override;

  void SetBounds(const RezaveUpgradeRecipe& recipe);
  void AddResource(int32_t itemId);
  void Fill();
  bool AddRow(int32_t index);
  bool TakeRow(int32_t index);
  const Row* FindChosenRow() const;
  const std::vector<Row>& Rows() const { return rows_; }
  int Scroll() const { return scroll_; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 private:
  int RowAt(int y) const;
  int RowTop(int n) const;
  void Layout();

  RefineWindowData& data_;
  std::vector<int32_t> resources_;
  std::vector<Row> rows_;
  int32_t minOptions_ = 0, minRefine_ = 0, maxRefine_ = 20;
  int scroll_ = 0;
  UIRezaveScrollBar* bar_ = nullptr;
};

class UIRezaveUpgradeBoxWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 302;
  static constexpr int kCloseId = 196, kMakeId = 504, kMoveId = 500;
  static constexpr uint32_t kNoticeMs = 3000;

  explicit UIRezaveUpgradeBoxWnd(RefineWindowData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDestroy() override;
  void OnProcess() override;
  void OnDraw() override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  // The slot's stack: its name as a balloon, a right click describes it.
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void Open(int32_t boxItemId);
  void SetBusy(bool busy);
  const ITEM_INSTANCE& Slot() const { return slot_; }
  bool Busy() const { return busy_; }
  UIButton* MakeButton() const { return make_; }
  UIRezaveUpgradeBox_IngredientListWnd* List() const { return list_; }

 private:
  uint32_t Now() const;
  static bool InSlot(int x, int y) { return x >= 101 && x <= 125 && y >= 165 && y <= 189; }
  void Put(int32_t index);

  RefineWindowData& data_;
  UIBitmapButton* make_ = nullptr;
  UIBitmapButton* move_ = nullptr;
  UIRezaveUpgradeBox_IngredientListWnd* list_ = nullptr;
  int32_t boxItemId_ = 0;
  std::string caption_;
  ITEM_INSTANCE slot_;
  std::string source_;
  std::string notice_;
  uint32_t noticeTime_ = 0;
  bool busy_ = false;
  bool closeSent_ = false;
};

void RegisterRezaveUpgradeBoxWindow(WindowRegistry& registry, RefineWindowData* data);
