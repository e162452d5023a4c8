#pragma once
// The synthesis box's ingredient list: one row for every inventory stack the
// box takes as an ingredient (the box table's kinds, identified stacks out
// of the swap sets, pets' eggs whose pet is out left aside). A row gives one
// ingredient of its kind's required count at a time; rows that cannot be
// taken stay listed greyed and a double click tells why.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/refine/RefineWindowPorts.h"

class UIRezaveScrollBar;
class UIRezaveBox_IngredientListWnd : public UIFrameWnd {
 public:
  static constexpr int kRowHeight = 30, kTop = 7;
  // The held-object kinds: a row of this list, an ingredient out of the box.
  static constexpr int32_t kRowKind = 27, kBoxKind = 26;

  struct Row {
    ITEM_INSTANCE item;  // count: the pieces still in the list
    int32_t required = 0;
    bool chosen = false, disabled = false, shown = true;
  };

  explicit UIRezaveBox_IngredientListWnd(RefineWindowData& data) : data_(data) {}
  void Move(int x, int y) override { UIWindow::Move(x, y); }
  // The list's bar at its right edge.
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int, int) override {}
  // A row's text as a balloon above it; a right click describes its stack.
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  void OnDropObject(int x, int y, intptr_t object) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The box table's ingredient kinds (item id, pieces one ingredient uses);
  // a second kind of one id is ignored.
  void AddResource(int32_t itemId, int32_t count);
  void SetRefineBounds(int32_t minimum, int32_t maximum) { minRefine_ = minimum, maxRefine_ = maximum; }
  // Makes the rows of the inventory's stacks of every kind.
  void Fill();
  // Makes or restores the row of a stack; false when the stack is not taken.
  bool AddRow(int32_t index);
  // Takes one ingredient from a row; -1 (with a notice) when it cannot.
  int Take(int32_t index);
  // Tells (as a notice) why a row cannot be taken; false when it cannot.
  bool ExplainRow(int32_t index);
  // The first chosen row that is not disabled (null: none).
  const Row* ChosenRow() const;

  const std::vector<Row>& Rows() const { return rows_; }
  const std::vector<std::pair<int32_t, int32_t>>& Resources() const { return resources_; }
  UIRezaveScrollBar* ScrollBar() const { return bar_; }
  int Scroll() const { return scroll_; }

 private:
  Row* RowOf(int32_t index);
  int RowAt(int y) const;  // index into rows_ of the shown row under y, -1 for none
  void Notice(const std::string& text);
  void Layout();

  RefineWindowData& data_;
  std::vector<std::pair<int32_t, int32_t>> resources_;
  std::vector<Row> rows_;
  int32_t minRefine_ = 0, maxRefine_ = 20;
  int scroll_ = 0;
  UIRezaveScrollBar* bar_ = nullptr;
};
