/*
 * Declares a frame window that keeps pointers to its child controls beside the filter and paging
 * state, and exposes both through plain getters. The services object is held by reference and
 * shared with the register and apply windows, so all three work on the same board. Control
 * pointers start null and the getters hand them out unchecked, so they are of use only once the
 * controls exist.
 */
#pragma once
// The recruitment board (324): one page of ten entries of the web service's
// party-recruitment board, a filter (level range, purpose, roles, free text)
// with search and initialize, paging, the player's own entry or its register
// button, and the stop-recruiting button. Every request goes through the
// board's manager; its answers come back as messages 60 (list loaded) and 6
// with 410 (refresh).
#include <array>
#include <cstdint>

#include "ui/agency/AgencyWindowPorts.h"
#include "ui/agency/UIAgencyControls.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBasicButton;
class UIBmpTextButton;
class UIComboBoxDef2Wnd;
class UIEditCtrl2;
class UIEditCtrl5;
class UIStaticText;

class UIAdvenPartyBoardWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::AdventurerPartyBoard;
  static constexpr int kRegisterWindow = 323, kApplyWindow = 345;
  static constexpr int kClose = 196, kInitialize = 358, kSearch = 360, kRefresh = 410, kNext = 213, kPrev = 241,
                       kRow = 374, kMyParty = 559, kRegister = 560, kStop = 405;

  // Stores a reference, not a copy, so the services object must outlive the window.
  explicit UIAdvenPartyBoardWnd(ui::AgencyBoardServices& board) : board_(board) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void RequestPage(int32_t page);
  void SetMyParty(const CAdvenPartyInfo& entry);
  void SetMyPartyState(bool registered);
  // Only stores the number: page_ and the page label are left as they are.
  void SetTotalPages(int32_t pages) { totalPages_ = pages; }

  int32_t Page() const { return page_; }
  int32_t TotalPages() const { return totalPages_; }
  bool SearchMode() const { return searchMode_ != 0; }
  // Takes 0 to 9 without a check; a negative index would turn into a huge size_t and read outside
  // the array.
  UIPartyInfoWnd* Row(int index) const { return rows_[size_t(index)]; }
  UIPartyInfoWnd* MyPartyRow() const { return myPartyRow_; }
  UIBmpTextButton* RegisterButton() const { return registerButton_; }
  UIBasicButton* StopButton() const { return stopButton_; }
  UIBitmapButton* PrevButton() const { return prevButton_; }
  UIBitmapButton* NextButton() const { return nextButton_; }
  UIBitmapButton* RefreshButton() const { return refreshButton_; }
  UIEditCtrl2* MinLevelEdit() const { return minLevelEdit_; }
  UIEditCtrl2* MaxLevelEdit() const { return maxLevelEdit_; }
  UIEditCtrl5* SearchEdit() const { return searchEdit_; }
  // Takes 0 to 3 in the order of ui::agency::kRoles, also unchecked.
  UIJobSlotButton* RoleButton(int role) const { return roleButtons_[size_t(role)]; }
  UIComboBoxDef2Wnd* PurposeList() const { return purposeList_; }
  const UIStaticText* PageLabel() const { return pageLabel_; }

 private:
  void Search(intptr_t callerTag);
  void PageRequest(int callerTag);
  void ListLoaded();
  void Arrows();
  void Initialize();
  void OpenEntry(const CAdvenPartyInfo& entry, bool own);
  void OpenRegister(const CAdvenPartyInfo* entry);
  void PlacePageLabel();
  int32_t BaseLevel() const;
  bool PartyLeader() const;

  ui::AgencyBoardServices& board_;
  UIStaticText* pageLabel_ = nullptr;
  UIBitmapButton* refreshButton_ = nullptr;
  UIEditCtrl5* searchEdit_ = nullptr;
  std::array<UIPartyInfoWnd*, 10> rows_{};
  UIPartyInfoWnd* myPartyRow_ = nullptr;
  UIBmpTextButton* registerButton_ = nullptr;
  UIBasicButton* stopButton_ = nullptr;
  UIBitmapButton* prevButton_ = nullptr;
  UIBitmapButton* nextButton_ = nullptr;
  // Pages count from 1, so a new window stands at page 1 of 1 before anything is loaded.
  int32_t page_ = 1;
  int32_t totalPages_ = 1;
  LayoutRecord* layout_ = nullptr;
  UIEditCtrl2* minLevelEdit_ = nullptr;
  UIEditCtrl2* maxLevelEdit_ = nullptr;
  std::array<UIJobSlotButton*, 4> roleButtons_{};
  UIComboBoxDef2Wnd* purposeList_ = nullptr;
  // 0 matches the row that MakePurposeList selects at the start.
  int32_t purpose_ = 0;
  // Kept as a byte; SearchMode() turns a non-zero value into true.
  uint8_t searchMode_ = 0;
};
