/*
 * Keeps three lists of quest ids and shows a slice of the current one through a fixed pool of row
 * windows. RebuildLists reads the quest book and applies the kind and search filters,
 * RefreshScrollBar derives the top index and calls FillRows, and ShowSelectedQuest updates the
 * detail pane and the deadline; after a change of lists or tab they run in that order, as each
 * relies on the indexes the one before has corrected. Rows, tab strip and buttons report by
 * message to HandleMsg, which picks the action. Selection and top index are held per tab, while
 * check marks live in the list entries because rows are reused when scrolling.
 */
#include "ui/quests/UIRenewQuestWnd.h"

#include <algorithm>
#include <cstdio>

#include "state/quests/QuestBook.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/quests/DakkQuestView.h"

namespace {

constexpr uint32_t kKey = ui_art::kKeyColour;
constexpr int kMsgSelectAll = 3913, kMsgSimpleViewCaption = 3914, kMsgTrackerOn = 3919, kMsgTrackerOff = 3920,
              kMsgRowTrackerOn = 3921, kMsgRowTrackerOff = 3922, kMsgDeadline = 2195;
constexpr int kRowHeight = 36, kFirstRowId = 384;
// The position in this table is the kind number that RebuildLists compares with QuestKindIndex, so
// both must keep the same order. Position 0 switches the filter off.
constexpr const char* kKinds[] = {"<ALL>", "NORMAL", "MAIN", "EPISODE", "DAILY", "LOCAL", "JOB", "GUIDE", "EVENT"};

std::string QuestArt(const std::string& name) { return ui_art::Ui("UIRenewal\\questui\\" + name); }

UIBitmapButton* QuestButton(UIWindow& parent, int id, const std::string& key) {
  return AddLookButton(parent, id,
                       {QuestArt("btn_" + key + "_normal.bmp"), QuestArt("btn_" + key + "_mouseon.bmp"),
                        QuestArt("btn_" + key + "_pressed.bmp"), QuestArt("btn_" + key + "_disabled.bmp")});
}

UICheckBox* QuestCheckBox(UIWindow& parent, int width, int height, const char* on, const char* off, int id) {
  UICheckBox* box = parent.NewChild<UICheckBox>();
  box->SetBitmaps(QuestArt(on), QuestArt(off));
  box->Create(width, height);
  box->SetId(id);
  parent.AddChild(box);
  return box;
}

// Accepts null because UIRenewQuestWnd::Button returns null for an id it does not know.
void SetEnabled(UIBitmapButton* button, bool on) {
  if (button) button->SetEnable(on);
}

}  // namespace

int QuestKindIndex(std::string_view icon) {
  constexpr std::string_view kIcons[] = {"ico_mq.bmp", "ico_ep.bmp", "ico_dq.bmp", "ico_lq.bmp",
                                         "ico_jq.bmp", "ico_gq.bmp", "ico_ev.bmp"};
  // The offset of 2 skips "<ALL>" and "NORMAL" in kKinds: "ico_dq.bmp" is found at i = 2 and gives
  // 4, the position of "DAILY".
  for (size_t i = 0; i < std::size(kIcons); ++i)
    if (icon == kIcons[i]) return int(i) + 2;
  return 1;
}

// --- the tab strip ---

void UIDakkQuest_Tab::OnDraw() {
  ClearDC(kKey);
  const char* art[] = {"tap_quest_active.bmp", "tap_quest_news.bmp", "tap_quest_inactive.bmp"};
  // The index stays within the three names because both SetTab and OnLBtnDown leave tab_ between 0
  // and 2.
  DrawBitmap(0, 0, ui_art::Bitmap(*this, QuestArt(art[tab_])), true);
}

void UIDakkQuest_Tab::OnLBtnDown(int, int y) {
  const int tab = y <= 120 ? 0 : y <= 240 ? 1 : 2;
  // A click on the current tab sends nothing, so the parent does not rebuild its view or clear its
  // check marks.
  if (tab == tab_) return;
  tab_ = tab;
  if (parent_) parent_->SendMsg(this, WindowMsg::TabChanged, tab);
  Invalidate();
}

// --- a row ---

