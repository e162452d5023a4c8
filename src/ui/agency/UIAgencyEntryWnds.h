#pragma once
// The recruitment board's two small windows: the register window (323),
// where a party leader puts the party on the board or changes its entry, and
// the apply window (345), which shows another party's entry and offers a
// whisper to its leader and a join request.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/agency/AgencyWindowPorts.h"
#include "ui/agency/UIAgencyControls.h"
#include "ui/core/UIFrameWnd.h"

class LayoutRecord;
class UIComboBoxDef2Wnd;
class UIEditCtrl2;
class UIStaticText;
class WindowRegistry;

class UIRegisterPartyWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 323;
  static constexpr int kClose = 196, kModify = 559, kRegister = 560;
  explicit UIRegisterPartyWnd(ui::AgencyBoardServices& board) : board_(board) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void SetEntry(const CAdvenPartyInfo& entry);
  void ValidateLevels();

  UIEditCtrl2* MinLevelEdit() const { return minLevelEdit_; }
  UIEditCtrl2* MaxLevelEdit() const { return maxLevelEdit_; }
  UIEditCtrl2* MemoEdit() const { return memoEdit_; }
  UIJobSlotButton* RoleButton(int role) const { return roleButtons_[size_t(role)]; }
  UIComboBoxDef2Wnd* PurposeList() const { return purposeList_; }
  // The id of the button made (559 modify or 560 register).
  int ButtonId() const { return buttonId_; }

 private:
  void Submit();
  void Chat(int message);

  ui::AgencyBoardServices& board_;
  UIComboBoxDef2Wnd* purposeList_ = nullptr;
  UIEditCtrl2* minLevelEdit_ = nullptr;
  UIEditCtrl2* maxLevelEdit_ = nullptr;
  UIEditCtrl2* memoEdit_ = nullptr;
  std::array<UIJobSlotButton*, 4> roleButtons_{};
  int32_t purpose_ = 0;
  UIStaticText* leaderLabel_ = nullptr;
  int buttonId_ = 0;
  LayoutRecord* layout_ = nullptr;
};

class UIApplyForPartyWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 345;
  static constexpr int kClose = 196, kJoin = 266, kWhisper = 376;
  explicit UIApplyForPartyWnd(ui::AgencyBoardServices& board) : board_(board) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void SetPartyInfo(const CAdvenPartyInfo& entry);
  const CAdvenPartyInfo& Entry() const { return entry_; }

 private:
  ui::AgencyBoardServices& board_;
  CAdvenPartyInfo entry_ = Blank();
  LayoutRecord* layout_ = nullptr;
  static CAdvenPartyInfo Blank() {
    CAdvenPartyInfo entry;
    entry.Type = 0;
    return entry;
  }
};

namespace ui::agency {
// The warning text 3370 in lines of at most 40 bytes, drawn in red at 9, 136 + 12 x line.
std::vector<std::string> WarningLines(const UIWindow& window);
}  // namespace ui::agency

// The board, register and apply windows, over the board's manager.
void RegisterAgencyWindows(WindowRegistry& registry, ui::AgencyBoardServices* board);
