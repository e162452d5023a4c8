#pragma once
// The item merge window (227): the stacks the server offers for joining, as
// icons with check boxes in a grid that snaps to whole cells; OK asks for the
// ticked stacks (0x096E), Cancel and the close button decline (0x0974).
// Ctrl+click ticks every stack of the clicked kind and clears the others.
#include <cstdint>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UICheckBox;
class UIResizer;
class UIScrollBar;
class WindowRegistry;

class CMergeItemWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::MergeItem;
  static constexpr int kOk = 179, kCancel = 180, kClose = 196;
  static constexpr int kCell = 35;

  void Resize(int width, int height) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The candidates of an offer: the check boxes are made anew (a second
  // offer replaces the first), one for each stack of the inventory the offer
  // names, once, in the offer's order.
  void SetCandidates(const std::vector<int16_t>& offered);
  // The inventory indexes of the ticked boxes, in box order.
  std::vector<int16_t> Ticked() const;
  // The inventory index under a window point, or -1.
  int CandidateAt(int x, int y) const;
  int Columns() const { return columns_; }
  int VisibleRows() const { return rows_; }
  int TotalRows() const;
  const std::vector<UICheckBox*>& Boxes() const { return boxes_; }

 private:
  void Layout(int width, int height);
  void UpdateScroll();
  void CtrlClick(int index);
  void Send(const std::vector<uint8_t>& bytes);

  std::vector<UICheckBox*> boxes_;
  UIResizer* grip_ = nullptr;
  UIScrollBar* bar_ = nullptr;
  int count_ = 0, columns_ = 0, rows_ = 0, top_ = 0, range_ = 0;
};

void RegisterMergeWindows(WindowRegistry& registry);