void DakkQuest_ItemWnd::OnCreate(int, int) {
  simpleView_ = QuestCheckBox(*this, 20, 19, "btn_toggle_on.bmp", "btn_toggle_off.bmp", kSimpleView);
  simpleView_->Move(247, 9);
  simpleView_->SetToolTip(MsgText(kMsgRowTrackerOn));
  simpleView_->SetUncheckedToolTip(MsgText(kMsgRowTrackerOff));
  check_ = QuestCheckBox(*this, 13, 13, "btn_checka_on.bmp", "btn_checka_off.bmp", kCheck);
  check_->Move(5, 11);
  check_->SetToolTip("퀘스트 선택");
  icon_ = NewChild<UIStaticBitmap>();
  icon_->SetBitmap(QuestArt("icon_quest\\ico_nq.bmp"));
  icon_->Create(std::max(icon_->GetWidth(), 1), std::max(icon_->GetHeight(), 1));
  icon_->Move(24, 5);
  AddChild(icon_);
  title_ = NewChild<UIStaticText2>();
  title_->Create(185, 15);
  title_->Move(55, 4);
  title_->SetFont(0, 12, true, false);
  AddChild(title_);
  summary_ = NewChild<UIStaticText2>();
  summary_->Create(185, 15);
  summary_->Move(55, 19);
  AddChild(summary_);
  // tab_ starts at -1, so this call is not cut short by the equality test and does place and
  // colour the controls. It must stay last, since SetTab uses them without null checks.
  SetTab(0);
}

// Tabs 0 and 2 share one arrangement; tab 1 hides both check boxes and moves icon and texts left
// into the freed space. The positions set here replace those from OnCreate.
void DakkQuest_ItemWnd::SetTab(int tab) {
  if (tab == tab_) return;
  tab_ = tab;
  const bool ongoing = tab != 1;
  simpleView_->SetShow(ongoing);
  check_->SetShow(ongoing);
  if (ongoing) {
    icon_->Move(25, 5);
    title_->Resize(185, 15), title_->Move(56, 4);
    summary_->Resize(185, 15), summary_->Move(56, 19);
  } else {
    icon_->Move(6, 5);
    title_->Resize(225, 15), title_->Move(35, 6);
    summary_->Resize(225, 15), summary_->Move(35, 21);
  }
  // The text colours depend on tab_ as well as on the selection, so they are chosen again after a
  // tab change.
  Recolour();
  Invalidate();
}

// Ongoing and recommended quests come from different containers but are both read through their
// common QuestHeader. On failure the method returns before it changes anything, so the row still
// holds its former quest and the caller has to hide it.
bool DakkQuest_ItemWnd::SetQuest(int tab, uint32_t quest) {
  const state::QuestBook* book = data_.Book();
  if (!book) return false;
  const state::QuestHeader* header = nullptr;
  uint8_t simpleView = 0;
  if (tab != 1) {
    const state::QuestInfo* info = book->Find(quest);
    if (info) header = info, simpleView = info->simpleView;
  } else {
    auto it = book->recommended().find(quest);
    if (it != book->recommended().end()) header = &it->second;
  }
  if (!header) return false;
  SetTab(tab);
  quest_ = quest;
  std::string icon = QuestArt("icon_quest\\" + (header->iconName.empty() ? std::string("ico_nq.bmp") : header->iconName));
  // The suffix goes in front of the four characters of the extension: "ico_mq.bmp" becomes
  // "ico_mq_inactive.bmp".
  if (tab == 2 && icon.size() >= 4) icon.insert(icon.size() - 4, "_inactive");
  icon_->SetBitmap(icon);
  if (!header->kindText.empty()) icon_->SetToolTip(header->kindText.c_str());
  title_->SetTextCut(header->title, false);
  summary_->SetTextCut(header->summary, false);
  if (tab != 1) simpleView_->SetCheckQuiet(simpleView == 1 ? 1 : 0);
  Invalidate();
  return true;
}

void DakkQuest_ItemWnd::SetSelected(bool selected) {
  selected_ = selected ? 1 : 0;
  Recolour();
  Invalidate();
}

