/*
 * Lists the mails of three mailboxes, or the results of a search over them, page by page, and
 * turns clicks into requests for the game mode. A row stands for an entry, a mailbox kind with a
 * mail id, worked out from the page and the row number whenever it is needed, so no mail pointer
 * outlives a call. Drawing does more than paint: it fills, shows and hides the rows' buttons and
 * drops expired mails. Those buttons share their ids between rows, so a click is traced back
 * through the control that sent it. Until the list is complete, and while a compose or contents
 * window is open, only closing is obeyed. The last function registers the three mail windows.
 */
#include "ui/mail/UIQydexInboxWnd.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UITextButton.h"
#include "ui/core/ControlArt.h"
#include "ui/mail/MailWindowKit.h"
#include "ui/mail/UIQydexComposeWnd.h"
#include "ui/mail/UIQydexContentsWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

namespace {

using namespace mail_ui;

// The tabs: general, notices, returned mail, search results (x and caption).
struct Tab {
  int kind, x, caption;
};
// Not a mailbox: ShowTab turns it aside before it could reach currentKind.
constexpr int kSearchTab = 3;
// The kinds 0 to 2 are also the mailbox numbers handed to GetList and Find. The table is not in
// screen order: notices, at x 19, stand leftmost.
constexpr Tab kTabs[] = {{0, 87, 3547}, {1, 19, 3546}, {2, 155, 3548}, {kSearchTab, 223, 3549}};
// The caption of a mailbox's tab.
int TabCaption(int kind) {
  for (const Tab& tab : kTabs)
    if (tab.kind == kind) return tab.caption;
  return kTabs[0].caption;
}
constexpr int kTabY = 86, kTabWidth = 66, kTabHeight = 20;
constexpr int kTitleX = 69, kRowTop = 121, kTextWidth = 140;
// The search line: the two field radios, the edit and its button.
constexpr int kRadioY = 68, kTitleRadioX = 22, kSenderRadioX = 73, kRadioWidth = 51, kRadioHeight = 12;

// The right and bottom edges are outside: a tab at x 19 with width 66 covers 19 to 84, and 85
// misses it.
bool Inside(int x, int y, int left, int top, int width, int height) {
  return x >= left && x < left + width && y >= top && y < top + height;
}

// A row's title or sender button shows a text fitted into the row with the
// mail's number; under the pointer it keeps its hover colour.
void ShowRowText(UITextButton& button, const std::string& text, uint32_t colour, int size, bool bold,
                 int32_t value) {
  // This runs at each draw, so the text is set and fitted only when it differs. The colours below
  // are set regardless, because a mail that has been read keeps its text but changes colour.
  if (button.caption != text) {
    button.SetText(text, colour, 0, size, bold, false);
    button.FitText(kTextWidth, size + 2);
  }
  button.normalColour = colour;
  button.overColour = UIQydexInboxWnd::kRowHoverColour;
  button.textColour = button.GetState() != 0 ? button.overColour : colour;
  button.linkValue = value;
  button.SetEnable(true);
}

}  // namespace

