#pragma once
// The macro reporter (286): the characters the player suspects of playing by
// macro, one row each (a remove button and the name), added from a world
// click or from the server's answer to a range report (0x0A6C, answered by
// 0x0A6D); OK reports each distinct account once (0x0A56) after asking. A
// name click toggles the pop-up (287) with the name and job. The list and the
// window's place are kept for the run.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/macro/MacroReporterPorts.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UIScrollBar;
class UITextButton;
class WindowRegistry;

class UIMacroReporterWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 286, kUserInfoId = 287;
  static constexpr int kCloseId = 196, kRemoveId = 206, kActiveId = 208, kRadioId = 210, kOkId = 340;
  static constexpr int kVisibleRows = 10, kMaxRange = 5;

  explicit UIMacroReporterWnd(MacroReporterData& data) : data_(data) {}
  ~UIMacroReporterWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // A character by its id: only a player's character in the world, once.
  void AddUser(uint32_t accountId);
  // Asks the server for the characters in the square of the range around a cell.
  void SendRangeReport(int cellX, int cellY);

  const std::vector<MacroReportUser>& Users() const { return users_; }
  size_t Rows() const { return rows_.size(); }
  int FirstRow() const { return firstRow_; }
  int Range() const { return range_; }
  int Mode() const { return mode_; }
  bool Active() const { return active_ != 0; }
  UIEditCtrl* RangeInput() const { return rangeInput_; }
  UIBitmapButton* RemoveButton(size_t row) const { return row < rows_.size() ? rows_[row].first : nullptr; }

 private:
  void AddRow(uint32_t accountId, const std::string& name);
  void DropRow(size_t row);
  void UpdateScroll();
  void Report();
  void Restore(const MacroReporterLayout& layout);
  void ToggleUserInfo(uint32_t accountId);

  MacroReporterData& data_;
  std::vector<std::pair<UIBitmapButton*, UITextButton*>> rows_;
  std::vector<UIWindow*> pending_;
  UIScrollBar* scroll_ = nullptr;
  UICheckBox* activeBox_ = nullptr;
  UIBitmapButton* ok_ = nullptr;
  UIRadioBtn* radios_[2] = {};
  UIEditCtrl* rangeInput_ = nullptr;
  std::vector<MacroReportUser> users_;
  int firstRow_ = 0;
  bool scrolling_ = false;
  int mode_ = 0;
  int range_ = 1;
  uint8_t active_ = 0;
};

// The reported user's pop-up (287): the name and the job's name; clicks pass
// through it.
class UIMacroUserInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kCloseId = 196;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  bool IsClickThrough() override { return true; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::string name, jobName;
};

void RegisterMacroReporterWindows(WindowRegistry& registry, MacroReporterData* data);
