#pragma once
// The chat filter window (132): the 22 line-kind flags of one chat tab
// (docked or split off) as a scrolling check list with an "all on" box. Its
// clicks go straight into the tab's record. The party-recruitment line kind
// (option 15) is never listed but is set and cleared by "all on".
#include <array>
#include <cstdint>
#include <string>

#include "ui/chat/ChatWindowPorts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UICheckBox;
class UIScrollBar;

class UIBattleMsgOptionWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::BattleMsgOption;
  static constexpr int kOptions = 22;
  static constexpr int kRowHeight = 20;

  explicit UIBattleMsgOptionWnd(ui::ChatWindowServices& services);

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void UpdateScrollBar();

  // The option (0-21) of the entry shown in view row k, -1 for none; the
  // option under a point.
  int OptionOfRow(int row) const;
  int HitTest(int x, int y) const;
  bool IsHidden(int option) const;

  int VisibleRows() const { return visibleRows_; }
  int FirstShown() const { return first_; }
  bool AllOn() const { return allOn_; }
  int BoundTab() const { return tab_; }
  int BoundList() const { return list_; }
  const std::string& Caption() const { return caption_; }
  UIScrollBar* ScrollBar() const { return scroll_; }

 private:
  script::SUB_CHAT_TAB* Record(int tab, int list);
  void Bind(int tab, int list);
  void ScrollTo(int first);

  ui::ChatWindowServices& services_;
  UIScrollBar* scroll_ = nullptr;
  UICheckBox* allBox_ = nullptr;
  int hovered_ = -1;
  int visibleRows_ = 0;
  bool scrolling_ = false;
  int first_ = 0;
  std::array<std::string, kOptions> captions_;
  std::string caption_;
  std::array<uint8_t, kOptions> flags_{};
  int tab_ = -1;
  int list_ = 1;
  bool allOn_ = false;
};