void UIQydexInboxWnd::OnCreate(int width, int) {
  MakeBaseButton();
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
  disabledWhileLoading_ = {StemButton(*this, kRefreshId, "btn_refresh", 248, 20),
                           StemButton(*this, kWriteId, "btn_write", 277, 18),
                           StemButton(*this, kPrevId, "btn_prev", 255, 390),
                           StemButton(*this, kNextId, "btn_next", 279, 390)};
  // Their tool tips: refresh, write, previous and next page.
  const int tips[] = {2849, 1026, 1297, 1298};
  // The tips are matched by position to the four buttons just listed, so both lists must keep the
  // same order. The search button joins later and gets no tip here.
  for (size_t i = 0; i < std::size(tips); ++i) disabledWhileLoading_[i]->SetToolTip(MsgText(tips[i]));
  for (UIBasicButton** button : {&left_, &right_}) {
    *button = NewChild<UIBasicButton>();
    (*button)->Create(70, 20);
    AddChild(*button);
  }
  // These controls are made once and reused for whatever page is shown. They start hidden, and
  // DrawRow shows the ones its mail needs.
  for (int row = 0; row < kRows; ++row) {
    const int top = kRowTop + kRowHeight * row;
    RowControls& controls = rows_[row];
    for (UITextButton** text : {&controls.title, &controls.sender}) {
      *text = NewChild<UITextButton>();
      (*text)->Create(kTextWidth, 14);
      AddChild(*text);
    }
    controls.title->SetId(kRowTitleId);
    controls.title->Move(kTitleX, top);
    controls.title->SetToolTip(MsgText(2702));
    controls.sender->SetId(kRowSenderId);
    controls.sender->Move(kTitleX + 2, top + 20);
    controls.back = StemButton(*this, kRowReturnId, "btn_return", 186, top + 10);
    controls.back->SetToolTip(MsgText(2848));
    HideRow(row);
  }
  left_->Move(4, 392);
  right_->Move(84, 392);
  searchEdit_ = NewChild<UIEditCtrl>();
  searchEdit_->Create(132, 18);
  searchEdit_->Move(133, 65);
  searchEdit_->maxLength = kMaxSearchText;
  searchEdit_->SetBackColor(255, 255, 255);
  searchEdit_->SetBorderColor(173, 173, 173);
  searchEdit_->SetTextColor(49, 49, 49, -1);
  AddChild(searchEdit_);
  // Enter in the search edit searches as the search button does.
  firstDefaultId = kSearchId;
  disabledWhileLoading_.push_back(StemButton(*this, kSearchId, "btn_search", 264, 65));
  // Gives the two bottom buttons their first ids and captions, so it has to follow their creation.
  UpdateBottomButtons();
  // The list is asked for after the ids the manager holds (a deleted mail
  // included), then the deleted mails go.
  if (state::MailBoxes* boxes = Boxes()) {
    // Puts the window into its loading state: OnDraw shows the notice and clicks are ignored until
    // the flag is set again.
    boxes->listComplete = 0;
    SendOpenBoxes(*this, *boxes);
    boxes->PurgeDeleted();
  }
  Invalidate();
}

int UIQydexInboxWnd::Kind() {
  state::MailBoxes* boxes = Boxes();
  return boxes ? boxes->currentKind : 0;
}

// The ids are copied out, so the mailbox keeps its own order. If the list holds 9 (read), 8
// (unread) and 7 (read), the view is 8, 9, 7.
std::vector<int64_t> UIQydexInboxWnd::View() {
  std::vector<int64_t> ids;
  state::MailBoxes* boxes = Boxes();
  const state::MailBoxes::List* list = boxes ? boxes->GetList(Kind()) : nullptr;
  if (!list) return ids;
  for (const auto& [id, mail] : *list) ids.push_back(id);
  // Unread mails first; the list's own order (newest first) within each.
  std::stable_sort(ids.begin(), ids.end(), [list](int64_t a, int64_t b) {
    return list->at(a).read < list->at(b).read;
  });
  return ids;
}

// Search results are the list made by the last Find, so they may name mails that have since gone;
// a mailbox view is built afresh on each call.
std::vector<UIQydexInboxWnd::Entry> UIQydexInboxWnd::Entries() {
  if (searching_) return results_;
  std::vector<Entry> entries;
  for (int64_t id : View()) entries.push_back({Kind(), id});
  return entries;
}

// Row 1 of page 2 is entry 2 * kRows + 1. Past the end an empty entry comes back, and callers take
// id 0 to mean that the row has no mail.
UIQydexInboxWnd::Entry UIQydexInboxWnd::RowEntry(int row) {
  const std::vector<Entry> entries = Entries();
  const size_t at = static_cast<size_t>(page_) * kRows + static_cast<size_t>(row);
  return at < entries.size() ? entries[at] : Entry{};
}

int64_t UIQydexInboxWnd::RowMail(int row) { return RowEntry(row).id; }

