#pragma once
// The mailbox (window 263): the mails of the three mailboxes six to a page
// under their tabs (general mail, notices, returned mail). A mail's title
// reads it, its sender answers it, a mail from a stranger can be returned;
// checked rows are deleted or their attachments taken, and the bottom
// buttons do the same for every mail of the tab. The window asks the server
// for the list when it opens and on refresh, and shows a loading notice
// until the list is complete.
#include <cstdint>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/mail/MailWindowPorts.h"

class UIBasicButton;
class UIBitmapButton;
class WindowRegistry;

class UIQydexInboxWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 263;
  static constexpr int kRows = 6, kRowHeight = 44;
  // Controls.
  static constexpr int kTabId = 210, kRefreshId = 410, kWriteId = 300, kPrevId = 311, kNextId = 312,
                       kDeleteAllId = 541, kReceiveAllId = 543, kDeleteCheckedId = 206, kReceiveCheckedId = 542;

  explicit UIQydexInboxWnd(MailWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  // The mails of the tab on show, in the order drawn (unread first).
  std::vector<int64_t> View();
  int Page() const { return page_; }
  bool Checked(int row) const { return checked_[row]; }

  // What a click on a row does.
  void ReadMail(int64_t id);
  void AnswerMail(int64_t id);
  void ReturnMail(int64_t id);
  void ToggleRow(int row);
  void ShowTab(int kind);

 private:
  state::MailBoxes* Boxes() { return data_.Boxes(); }
  int Kind();
  // The mail shown on a row of the page, or 0.
  int64_t RowMail(int row);
  void UpdateBottomButtons();
  void SetButtonsDisabled(bool disabled);
  void ClearChecks();
  // Deletes (game-mode message 196) or takes the attachments of the mails;
  // a mail with attachments is not deleted. Answers how many were refused.
  int DeleteMails(const std::vector<int64_t>& ids);
  void ReceiveMails(const std::vector<int64_t>& ids, bool trustedOnly);
  std::vector<int64_t> CheckedMails();
  void Command(int id);
  void DrawRow(int row, int64_t id);
  bool Busy();

  MailWindowData& data_;
  int page_ = 0;
  bool checked_[kRows] = {};
  UIBasicButton* left_ = nullptr;
  UIBasicButton* right_ = nullptr;
  std::vector<UIBitmapButton*> disabledWhileLoading_;
};

// Registers the three mail windows' classes.
void RegisterMailWindows(WindowRegistry& registry, MailWindowData* data);
