#pragma once
// The synthesis box (290): opened by the server for a box item, it takes the
// number of ingredient stacks the box table asks for into up to ten slots;
// the make button sends the chosen stacks and waits for the answer. The box
// tells the server when it goes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/refine/RefineWindowPorts.h"
#include "ui/refine/UIRezaveIngredientList.h"

class WindowRegistry;

class UIRezaveBoxWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 290;
  static constexpr int kCloseId = 196, kMakeId = 498, kMoveId = 500;
  static constexpr size_t kSlots = 10;
  static constexpr uint32_t kNoticeMs = 3000;

  explicit UIRezaveBoxWnd(RefineWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDestroy() override;
  void OnProcess() override;
  void OnDraw() override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  // The ingredient under the point: its name as a balloon over its slot, a
  // right click describes it.
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void Open(int32_t boxItemId);
  bool AddSelected(int32_t index, int32_t count);
  void SetBusy(bool busy);
  // The top-left corner of ingredient slot i ((0, 0) outside the slots in use).
  void GetSlotPos(int i, int* x, int* y) const;

  const std::vector<ITEM_INSTANCE>& Ingredients() const { return ingredients_; }
  int32_t Needed() const { return needed_; }
  bool Busy() const { return busy_; }
  const std::string& NoticeText() const { return notice_; }
  UIButton* MakeButton() const { return make_; }
  UIButton* MoveButton() const { return move_; }
  UIRezaveBox_IngredientListWnd* List() const { return list_; }
  const std::string& Source() const { return source_; }
  // The chosen ingredient whose slot holds the point (-1: none).
  int SelectedAt(int x, int y) const;

 private:
  uint32_t Now() const;
  void Remove(int32_t index);
  void Request();
  // Takes an ingredient from the list's row of a stack into a slot.
  void TakeFromList(int32_t index, int32_t count);

  RefineWindowData& data_;
  UIBitmapButton* make_ = nullptr;
  UIBitmapButton* move_ = nullptr;
  UIRezaveBox_IngredientListWnd* list_ = nullptr;
  int32_t boxItemId_ = 0;
  std::string caption_;
  std::vector<ITEM_INSTANCE> ingredients_;
  int32_t needed_ = 0;
  std::string source_;
  std::string notice_;
  uint32_t noticeTime_ = 0;
  bool busy_ = false;
};

void RegisterRezaveBoxWindow(WindowRegistry& registry, RefineWindowData* data);