// Looks for the text anywhere in the stored field, minding upper and lower case; an empty text
// matches every mail. The old results go first, even when there are no mailboxes to search.
void UIQydexInboxWnd::Find(bool byTitle, const std::string& text) {
  results_.clear();
  state::MailBoxes* boxes = Boxes();
  if (!boxes) return;
  // Carries the sort keys along, so that sorting across three mailboxes needs no further lookups.
  struct Found {
    Entry entry;
    uint8_t read;
    int32_t secondTime;
  };
  std::vector<Found> found;
  for (int kind = 0; kind < 3; ++kind)
    if (const state::MailBoxes::List* list = boxes->GetList(kind))
      for (const auto& [id, mail] : *list) {
        const std::string& field = byTitle ? mail.title : mail.sender;
        if (field.find(text) != std::string::npos) found.push_back({{kind, id}, mail.read, mail.secondTime});
      }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    // Unread comes before read, then the larger secondTime first: unread 100, read 300 and unread
    // 200 end up as unread 200, unread 100, read 300.
    if ((a.read != 0) != (b.read != 0)) return a.read == 0;
    return a.secondTime > b.secondTime;
  });
  for (const Found& f : found) results_.push_back(f.entry);
}

void UIQydexInboxWnd::SearchByTitle(const std::string& text) { Find(true, text); }
void UIQydexInboxWnd::SearchBySender(const std::string& text) { Find(false, text); }

// Only chooses the field for the next search; results already shown stay as they are.
void UIQydexInboxWnd::SetSearchByTitle(bool byTitle) {
  byTitle_ = byTitle;
  Invalidate();
}

// Shows the last results without searching again. currentKind is left alone, so Kind() still names
// the mailbox chosen before.
void UIQydexInboxWnd::ShowSearchTab() {
  searching_ = true;
  page_ = 0;
  ClearChecks();
  Invalidate();
}

void UIQydexInboxWnd::Search() {
  const std::string text = searchEdit_ ? searchEdit_->GetText() : "";
  if (byTitle_)
    SearchByTitle(text);
  else
    SearchBySender(text);
  ShowSearchTab();
}

// The shared currentKind and the open mail must not change under a compose or contents window, so
// the list takes no clicks while one exists.
bool UIQydexInboxWnd::Busy() {
  UIWindowMgr* manager = Manager();
  return manager && (manager->GetWindow(WindowId::QydexCompose) || manager->GetWindow(WindowId::QydexContents));
}

// The two bottom buttons serve two purposes each. With at least one row ticked they act on the
// ticked mails, otherwise on all; caption and id change together, so Command does what the button
// says.
void UIQydexInboxWnd::UpdateBottomButtons() {
  const bool any = std::any_of(std::begin(checked_), std::end(checked_), [](bool on) { return on; });
  left_->SetText(70, MsgText(any ? 3588 : 3589));
  left_->SetId(any ? kDeleteCheckedId : kDeleteAllId);
  right_->SetText(70, MsgText(any ? 3591 : 3592));
  right_->SetId(any ? kReceiveCheckedId : kReceiveAllId);
  Invalidate();
}

void UIQydexInboxWnd::SetButtonsDisabled(bool disabled) {
  for (UIBitmapButton* button : disabledWhileLoading_) button->disabled = disabled ? 1 : 0;
  left_->disabled = right_->disabled = disabled ? 1 : 0;
  Invalidate();
}

// Ticks belong to row positions, not to mails. Whatever changes the mails behind the rows has to
// clear them, or a tick would pass to another mail.
void UIQydexInboxWnd::ClearChecks() {
  std::fill(std::begin(checked_), std::end(checked_), false);
  UpdateBottomButtons();
}

// The choice is written to the shared mailboxes, where the contents window reads it too. A kind
// that is no mailbox leaves currentKind as it was, but still ends the search view.
void UIQydexInboxWnd::ShowTab(int kind) {
  if (kind == kSearchTab) return ShowSearchTab();
  if (state::MailBoxes* boxes = Boxes(); boxes && state::IsMailKind(kind)) boxes->currentKind = uint8_t(kind);
  searching_ = false;
  page_ = 0;
  ClearChecks();
}

