#pragma once
// The mailbox (window 263): the mails of the three mailboxes six to a page
// under their tabs (general mail, notices, returned mail). A mail's title
// reads it, its sender answers it, a mail from a stranger can be returned;
// checked rows are deleted or their attachments taken, and the bottom
// buttons do the same for every mail of the tab. The window asks the server
// for the list when it opens and on refresh, and shows a loading notice
// until the list is complete. The fourth tab shows the mails of all three
// mailboxes whose title (or sender) holds the searched text.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/mail/MailWindowPorts.h"

class UIBasicButton;
class UIBitmapButton;
class UIEditCtrl;
class UITextButton;
class WindowRegistry;

class UIQydexInboxWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 263;
  static constexpr int kRows = 6, kRowHeight = 44;
  // Controls.
  static constexpr int kTabId = 210, kRefreshId = 410, kWriteId = 300, kPrevId = 311, kNextId = 312,
                       kDeleteAllId = 541, kReceiveAllId = 543, kDeleteCheckedId = 206, kReceiveCheckedId = 542,
                       kSearchId = 316, kRowTitleId = 318, kRowSenderId = 317, kRowReturnId = 305;
  // The colour of a row's title and sender under the pointer.
  static constexpr uint32_t kRowHoverColour = 0x51417E;
  static constexpr size_t kMaxSearchText = 16;
  // A mail of a row: its mailbox and id.
  struct Entry {
    int kind = 0;
    int64_t id = 0;
    bool operator==(const Entry&) const = default;
  };

  explicit UIQydexInboxWnd(MailWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The mails of the tab on show, in the order drawn (unread first).
  std::vector<int64_t> View();
  // The mails of the rows: the search results on the search tab, else the tab's view.
  std::vector<Entry> Entries();
  bool Searching() const { return searching_; }
  const std::vector<Entry>& Results() const { return results_; }
  // The results: every mail of the general, notice and returned mailboxes
  // whose title (sender) holds the text, byte for byte, unread first, then
  // the later ones first.
  void SearchByTitle(const std::string& text);
  void SearchBySender(const std::string& text);
  // The search button: by the chosen field with the edit's text; the search tab shows.
  void Search();
  void SetSearchByTitle(bool byTitle);
  bool SearchesTitles() const { return byTitle_; }
  UIEditCtrl* SearchEdit() const { return searchEdit_; }
  void ShowSearchTab();
  int Page() const { return page_; }

  // What a click on a row does.
  // `kind`: the mailbox of the mail (-1: the tab's).
  void ReadMail(int64_t id, int kind = -1);
  void AnswerMail(int64_t id, int kind = -1);
  void ReturnMail(int64_t id, int kind = -1);
  void ToggleRow(int row);
  void ShowTab(int kind);

 private:
  state::MailBoxes* Boxes() { return data_.Boxes(); }
  int Kind();
  // The mail shown on a row of the page, or 0.
  int64_t RowMail(int row);
  Entry RowEntry(int row);
  void Find(bool byTitle, const std::string& text);
  void UpdateBottomButtons();
  void SetButtonsDisabled(bool disabled);
  void ClearChecks();
  // Deletes (game-mode message 196) or takes the attachments of the mails;
  // a mail with attachments is not deleted. Answers how many were refused.
  int DeleteMails(const std::vector<Entry>& mails);
  void ReceiveMails(const std::vector<Entry>& mails, bool trustedOnly);
  std::vector<Entry> CheckedMails();
  // Every mail of the tab on show (the results on the search tab).
  std::vector<Entry> AllShown();
  void Command(int id);
  void DrawRow(int row, const Entry& entry);
  // The row whose title, sender or return button a control is (-1: none).
  int RowOf(const UIWindow* control) const;
  // The row's title, sender and return buttons hide.
  void HideRow(int row);
  bool Busy();

  MailWindowData& data_;
  int page_ = 0;
  bool checked_[kRows] = {};
  // The controls of a row: its title reads the mail, its sender answers it,
  // its return button (a stranger's mail) sends it back.
  struct RowControls {
    UITextButton* title = nullptr;
    UITextButton* sender = nullptr;
    UIBitmapButton* back = nullptr;
  };
  RowControls rows_[kRows];
  UIBasicButton* left_ = nullptr;
  UIBasicButton* right_ = nullptr;
  std::vector<UIBitmapButton*> disabledWhileLoading_;
  bool searching_ = false;
  bool byTitle_ = true;
  std::vector<Entry> results_;
  UIEditCtrl* searchEdit_ = nullptr;
};

// Registers the three mail windows' classes.
void RegisterMailWindows(WindowRegistry& registry, MailWindowData* data);