// On the inactive tab the selection recolours title and summary; on the other two it changes the
// title alone. The null test covers calls made before OnCreate has built the texts.
void DakkQuest_ItemWnd::Recolour() {
  if (!title_ || !summary_) return;
  if (tab_ == 2) {
    const int r = selected_ ? 55 : 138, g = selected_ ? 75 : 155, b = selected_ ? 144 : 174;
    title_->SetTextColor(r, g, b);
    summary_->SetTextColor(r, g, b);
  } else {
    if (selected_)
      title_->SetTextColor(29, 109, 255);
    else
      title_->SetTextColor(57, 82, 165);
    summary_->SetTextColor(57, 82, 165);
  }
}

void DakkQuest_ItemWnd::OnDraw() {
  ClearDC(kKey);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, QuestArt(selected_ ? "img_quest_bg_selected.bmp" : "img_quest_bg_unselected.bmp")),
             true);
}

void DakkQuest_ItemWnd::OnLBtnDown(int, int) {
  // The row highlights itself first because the parent's RowSelected clears the other rows and
  // skips the sender.
  SetSelected(true);
  if (parent_) parent_->SendMsg(this, WindowMsg::QuestRowSelected, intptr_t(quest_), 0);
  Invalidate();
}

void DakkQuest_ItemWnd::OnLBtnDblClk(int, int) {
  UIWindowMgr* m = Manager();
  // quest_ keeps the value -1 until SetQuest first succeeds, so a row that was never filled opens
  // nothing.
  if (!m || quest_ == uint32_t(-1)) return;
  // The last argument tells the detail window whether the id belongs to the recommended quests or
  // to the ongoing ones.
  if (UIWindow* detail = m->MakeWindow(WindowId::RenewDetailQuestInfo))
    detail->SendMsg(this, WindowMsg::ShowItem, intptr_t(quest_), tab_ == 1 ? 1 : 0);
}

// Passes the wheel on so that the list also scrolls while the pointer is over a row.
void DakkQuest_ItemWnd::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}