// A row without a mail cannot be ticked, so empty rows never switch the bottom buttons.
void UIQydexInboxWnd::ToggleRow(int row) {
  if (row < 0 || row >= kRows || !RowMail(row)) return;
  checked_[row] = !checked_[row];
  UpdateBottomButtons();
}

// A negative kind stands for the mailbox being shown. Mails that are gone or marked deleted are
// passed over without a word.
void UIQydexInboxWnd::ReadMail(int64_t id, int kind) {
  if (kind < 0) kind = Kind();
  state::MailBoxes* boxes = Boxes();
  const state::MailInfo* mail = boxes ? boxes->Find(kind, id) : nullptr;
  if (!mail || mail->deleted) return;
  UIWindowMgr* manager = Manager();
  if (kind == 0 && mail->trusted == 0 && manager) {
    // A stranger's mail: said in red, then asked.
    if (const ui::WindowContext* context = Context()) context->chat.PrintChatLine(MsgText(3867), 0x0000FF);
    // After the question only the id and the kind are used, so it does not matter if the mail
    // leaves its list meanwhile.
    if (manager->AskYesNo(MsgText(3867)) != kAnswerYes) return;
  }
  // The whole 64-bit id travels with the message, with the mailbox the mail
  // is in (a search result names its own).
  if (const ui::WindowContext* context = Context())
    context->mode.SendModeMsg(GameModeMsg::OpenMail, static_cast<intptr_t>(id), kind);
}

// Only the general mailbox is looked into; for another kind the mail stays null and nothing is
// sent. The same holds for a mail flagged as not answerable, one without a sender, and one shown
// as noReply.
void UIQydexInboxWnd::AnswerMail(int64_t id, int kind) {
  if (kind < 0) kind = Kind();
  state::MailBoxes* boxes = Boxes();
  const state::MailInfo* mail = boxes && kind == 0 ? boxes->Find(0, id) : nullptr;
  if (!mail || (mail->flags & state::kMailNoAnswer) || mail->sender.empty() || Shown(*this, 0, *mail).noReply) return;
  if (const ui::WindowContext* context = Context())
    context->mode.SendModeMsg(GameModeMsg::MailToName, reinterpret_cast<intptr_t>(mail->sender.c_str()));
}

// Only a general mail that is still in its list can be returned.
void UIQydexInboxWnd::ReturnMail(int64_t id, int kind) {
  if (kind < 0) kind = Kind();
  state::MailBoxes* boxes = Boxes();
  if (kind == 0 && boxes && boxes->Find(0, id)) SendReturn(*this, id);
}

// Turns ticked rows into entries using the current page, so it must run before the ticks are
// cleared or the page changes.
std::vector<UIQydexInboxWnd::Entry> UIQydexInboxWnd::CheckedMails() {
  std::vector<Entry> mails;
  for (int row = 0; row < kRows; ++row)
    if (checked_[row])
      if (const Entry entry = RowEntry(row); entry.id) mails.push_back(entry);
  return mails;
}

// Covers every page, not just the visible one. The mailbox's own order is kept, as the
// unread-first order does not matter here.
std::vector<UIQydexInboxWnd::Entry> UIQydexInboxWnd::AllShown() {
  if (searching_) return results_;
  std::vector<Entry> all;
  state::MailBoxes* boxes = Boxes();
  if (const state::MailBoxes::List* list = boxes ? boxes->GetList(Kind()) : nullptr)
    for (const auto& [mailId, mail] : *list) all.push_back({Kind(), mailId});
  return all;
}

