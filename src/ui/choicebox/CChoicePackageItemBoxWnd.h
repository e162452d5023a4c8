#pragma once
// The choice box (357): the packages of a box on the left, the items of the
// chosen package on the right (seven rows each, 34 pixels apart); Select asks
// for a confirmation and then the game mode sends the choice (0x0BAF, which
// consumes the box); the close button sends nothing.
#include <cstdint>
#include <string>

#include "state/choicebox/SelectPackageTables.h"
#include "ui/core/UIFrameWnd.h"

class UIScrollBar;
class WindowRegistry;

class CChoicePackageItemBoxWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 357;
  static constexpr int kSelectId = 179, kCloseId = 196, kRebuildId = 565;
  static constexpr int kChooseModeMsg = 325;
  static constexpr int kRows = 7, kRowStep = 34, kTop = 17;

  void OnCreate(int width, int height) override;
  void OnProcess() override {}
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  const state::PackageItemBox* Box() const { return box_; }
  int Selected() const { return selected_; }
  int ItemTop() const { return itemTop_; }
  UIScrollBar* PackageBar() const { return packageBar_; }
  UIScrollBar* ItemBar() const { return itemBar_; }
  // The art of an item row: time limit and random options, one of them, or neither.
  static std::string RowArt(const ITEM_INSTANCE& item);

 private:
  void Open(const state::PackageItemBox* box, int32_t boxItemId, int32_t inventoryIndex);
  void ResetItemList();
  intptr_t Scroll(UIWindow* bar, int step);
  void Select();
  const state::PackageItemSet* SelectedSet() const;

  bool wheelOnLeft_ = true;
  int32_t inventoryIndex_ = 0;
  int32_t boxItemId_ = 0;
  const state::PackageItemBox* box_ = nullptr;
  UIScrollBar* packageBar_ = nullptr;
  int selected_ = -1;
  int packageTop_ = 0;
  int itemTop_ = -1;
  UIScrollBar* itemBar_ = nullptr;
};

void RegisterChoiceBoxWindow(WindowRegistry& registry);