// Catches the commands of the row's own check boxes and sends them to the window with the quest id
// added as a3. The ids pass through unchanged, so kCheck and kSimpleView must equal the window's
// kRowCheck and kRowSimpleView. The parent sets the highlight through AddChoice.
intptr_t DakkQuest_ItemWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  if (message == WindowMsg::Command && (a1 == kCheck || a1 == kSimpleView)) {
    if (parent_) parent_->SendMsg(this, WindowMsg::Command, a1, a2, intptr_t(quest_));
    return 0;
  }
  if (message == WindowMsg::AddChoice) {
    SetSelected(a1 != 0);
    return 0;
  }
  if (message == WindowMsg::ArtChanged) {
    SetTab(int(a1));
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// --- the window ---

UIBitmapButton* UIRenewQuestWnd::Button(int id) const {
  // The search button is kept apart from buttons_, so the loop would not find it.
  if (id == kSearch) return searchButton_;
  for (UIBitmapButton* b : buttons_)
    if (b->GetId() == id) return b;
  return nullptr;
}

void UIRenewQuestWnd::OnCreate(int width, int height) {
  tabs_ = NewChild<UIDakkQuest_Tab>();
  tabs_->Create(29, 358);
  tabs_->Move(1, 24);
  tabs_->SetId(22);
  AddChild(tabs_);

  // The two size buttons share one place, as do activate and deactivate. At most one of each pair
  // is enabled once OnCreate has finished; "maxi" starts disabled because rowMode_ starts at nine
  // rows.
  const struct {
    const char* key;
    int id, x, y;
    bool enabled;
  } buttons[] = {{"mini", kSmall, width - 41, 5, true},    {"maxi", kLarge, width - 41, 5, false},
                 {"help", kHelp, 285, 27, true},            {"active", kActivate, 34, height - 31, true},
                 {"inactive", kDeactivate, 34, height - 31, true}, {"close", kClose, width - 22, 5, true}};
  for (const auto& b : buttons) {
    UIBitmapButton* button = QuestButton(*this, b.id, b.key);
    button->Move(b.x, b.y);
    SetEnabled(button, b.enabled);
    buttons_.push_back(button);
  }

  bar_ = NewChild<UIDakkQuestScrollBar>();
  bar_->Create(303, 75, 1, 323);
  AddChild(bar_);

  selectAll_ = NewChild<UICheckBox>();
  selectAll_->SetBitmapsAndText(QuestArt("btn_checka_on.bmp"), QuestArt("btn_checka_off.bmp"), MsgText(kMsgSelectAll));
  selectAll_->Create(100, 13);
  selectAll_->SetToolTip(MsgText(kMsgSelectAll));
  selectAll_->Move(37, 56);
  selectAll_->SetId(kSelectAll);
  AddChild(selectAll_);

  simpleView_ = QuestCheckBox(*this, 20, 19, "btn_toggle_on.bmp", "btn_toggle_off.bmp", kSimpleView);
  simpleView_->Move(279, 53);
  simpleView_->SetToolTip(MsgText(kMsgTrackerOn));
  simpleView_->SetUncheckedToolTip(MsgText(kMsgTrackerOff));
  // The toggle mirrors the tracker window's present state; a tracker that does not exist counts as
  // hidden.
  const UIWindow* tracker = Manager() ? Manager()->GetWindow(WindowId::QuestDisplay) : nullptr;
  simpleView_->SetCheckQuiet(tracker && tracker->IsShown() ? 1 : 0);

  deadlineLabel_ = NewChild<UIStaticText2>();
  deadlineLabel_->Create(50, 13);
  deadlineLabel_->SetTextColor(255, 0, 0);
  deadlineLabel_->SetText(MsgText(kMsgDeadline) ? MsgText(kMsgDeadline) : "", false);
  deadlineLabel_->SetShow(false);
  AddChild(deadlineLabel_);
  deadline_ = NewChild<UIStaticText2>();
  deadline_->Create(150, 13);
  deadline_->SetTextColor(255, 0, 0);
  deadline_->SetShow(false);
  AddChild(deadline_);

  // All nine rows are created whatever the mode; the five-row mode leaves the last four hidden.
  // Row 8 sits at y = 75 + 36 * 8 = 363.
  for (int k = 0; k < kRows; ++k) {
    DakkQuest_ItemWnd* row = NewChild<DakkQuest_ItemWnd>(data_);
    row->Create(271, kRowHeight);
    row->Move(32, 75 + kRowHeight * k);
    row->SetId(kFirstRowId + k);
    AddChild(row);
    rows_[size_t(k)] = row;
  }

  view_ = NewChild<DakkQuest_ViewWnd>(data_);
  view_->Create(280, 373);
  view_->Move(312, 25);
  AddChild(view_);

  combo_ = NewChild<UIComboBoxV2Wnd>();
  combo_->backgroundArt = QuestArt("combobox_btn_bg.bmp");
  combo_->CreateWithArt(96, 18, QuestArt("combobox_btn_"));
  combo_->Move(35, 28);
  for (int i = 0; i < int(std::size(kKinds)); ++i) combo_->AddItem(kKinds[i], i);
  combo_->SetCurSel(0);
  AddChild(combo_);

  edit_ = NewChild<UIEditCtrl_OldList>();
  edit_->Create(121, 18);
  edit_->Move(134, 28);
  edit_->maxLength = 30;
  edit_->SetBitmap(QuestArt("searchbar_bg.bmp"));
  AddChild(edit_);

  searchButton_ = AddLookButton(*this, kSearch,
                                {QuestArt("btn_searchbar_normal.bmp"), QuestArt("btn_searchbar__mouseon.bmp"),
                                 QuestArt("btn_searchbar_pressed.bmp"), QuestArt("btn_searchbar_disabled.bmp")});
  searchButton_->Resize(26, 18);
  searchButton_->Move(255, 28);

  // These calls use the combo box, scroll bar, rows, labels and detail pane without creating them,
  // so they have to follow all the construction above.
  ShowFilterControls(true);
  SetEnabled(Button(kActivate), false);
  RebuildLists(0, "");
  RefreshScrollBar();
  ShowSelectedQuest(false);
}

void UIRenewQuestWnd::StoreLayout() {
  // layout_ stays null until the Layout message delivers a record, and until then there is nowhere
  // to store the values.
  if (!layout_) return;
  layout_->Set("X", x_);
  layout_->Set("Y", y_);
  layout_->Set("MODE", rowMode_);
}

// Places everything that depends on the row mode. With five rows the list ends at y = 75 + 5 * 36
// = 255 and the detail pane goes below it at 258; with nine rows the pane stands to the right at x
// = 312. Resize comes first because the later positions are computed from width_ and height_.
void UIRenewQuestWnd::Layout() {
  const bool small = rowMode_ == 5;
  Resize(small ? 312 : 592, small ? 459 : 435);
  SetEnabled(Button(kSmall), !small);
  SetEnabled(Button(kLarge), small);
  bar_->Resize(9, small ? 179 : 323);
  if (small) {
    view_->Move(32, 258);
    view_->Resize(280, 162);
    deadlineLabel_->Move(width_ - 58, height_ - 33);
    deadline_->Move(width_ - 112, height_ - 19);
  } else {
    view_->Move(312, 25);
    view_->Resize(280, 373);
    deadline_->Move(width_ - 112, height_ - 24);
    // The label is placed against the left edge of the deadline text, so deadline_ has to be moved
    // before this line.
    deadlineLabel_->Move(deadline_->GetX() - deadlineLabel_->GetWidth(), height_ - 24);
  }
  view_->SendMsg(this, WindowMsg::Rebuild);
  for (int id : {kSmall, kLarge}) Button(id)->Move(width_ - 41, 5);
  for (int id : {kActivate, kDeactivate}) Button(id)->Move(34, height_ - 31);
  Button(kClose)->Move(width_ - 22, 5);
  // Zero rebuilds all three lists with an empty search text, so a size change ends a running text
  // search while the kind filter stays in force.
  SendMsg(this, WindowMsg::Rebuild, 0);
}

void UIRenewQuestWnd::ShowFilterControls(bool shown) {
  selectAll_->SetShow(shown);
  combo_->SetShow(shown);
  edit_->SetShow(shown);
}

// Refills the chosen lists from the book. New entries start unchecked, so earlier check marks are
// lost. The kind filter and search text apply to the ongoing quests alone, and without a book the
// lists are left empty.
void UIRenewQuestWnd::RebuildLists(int which, const std::string& search) {
  const state::QuestBook* book = data_.Book();
  // A negative selection in the combo box counts as entry 0, which means no kind filter.
  const int kind = combo_ ? std::max(combo_->selection, 0) : 0;
  if (which == 0 || which == 1) {
    lists_[0].clear();
    lists_[2].clear();
    if (book)
      for (const auto& [id, info] : book->ongoing()) {
        if (kind != 0 && QuestKindIndex(info.iconName) != kind) continue;
        // Title and summary are searched as one joined string, with upper and lower case kept
        // distinct.
        if (!search.empty() && (info.title + info.summary).find(search) == std::string::npos) continue;
        // State 1 goes to the active list and every other value to the inactive one, so no ongoing
        // quest that passes the filters is dropped.
        lists_[info.state == 1 ? 0 : 2].push_back({id, 0});
      }
    // A shorter list can leave the stored index past its end; it then falls back to the first
    // entry. An empty list gives 0 as well, so readers still have to test for emptiness.
    for (int t : {0, 2})
      if (selected_[size_t(t)] >= lists_[size_t(t)].size()) selected_[size_t(t)] = 0;
  }
  if (which == 0 || which == 2) {
    lists_[1].clear();
    if (book)
      for (const auto& [id, quest] : book->recommended()) lists_[1].push_back({id, 0});
    if (selected_[1] >= lists_[1].size()) selected_[1] = 0;
  }
}

// Recomputes the top index from the selection, not from the former scroll position. With 20
// entries and 9 rows, selection 4 gives top 4, while selection 15 is limited to 20 - 9 = 11 and
// appears in row 4.
void UIRenewQuestWnd::RefreshScrollBar() {
  const int n = int(lists_[size_t(tab_)].size()), r = rowMode_;
  if (bar_->page != r || bar_->total != n) bar_->SetRange(std::max(n - r, 0), r, n);
  uint32_t& top = top_[size_t(tab_)];
  if (r < n) {
    bar_->SetShow(true);
    top = std::min<uint32_t>(selected_[size_t(tab_)], uint32_t(n - r));
  } else {
    bar_->SetShow(false);
    top = 0;
  }
  bar_->SetPos(int(top));
  FillRows();
}

// Hides every row first, so rows past the end of the list or beyond a reduced row mode do not keep
// showing old quests.
void UIRenewQuestWnd::FillRows() {
  for (DakkQuest_ItemWnd* row : rows_) {
    row->SetShow(false);
    row->Invalidate();
  }
  const std::vector<Entry>& list = lists_[size_t(tab_)];
  for (int i = 0; i < rowMode_; ++i) {
    const size_t t = top_[size_t(tab_)] + size_t(i);
    if (t >= list.size()) break;
    DakkQuest_ItemWnd* row = rows_[size_t(i)];
    // A quest the book does not find leaves its row hidden as a gap; later entries keep their
    // places, so row i still stands for entry top + i.
    if (!row->SetQuest(tab_, list[t].quest)) continue;
    row->SendMsg(this, WindowMsg::AddChoice, t == selected_[size_t(tab_)] ? 1 : 0);
    row->CheckBox()->SetCheckQuiet(list[t].checked);
    row->SetShow(true);
  }
}

// Quest 0 stands for no selection and is passed to the pane when the list is empty. The deadline
// texts are hidden up front and shown again at the end, so each early return leaves them hidden.
void UIRenewQuestWnd::ShowSelectedQuest(bool force) {
  const std::vector<Entry>& list = lists_[size_t(tab_)];
  uint32_t quest = 0;
  if (!list.empty()) {
    const uint32_t index = selected_[size_t(tab_)];
    quest = list[index < list.size() ? index : 0].quest;
  }
  deadlineLabel_->SetShow(false);
  deadline_->SetShow(false);
  deadlineLabel_->Invalidate();
  deadline_->Invalidate();
  Invalidate();
  view_->ShowQuest(quest, tab_ == 1, force);
  if (tab_ == 1 || quest == 0 || !data_.Book()) return;
  const state::QuestInfo* info = data_.Book()->Find(quest);
  if (!info || !info->HasDeadline()) return;
  // Five ints take at most 11 characters each, which with 6 fixed characters and the terminator
  // makes 62, so the text fits.
  char text[64];
  std::snprintf(text, sizeof text, "[%02d/%02d/%02d %02d:%02d]", info->endYear, info->endMonth, info->endDay,
                info->endHour, info->endMinute);
  deadline_->SetText(text, false);
  deadlineLabel_->SetShow(true);
  deadline_->SetShow(true);
}

// Marks all entries of the current tab, including those scrolled out of view, then updates the
// visible boxes to match.
void UIRenewQuestWnd::CheckAll(bool on) {
  for (Entry& e : lists_[size_t(tab_)]) e.checked = on ? 1 : 0;
  selectAll_->SetCheckQuiet(on ? 1 : 0);
  for (int i = 0; i < rowMode_; ++i) rows_[size_t(i)]->CheckBox()->SetCheckQuiet(on ? 1 : 0);
}

// Sets the tab strip too, since SelectQuest gets here without a click on the strip. A call for the
// current tab does nothing at all, not even a refresh.
void UIRenewQuestWnd::SwitchTab(int tab) {
  if (tab == tab_ || tab < 0 || tab > 2) return;
  tab_ = tab;
  tabs_->SetTab(tab);
  ShowFilterControls(tab != 1);
  // One of the pair shows: activate on the inactive tab, deactivate on the active one.
  SetEnabled(Button(kActivate), tab == 2);
  SetEnabled(Button(kDeactivate), tab == 0);
  SetEnabled(searchButton_, tab != 1);
  // tab_ has already changed, so this clears the marks of the tab being entered; those of the tab
  // left behind are cleared when it is next entered.
  CheckAll(false);
  RefreshScrollBar();
  ShowSelectedQuest(false);
}

// With text, an empty search field ends the call and leaves the lists as they are. Without text it
// applies the kind filter alone, which is how a new choice in the combo box takes effect.
void UIRenewQuestWnd::Search(bool withText) {
  std::string text;
  if (withText) {
    text = edit_->GetText() ? edit_->GetText() : "";
    if (text.empty()) return;
  }
  // The rebuilt entries start unchecked, so the select-all box has to be cleared along with them.
  CheckAll(false);
  RebuildLists(tab_ == 1 ? 2 : 1, text);
  if (withText) edit_->PushOldText();
  RefreshScrollBar();
  ShowSelectedQuest(false);
}

// Sends one request per checked entry of the current tab. The lists are not changed here; a quest
// moves between tabs 0 and 2 when RebuildLists next reads its state from the book.
void UIRenewQuestWnd::SendStates(bool active) {
  for (const Entry& e : lists_[size_t(tab_)])
    if (e.checked == 1) data_.SendQuestActive(e.quest, active);
  CheckAll(false);
}

// Returns the number of rows really moved, 0 at either end or without a visible bar. With 20
// entries, 9 rows and top 10, an amount of 3 is limited to top 11 and returns 1. The selection
// does not move with the view.
int UIRenewQuestWnd::Scroll(int amount) {
  if (!bar_->IsShown()) return 0;
  const int n = int(lists_[size_t(tab_)].size());
  uint32_t& top = top_[size_t(tab_)];
  const int old = int(top);
  const int next = std::clamp(old + amount, 0, std::max(n - rowMode_, 0));
  if (next == old) return 0;
  top = uint32_t(next);
  bar_->SetPos(next);
  bar_->Invalidate();
  FillRows();
  Invalidate();
  return next - old;
}

void UIRenewQuestWnd::RowSelected(UIWindow* sender, intptr_t fromCounts) {
  // Without a sender no row is the source: the highlights are cleared, the stored index stays, and
  // the pane is refreshed with force.
  if (!sender) {
    for (DakkQuest_ItemWnd* row : rows_) row->SendMsg(this, WindowMsg::AddChoice, 0);
    ShowSelectedQuest(true);
    return;
  }
  for (int i = 0; i < kRows; ++i) {
    DakkQuest_ItemWnd* row = rows_[size_t(i)];
    if (row == sender)
      selected_[size_t(tab_)] = top_[size_t(tab_)] + uint32_t(i);
    else
      row->SendMsg(this, WindowMsg::AddChoice, 0);
  }
  ShowSelectedQuest(fromCounts != 0);
}

// Looks in the active list alone, as last filtered. If the quest is not in it, the former
// selection is kept and shown. The view is scrolled so that an entry beyond the first page lands
// on the bottom row: index 12 with 9 rows gives top 12 - 8 = 4.
void UIRenewQuestWnd::SelectQuest(uint32_t quest) {
  const std::vector<Entry>& list = lists_[0];
  if (list.empty()) {
    if (UIWindowMgr* m = Manager()) m->ShowMessageBox("오류", 0, true, true, 0, "데이터가없음", 280, 120, 0);
    return;
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].quest == quest) selected_[0] = uint32_t(i);
  const int index = int(selected_[0]), d = rowMode_ - 1;
  if (index > d) top_[0] = uint32_t(index - d);
  SwitchTab(0);
  // SwitchTab may have run RefreshScrollBar, which puts the selection as near the top row as it
  // can, so the top index is computed again. If tab 0 was already current, SwitchTab did nothing,
  // which is why the bar and rows are refreshed below in either case.
  if (bar_->IsShown()) {
    const int n = int(list.size());
    top_[0] = uint32_t(index > d ? std::clamp(index - d, 0, std::max(n - rowMode_, 0)) : 0);
  }
  bar_->SetPos(int(top_[0]));
  FillRows();
  Invalidate();
  ShowSelectedQuest(true);
}