// Mails with attachments are skipped and counted. Of five mails, two with attachments, three
// requests go out, the player sees one line in all, and 2 is returned.
int UIQydexInboxWnd::DeleteMails(const std::vector<Entry>& mails) {
  state::MailBoxes* boxes = Boxes();
  const ui::WindowContext* context = Context();
  int refused = 0, sent = 0;
  for (const auto& [kind, id] : mails) {
    const state::MailInfo* mail = boxes ? boxes->Find(kind, id) : nullptr;
    if (!mail || mail->deleted) continue;
    if (mail->HasAttachments()) {
      ++refused;
      continue;
    }
    if (context) context->mode.SendModeMsg(GameModeMsg::DeleteMail, static_cast<intptr_t>(id), kind);
    ++sent;
  }
  // The contents window may be showing one of these mails, so it is closed once anything was sent
  // for deletion.
  if (sent)
    if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(WindowId::QydexContents);
  if (refused) Line(*this, 2612);
  return refused;
}

// With trustedOnly the rule depends on the view: a returned mail (kind 2) with trusted 0 is
// skipped in its own tab but taken from the search results. Nothing is taken while data_ reports
// item work open.
void UIQydexInboxWnd::ReceiveMails(const std::vector<Entry>& mails, bool trustedOnly) {
  state::MailBoxes* boxes = Boxes();
  if (!boxes || data_.ItemWorkOpen()) return;
  for (const auto& [kind, id] : mails) {
    const state::MailInfo* mail = boxes->Find(kind, id);
    if (!mail) continue;
    // All of a tab: only trusted mails; all of the results: all but strangers' general mails.
    if (trustedOnly && (searching_ ? kind == 0 && mail->trusted <= 0 : mail->trusted <= 0)) continue;
    // Items and zeny are separate requests, so a mail with both sends two. The list's flags
    // decide, since the mail need not have been opened.
    if (mail->flags & state::kMailHasItems) SendTakeItems(*this, id, kind);
    if (mail->flags & state::kMailHasZeny) SendTakeZeny(*this, id, kind);
  }
}

void UIQydexInboxWnd::Command(int id) {
  UIWindowMgr* manager = Manager();
  state::MailBoxes* boxes = Boxes();
  const ui::WindowContext* context = Context();
  switch (id) {
    case kCloseId:
      if (manager) manager->DeleteWindow(kWindowId);
      return;
    case kPrevId:
      // The ticks are cleared only when the page really changes; on the first page they stay.
      if (page_ > 0) --page_, ClearChecks();
      Invalidate();
      return;
    case kNextId:
      // The next page must hold at least one entry: from page 0 that takes kRows + 1 of them.
      if (Entries().size() > static_cast<size_t>(page_ + 1) * kRows) ++page_, ClearChecks();
      Invalidate();
      return;
    case kRefreshId:
      if (!boxes) return;
      // Purging moves mails up into other rows, so the ticks go with it. The buttons then stay
      // disabled until a Rebuild message frees them.
      boxes->PurgeDeleted();
      ClearChecks();
      SendRefreshBoxes(*this, *boxes);
      SetButtonsDisabled(true);
      return;
    case kWriteId:
      // Not while a barter window is open.
      if (context && !(manager && manager->IsBarterWndOpen())) context->mode.SendModeMsg(GameModeMsg::MailToName, 0);
      return;
    case kSearchId:
      Search();
      return;
    case kDeleteCheckedId: {
      // The entries are fixed before the question is asked, and this copy is what lets the ticks
      // be cleared before the mails are deleted.
      const std::vector<Entry> ids = CheckedMails();
      if (ids.empty() || !manager || manager->AskYesNo(MsgText(2854)) != kAnswerYes) return;
      ClearChecks();
      DeleteMails(ids);
      return;
    }
    case kReceiveCheckedId: {
      const std::vector<Entry> ids = CheckedMails();
      if (ids.empty() || !manager || manager->AskYesNo(MsgText(3593)) != kAnswerYes) return;
      ReceiveMails(ids, false);
      ClearChecks();
      return;
    }
    case kDeleteAllId:
    case kReceiveAllId: {
      const std::string question =
          FormatDataText(MsgText(id == kDeleteAllId ? 3590 : 3594), "s",
                         MsgText(TabCaption(searching_ ? kSearchTab : Kind())));
      if (!manager || manager->AskYesNo(question) != kAnswerYes) return;
      // Gathered after the answer, so it holds the mails present at that moment, not those from
      // when the question appeared.
      const std::vector<Entry> all = AllShown();
      if (id == kDeleteAllId)
        DeleteMails(all);
      else
        ReceiveMails(all, true);
      return;
    }
    default:
      return;
  }
}

// Presses above y 17 go to the base frame. Tabs, radios and tick boxes are only painted, so they
// are tested here by position, with the same figures OnDraw and DrawRow use. The tick box of row 0
// covers x 17 to 30 and y 128 to 141.
void UIQydexInboxWnd::OnLBtnDown(int x, int y) {
  if (y < 17) return UIFrameWnd::OnLBtnDown(x, y);
  state::MailBoxes* boxes = Boxes();
  if (!boxes || !boxes->listComplete || Busy()) return;
  for (const Tab& tab : kTabs)
    if (Inside(x, y, tab.x, kTabY, kTabWidth, kTabHeight)) return ShowTab(tab.kind), Invalidate();
  if (Inside(x, y, kTitleRadioX, kRadioY, kRadioWidth, kRadioHeight)) return SetSearchByTitle(true);
  if (Inside(x, y, kSenderRadioX, kRadioY, kRadioWidth, kRadioHeight)) return SetSearchByTitle(false);
  for (int row = 0; row < kRows; ++row)
    if (RowMail(row) && Inside(x, y, 17, kRowTop + kRowHeight * row + 7, 14, 14)) return ToggleRow(row);
}

// All rows share the same three button ids, so the control itself is the only thing that tells
// them apart. Null or a foreign control gives -1.
int UIQydexInboxWnd::RowOf(const UIWindow* control) const {
  for (int row = 0; row < kRows; ++row)
    if (control && (control == rows_[row].title || control == rows_[row].sender || control == rows_[row].back))
      return row;
  return -1;
}

void UIQydexInboxWnd::HideRow(int row) {
  for (UIButton* button : {static_cast<UIButton*>(rows_[row].title), static_cast<UIButton*>(rows_[row].sender),
                           static_cast<UIButton*>(rows_[row].back)})
    if (button) button->SetEnable(false);
}