void UIRenewQuestWnd::OnDraw() {
  ClearDC(kKey);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, QuestArt(rowMode_ == 5 ? "img_quest_bg_small.bmp" : "img_quest_bg.bmp")), true);
  const char* caption = MsgText(kMsgSimpleViewCaption);
  DrawText(194, 56, caption ? caption : "", -1, 0, 12, 0, false, false);
}

void UIRenewQuestWnd::OnLBtnDown(int x, int y) {
  // Presses below the top 24 pixels are not handed to the frame's own handling.
  if (y < 24) UIFrameWnd::OnLBtnDown(x, y);
}

void UIRenewQuestWnd::OnWheel(int delta) {
  // Each wheel event moves one row whatever the size of delta; a negative delta moves down the
  // list.
  if (bar_ && bar_->IsShown()) SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? 1 : -1);
}

intptr_t UIRenewQuestWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      // Only the search field's default command starts a search; one from another sender goes on
      // to the base class.
      if (sender && sender == edit_) {
        Search(true);
        return 0;
      }
      break;
    case WindowMsg::Command:
      switch (int(a1)) {
        case kClose:
          if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
          return 0;
        case kSmall:
        case kLarge: {
          const int mode = a1 == kSmall ? 5 : 9;
          if (mode == rowMode_) return 0;
          // The new mode must be set first, as both StoreLayout and Layout read it.
          rowMode_ = mode;
          StoreLayout();
          Layout();
          return 0;
        }
        case kHelp:
          if (UIWindowMgr* m = Manager())
            if (!m->DeleteWindow(WindowId::RenewQuestHelp)) m->MakeWindow(WindowId::RenewQuestHelp);
          return 0;
        case kSimpleView:
          if (UIWindowMgr* m = Manager())
            if (UIWindow* tracker = m->GetWindow(WindowId::QuestDisplay)) tracker->SetShow(a2 != 0);
          return 0;
        case kSearch: Search(true); return 0;
        case kNextTab: {
          // Wraps round from tab 2 to tab 0. SetTab on the strip sends no message, so TabChanged
          // is sent separately.
          const int next = (tab_ + 1) % 3;
          tabs_->SetTab(next);
          SendMsg(this, WindowMsg::TabChanged, next);
          return 0;
        }
        case kRowCheck:
          // The entry is found by quest id because a row shows different entries as the list
          // scrolls; FillRows later restores the box from this mark.
          for (Entry& e : lists_[size_t(tab_)])
            if (e.quest == uint32_t(a3)) e.checked = a2 != 0 ? 1 : 0;
          return 0;
        case kRowSimpleView:
          data_.SetSimpleView(uint32_t(a3), a2 != 0);
          if (UIWindowMgr* m = Manager())
            if (UIWindow* tracker = m->GetWindow(WindowId::QuestDisplay)) tracker->Invalidate();
          return 0;
        case kActivate:
        case kDeactivate:
          SendStates(a1 == kActivate);
          Invalidate();
          return 0;
        case kSelectAll: CheckAll(a2 != 0); return 0;
        default: break;
      }
      break;
    case WindowMsg::ScrollBy:
      return Scroll(int(a1));
    case WindowMsg::ScrollUp:
      return Scroll(-1);
    case WindowMsg::ScrollDown:
      return Scroll(1);
    case WindowMsg::TabChanged:
      SwitchTab(int(a1));
      return 0;
    case WindowMsg::Rebuild:
      RebuildLists(int(a1), "");
      RefreshScrollBar();
      ShowSelectedQuest(true);
      return 0;
    case WindowMsg::Layout: {
      // The record is kept for StoreLayout and not owned here, so it must stay valid until another
      // one replaces it or the window is gone.
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_) return 0;
      layout_->Validate();
      const int mode = layout_->Get("MODE");
      // Any stored value other than 5 becomes 9, which keeps rowMode_ within the nine rows that
      // exist.
      rowMode_ = mode == 5 ? 5 : 9;
      Layout();
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    }
    case WindowMsg::ChooseListRow:
      Search(false);
      return 0;
    case WindowMsg::SelectQuest:
      SelectQuest(uint32_t(a1));
      return 0;
    case WindowMsg::QuestRowSelected:
      RowSelected(sender, a2);
      return 0;
    case WindowMsg::QuestDisplayShown:
      simpleView_->SetCheck(a1 != 0 ? 1 : 0);
      return 0;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void RegisterRenewQuestWindow(WindowRegistry& registry, ui::QuestData* data) {
  // The pointer is dereferenced when a window is created and the window keeps a reference, so data
  // must not be null by then and must outlive the windows.
  registry.RegisterClass("UIRenewQuestWnd", [data](int) -> UIWindow* { return new UIRenewQuestWnd(*data); });
}