// Relies on OnDraw having checked the mailboxes, which are not tested again here. Besides
// painting, it sets up the row's buttons and may remove the mail.
void UIQydexInboxWnd::DrawRow(int row, const Entry& entry) {
  const auto [kind, id] = entry;
  state::MailBoxes* boxes = Boxes();
  state::MailInfo* mail = boxes->Find(kind, id);
  if (!mail) return;
  const int top = kRowTop + kRowHeight * row;
  // A mail whose time has run out leaves its list (and the results).
  const int64_t remaining = mail->expiry - data_.Now();
  if (remaining < 1) {
    boxes->Remove(kind, id);
    // The entry passed in must be a copy, not a reference into results_, because this erase shifts
    // the elements there.
    std::erase(results_, entry);
    return;
  }
  // A search result names the mailbox of a returned mail.
  const bool returned = searching_ && kind == 2;
  DrawBitmap(17, top + 7, ui_art::Bitmap(*this, Art(checked_[row] ? "checkbox_on.bmp" : "checkbox_off.bmp")), true);
  DrawBitmap(36, top + 3,
             ui_art::Bitmap(*this, Art(returned     ? "icon_status_mail_returned.bmp"
                                       : mail->read ? "icon_status_mail_read.bmp"
                                                    : "icon_status_mail_received.bmp")),
             true);
  const uint8_t attached = mail->flags & (state::kMailHasZeny | state::kMailHasItems);
  if (attached) {
    DrawBitmap(216, top + 18, ui_art::Bitmap(*this, Art("shadow_item_on.bmp")), true);
    // The bare numbers are the two attachment flags: 2 is zeny alone, 6 is both, and what remains
    // is items alone. They must follow the flags if those change.
    const char* icon = attached == 6 ? "icon_reze_n_item.bmp" : attached == 2 ? "icon_reze.bmp" : "icon_item.bmp";
    DrawBitmap(219, top + 6, ui_art::Bitmap(*this, Art(icon)), true);
  }
  // Only the largest whole unit is shown, rounded down: 90000 seconds read as 1 day, 7000 as 1
  // hour, and 59 as 0 minutes.
  const std::string left = remaining / 86400 >= 1  ? FormatDataText(MsgText(2852), "d", int(remaining / 86400))
                           : remaining / 3600 >= 1 ? FormatDataText(MsgText(2851), "d", int(remaining / 3600))
                                                   : FormatDataText(MsgText(2850), "d", int(remaining / 60));
  if (returned) {
    DrawTextCentered(230, top + 4, MsgText(2853), 60, 0, 11, 0x666673, false);
    DrawTextCentered(230, top + 17, left, 60, 0, 11, 0x666673, false);
  } else {
    DrawTextCentered(230, top + 9, left, 60, 0, 11, 0x0A0AE9, true);
  }
  RowControls& controls = rows_[row];
  // The row keeps its place until the next purge. Its title is still a live button, but ReadMail
  // turns deleted mails away; the return button stays hidden because OnDraw has just hidden it.
  if (mail->deleted) {
    // Greyed and numbered -1; the sender goes.
    controls.sender->SetEnable(false);
    ShowRowText(*controls.title, MsgText(2907), 0xC8C8C8, 12, false, -1);
    return;
  }
  // The buttons carry the low 32 bits of the mail's id.
  const int32_t number = static_cast<int32_t>(id);
  const ShownMail shown = Shown(*this, kind, *mail);
  const bool stranger = kind == 0 && mail->trusted == 0;
  // Unread mails are red from strangers and black otherwise; read ones fade to a pale shade of
  // each. The red is 0x0000FF, as in the chat warning of ReadMail.
  const uint32_t titleColour = stranger ? (mail->read ? 0xC8C8E6 : 0x0000FF) : (mail->read ? 0xC8C8C8 : 0x000000);
  // A mail that cannot be answered does not offer it.
  controls.sender->toolTip = shown.noReply ? std::string() : std::string(MsgText(2701));
  ShowRowText(*controls.sender, shown.sender, 0x844A42, 11, true, number);
  // Only a stranger's general mail can be sent back from its row, the same trusted value for which
  // the contents window offers its return button.
  if (stranger) {
    controls.back->value = number;
    controls.back->SetEnable(true);
  }
  ShowRowText(*controls.title, shown.title, titleColour, 12, false, number);
}

void UIQydexInboxWnd::OnDraw() {
  ClearDC(0xFFF4F4F4);
  if (!DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_qydex_list.bmp")), true)) DrawBox(0, 0, width_, height_, 0x808080);
  DrawText(17, 3, MsgText(3136), 0, 0, 12, 0x000000, false, false);
  state::MailBoxes* boxes = Boxes();
  // While loading, the draw ends here and the row buttons keep their last state; HandleMsg ignores
  // their clicks meanwhile.
  if (!boxes || !boxes->listComplete) {
    DrawBitmap(31, 154, ui_art::Bitmap(*this, Art("img_notice.bmp")), true);
    DrawWrappedText(31, 229, MsgText(3190), 248, 0, 0, 0, 12, 0x000000, false);
    DrawTextCentered(31, 270, MsgText(3191), 248, 0, 18, 0xC89482, true);
    return;
  }
  for (const Tab& tab : kTabs) {
    const bool on = searching_ ? tab.kind == kSearchTab : Kind() == tab.kind;
    const CBitmapRes* art = ui_art::Bitmap(*this, Art(on ? "btn_listtab_empty_press.bmp" : "btn_listtab_empty_out.bmp"));
    if (!DrawBitmap(tab.x, kTabY, art, true)) DrawBox(tab.x, kTabY, kTabWidth, kTabHeight, on ? 0x404040 : 0xA0A0A0);
    DrawTextCentered(tab.x, kTabY + 4, MsgText(tab.caption), kTabWidth, 0, 12, on ? 0x000000 : 0x808080, on);
  }
  // The search line: the field radios beside the edit.
  for (const bool title : {true, false}) {
    const int x = title ? kTitleRadioX : kSenderRadioX;
    const bool on = byTitle_ == title;
    DrawBitmap(x, kRadioY, ui_art::Bitmap(*this, Art(on ? "checkbox_search_on.bmp" : "checkbox_search_off.bmp")),
               true);
    DrawText(x + 14, kRadioY - 1, MsgText(title ? 3192 : 3193), 0, 0, 11, 0x654939, false, false);
  }
  // Every draw starts with the return buttons hidden, and a row without a
  // mail (in the mailboxes' views also one whose mail is gone) hidden; a
  // result whose mail is gone stays as it was.
  for (int row = 0; row < kRows; ++row) {
    // Taken by value and worked out anew for each row, because DrawRow may remove an expired mail
    // from the very lists it comes from.
    const Entry entry = RowEntry(row);
    rows_[row].back->SetEnable(false);
    if (!entry.id || !searching_) HideRow(row);
    if (entry.id) DrawRow(row, entry);
  }
  char count[32];
  std::snprintf(count, sizeof count, "%d", boxes->mailboxCount);
  // The suffix ends at x 273 and the number ends where the suffix begins: with a suffix 20 pixels
  // wide, the number ends at 253.
  const int suffix = GetTextWidth(MsgText(3034), -1, 0, 11, true, false);
  DrawTextRightAligned(273 - suffix, 46, count, -1, 0, 11, 0xC89482, true);
  DrawTextRightAligned(273, 46, MsgText(3034), -1, 0, 11, 0xC89482, true);
}

intptr_t UIQydexInboxWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  state::MailBoxes* boxes = Boxes();
  const bool loading = !boxes || !boxes->listComplete;
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kRowReturnId && RowOf(sender) >= 0) {
        if (!loading && !Busy())
          if (const Entry entry = RowEntry(RowOf(sender)); entry.id) ReturnMail(entry.id, entry.kind);
        return 0;
      }
      // Closing works at any time; every other command waits until the list is complete and no
      // mail window is open.
      if (a1 == kCloseId || (!loading && !Busy())) Command(static_cast<int>(a1));
      return 0;
    case WindowMsg::LinkClicked:
      // A row's title reads its mail, its sender answers it.
      if (RowOf(sender) < 0) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
      if (!loading && !Busy())
        if (const Entry entry = RowEntry(RowOf(sender)); entry.id) {
          if (a1 == kRowTitleId) ReadMail(entry.id, entry.kind);
          if (a1 == kRowSenderId) AnswerMail(entry.id, entry.kind);
        }
      return 0;
    // The lists may have changed entirely, so the view starts again at its first page without
    // ticks, and the buttons disabled by a refresh come back.
    case WindowMsg::Rebuild:
      page_ = 0;
      ClearChecks();
      SetButtonsDisabled(false);
      return 0;
    // Only redraws, keeping page and ticks. The contents window sends this when it closes.
    case WindowMsg::Refresh:
      Invalidate();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// The pointer is captured as it is and dereferenced when a window is made, and the windows keep a
// reference. It must not be null by then, and the data must outlive every window made from it.
void RegisterMailWindows(WindowRegistry& registry, MailWindowData* data) {
  registry.RegisterClass("UIQydexInboxWnd", [data](int) -> UIWindow* { return new UIQydexInboxWnd(*data); });
  registry.RegisterClass("UIQydexComposeWnd", [data](int) -> UIWindow* { return new UIQydexComposeWnd(*data); });
  registry.RegisterClass("UIQydexContentsWnd", [data](int) -> UIWindow* { return new UIQydexContentsWnd(*data); });
}
