/*
 * Builds the recruitment board window and keeps its list, pager and filter in step with the board
 * service. Requests go out through RequestPage for plain pages or Search for filtered ones, and
 * both disable the arrows and the refresh button. The answer comes back as a Refresh message, on
 * which ListLoaded fills the rows from the service and Arrows enables the buttons again. page_ and
 * searchMode_ are shared by both paths, so the arrows page through whichever list was asked for
 * last. Rows open either the apply window or the register window, each of which closes the other
 * first.
 */
#include "ui/agency/UIAdvenPartyBoardWnd.h"

#include <cstdio>
#include <cstdlib>

#include "state/ClientState.h"
#include "ui/agency/UIAgencyEntryWnds.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/vending/VendingWndKit.h"

using ui::agency::Art;

namespace {

constexpr int kWidth = 480, kPageY = 319, kCentreX = 240;

// The three-character limit caps a typed level at 999. OnCreate and Initialize fill these edits
// with defaults derived from the player's base level.
UIEditCtrl2* LevelEdit(UIFrameWnd& window, int x, const std::string& text) {
  auto* edit = window.NewChild<UIEditCtrl2>();
  edit->Create(25, 14);
  edit->Move(x, 24);
  edit->maxLength = 3;
  edit->textColour = 0;
  edit->SetBackColor(242, 242, 242);
  window.AddChild(edit);
  edit->SetText(text);
  return edit;
}

UIBitmapButton* LookButton(UIWindow& window, int id, const std::string& stem, int x, int y) {
  UIBitmapButton* button = AddLookButton(window, id,
                                         {Art(stem + ".bmp"), Art(stem + "_over.bmp"), Art(stem + "_press.bmp"),
                                          Art(stem + "_disable.bmp")});
  button->Move(x, y);
  return button;
}

// The bitmaps are set before Create because the button takes its size from them; a picture without
// a size still gives a 1 by 1 button. Looks past the fourth are ignored.
UIBmpTextButton* TextButton(UIWindow& window, int id, const std::vector<std::string>& looks, const std::string& caption,
                            int x, int y) {
  auto* button = window.NewChild<UIBmpTextButton>();
  for (size_t i = 0; i < looks.size() && i < 4; ++i) button->SetBitmapName(looks[i], int(i));
  button->Create(std::max(button->bitmapWidth, 1), std::max(button->bitmapHeight, 1));
  button->SetId(id);
  button->Move(x, y);
  button->text = caption;
  for (int key = 0; key < 4; ++key) button->AddCaptionLayout(key, 12, 0, false, false, -1000, -1000);
  window.AddChild(button);
  return button;
}

// Enabled or disabled, the arrows and the refresh button stay in sight.
void Enable(UIButton* button, bool on) {
  if (!button) return;
  button->disabled = on ? 0 : 1;
  button->Invalidate();
}

// As with TextButton, the looks must be set before Create, which reads the bitmap size. The order
// of the looks matters too: index 3 is the disabled picture, the one Arrows selects with
// SetLook(3).
UIPartyInfoWnd* MakeRow(UIWindow& window, int id, const std::vector<std::string>& looks, int y) {
  auto* row = window.NewChild<UIPartyInfoWnd>();
  for (size_t i = 0; i < looks.size(); ++i) row->SetBitmapName(looks[i], int(i));
  row->Create(std::max(row->bitmapWidth, 1), std::max(row->bitmapHeight, 1));
  row->SetId(id);
  row->Move(1, y);
  window.AddChild(row);
  return row;
}

}  // namespace

// Without a context the level is 0, and the default level range is then worked out from 0.
int32_t UIAdvenPartyBoardWnd::BaseLevel() const {
  const ui::WindowContext* context = Context();
  return context ? context->state.Status().baseLevel : 0;
}

bool UIAdvenPartyBoardWnd::PartyLeader() const {
  const ui::WindowContext* context = Context();
  return context && context->state.Party().leader;
}

// The page is requested last, because RequestPage touches the arrows and the refresh button and
// its answer fills the rows and the label made here.
void UIAdvenPartyBoardWnd::OnCreate(int, int) {
  const int32_t level = BaseLevel();
  minLevelEdit_ = LevelEdit(*this, 10, ui::agency::DefaultMinLevel(level));
  maxLevelEdit_ = LevelEdit(*this, 46, ui::agency::DefaultMaxLevel(level));
  for (int role = 0; role < 4; ++role) {
    const ui::agency::RoleArt& art = ui::agency::kRoles[size_t(role)];
    auto* button = NewChild<UIJobSlotButton>(Art(art.on), Art(art.off));
    button->Create(16, 16);
    button->Move(160 + 18 * role, 23);
    // The four role buttons share one id, so they can't be told apart by it. Each keeps its own
    // selected state, which Search reads by position in roleButtons_.
    button->SetId(578);
    button->SetToolTip(MsgText(art.text));
    AddChild(button);
    button->SetSelected(false);
    roleButtons_[size_t(role)] = button;
  }
  searchEdit_ = NewChild<UIEditCtrl5>();
  searchEdit_->Create(116, 14);
  searchEdit_->Move(238, 24);
  searchEdit_->maxLength = 150;
  searchEdit_->textColour = 0;
  searchEdit_->SetBackColor(255, 255, 255);
  searchEdit_->SetPlaceholderMode(1);
  searchEdit_->SetPlaceholderText(MsgText(3419));
  searchEdit_->SetPlaceholderColor(0x646464);
  AddChild(searchEdit_);
  TextButton(*this, kSearch,
             {Art("btn_search.bmp"), Art("btn_search_over.bmp"), Art("btn_search_press.bmp"),
              Art("btn_search_disable.bmp")},
             MsgText(3366), 354, 22);
  TextButton(*this, kInitialize,
             {Art("btn_initialize.bmp"), Art("btn_initialize_over.bmp"), Art("btn_initialize_press.bmp"),
              Art("btn_initialize_disable.bmp")},
             MsgText(3367), 401, 22);
  refreshButton_ = LookButton(*this, kRefresh, "btn_refresh", 452, 22);
  prevButton_ = AddLookButton(*this, kPrev,
                              {Art("btn_list_left.bmp"), Art("btn_list_left.bmp"), Art("btn_list_left.bmp"),
                               Art("btn_list_left_disable.bmp")});
  prevButton_->Move(199, kPageY);
  nextButton_ = AddLookButton(*this, kNext,
                              {Art("btn_list_right.bmp"), Art("btn_list_right.bmp"), Art("btn_list_right.bmp"),
                               Art("btn_list_right_disable.bmp")});
  nextButton_->Move(265, kPageY);
  const std::vector<std::string> rowLooks = {Art("btn_list.bmp"), Art("btn_list_over.bmp"), Art("btn_list_press.bmp"),
                                             Art("btn_list_disable.bmp")};
  for (int i = 0; i < 10; ++i) {
    // Ten rows, 24 pixels apart: the first at y 73, the last at 73 + 24 * 9 = 289, above the pager
    // at 319.
    rows_[size_t(i)] = MakeRow(*this, kRow, rowLooks, 73 + 24 * i);
    // The row's index in rows_, 0 to 9, the same range the kRow command accepts in a2.
    rows_[size_t(i)]->value = i;
    rows_[size_t(i)]->Clear();
  }
  // The player's own row and the register button below take the same place, (1, 49).
  // SetMyPartyState decides which of them is enabled.
  myPartyRow_ = MakeRow(*this, kMyParty,
                        {Art("btn_recruit_on.bmp"), Art("btn_recruit_on.bmp"), Art("btn_recruit_press.bmp"),
                         Art("btn_recruit_disable.bmp")},
                        49);
  myPartyRow_->SetEnable(false);
  registerButton_ = TextButton(*this, kRegister,
                               {Art("btn_recruit.bmp"), Art("btn_recruit.bmp"), Art("btn_recruit_press.bmp"),
                                Art("btn_recruit_disable.bmp")},
                               MsgText(3357), 1, 49);
  registerButton_->SetEnable(false);
  purposeList_ = ui::agency::MakePurposeList(*this, 76, 22, 76);
  pageLabel_ = NewChild<UIStaticText>();
  pageLabel_->Create(1, 16);
  AddChild(pageLabel_);
  pageLabel_->SetText("1/1", false);
  PlacePageLabel();
  UIBasicButton* close = ui::vending_kit::CaptionButton(*this, kClose, 42, MsgText(3045));
  close->Move(kWidth - 42 - 10, 317);
  // The stop button is as wide as its caption plus 10 and ends 5 pixels left of the close button.
  // With a caption of 60 pixels it is 70 wide and starts at 480 - 42 - 10 - 75 = 353, so it ends
  // at 423, and close starts at 428.
  const int stopWidth = GetTextWidth(MsgText(3375), 0, 0, 12, false, false) + 10;
  stopButton_ = ui::vending_kit::CaptionButton(*this, kStop, stopWidth, MsgText(3375));
  stopButton_->Move(kWidth - 42 - 10 - (stopWidth + 5), 317);
  stopButton_->SetEnable(false);
  MakeBigCloseButton(nullptr, kWidth);
  firstDefaultId = kSearch;
  RequestPage(1);
}

// Centres the label on kCentreX and sets an arrow 3 pixels from each side of the text. It has to
// run after each text change, since the places depend on the text width. For a text 20 wide the
// label starts at 230, the left arrow ends at 227 and the right one starts at 253.
void UIAdvenPartyBoardWnd::PlacePageLabel() {
  if (!pageLabel_) return;
  const int w = GetTextWidth(pageLabel_->Text(), 0, 0, 12, false, false);
  pageLabel_->Resize(w + 1, 16);
  pageLabel_->Move(kCentreX - w / 2, kPageY);
  if (prevButton_) prevButton_->Move(kCentreX - prevButton_->GetWidth() - w / 2 - 3, kPageY);
  if (nextButton_) nextButton_->Move(kCentreX + w / 2 + 3, kPageY);
}

void UIAdvenPartyBoardWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_agencyList.bmp")), true);
  DrawTitleBar(true, MsgText(3504));
  DrawButtonBar(2, width_, 1);
  DrawText(36, 25, "~", 0, 0, 12, 0, false, false);
}

// Writes the current place and size into the record received with the Layout message; without one
// there is nothing to store.
void UIAdvenPartyBoardWnd::StoreLayout() {
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

// Doesn't set page_, so callers bring page_ in line themselves. The player's own entry is asked
// for only when the player leads a party.
void UIAdvenPartyBoardWnd::RequestPage(int32_t page) {
  Enable(prevButton_, false);
  Enable(nextButton_, false);
  Enable(refreshButton_, false);
  board_.LoadPartyList(page);
  if (PartyLeader()) board_.LoadMyParty();
}

void UIAdvenPartyBoardWnd::SetMyParty(const CAdvenPartyInfo& entry) {
  if (myPartyRow_) myPartyRow_->SetPartyInfo(entry);
  SetMyPartyState(true);
}

// For a leader exactly one of the own row and the register button is enabled, and stop goes with
// the row. For anyone else the registered flag is ignored: the row is disabled and the register
// button loses its caption.
void UIAdvenPartyBoardWnd::SetMyPartyState(bool registered) {
  if (!myPartyRow_ || !registerButton_ || !stopButton_) return;
  if (PartyLeader()) {
    myPartyRow_->SetEnable(registered);
    registerButton_->SetEnable(!registered);
    if (!registered) registerButton_->text = MsgText(3356);
    stopButton_->SetEnable(registered);
  } else {
    myPartyRow_->SetEnable(false);
    registerButton_->SetEnable(true);
    registerButton_->text.clear();
  }
  InvalidateAll();
}

// Resets the filter fields but sends no request, so the rows stay as they are. With searchMode_ at
// 0 the arrows go back to paging the plain list.
void UIAdvenPartyBoardWnd::Initialize() {
  const int32_t level = BaseLevel();
  minLevelEdit_->SetText(ui::agency::DefaultMinLevel(level));
  maxLevelEdit_->SetText(ui::agency::DefaultMaxLevel(level));
  purposeList_->SetCurSel(0);
  // Reset together with the list's selection, because Search reads purpose_ and not the list.
  purpose_ = 0;
  for (UIJobSlotButton* button : roleButtons_) button->SetSelected(false);
  searchMode_ = 0;
  searchEdit_->SetText("");
  InvalidateAll();
}

// callerTag tells an arrow press from a new search. On page 3, the next arrow raises page_ to 4
// and passes kNext, so 4 is kept; any other tag starts again at page 1.
void UIAdvenPartyBoardWnd::Search(intptr_t callerTag) {
  searchMode_ = 1;
  const int32_t level = BaseLevel();
  // Text with anything but digits, such as "-5", is replaced by the default before atoi, which
  // keeps negative numbers out of the unsigned level fields.
  if (!ui::agency::IsAllDigits(minLevelEdit_->GetText())) minLevelEdit_->SetText(ui::agency::DefaultMinLevel(level));
  if (!ui::agency::IsAllDigits(maxLevelEdit_->GetText())) maxLevelEdit_->SetText(ui::agency::DefaultMaxLevel(level));
  CAdvenPartyInfo filter;
  filter.Type = 0;
  for (int role = 0; role < 4; ++role) ui::agency::SetRole(filter, role, roleButtons_[size_t(role)]->Selected());
  filter.MinLV = static_cast<uint32_t>(std::atoi(minLevelEdit_->GetText()));
  filter.MaxLV = static_cast<uint32_t>(std::atoi(maxLevelEdit_->GetText()));
  filter.Type = static_cast<uint32_t>(purpose_);
  filter.Memo = searchEdit_->GetText();
  if (const ui::WindowContext* context = Context()) filter.CharName = context->state.GetCharName();
  Enable(prevButton_, false);
  Enable(nextButton_, false);
  Enable(refreshButton_, false);
  if (callerTag != kPrev && callerTag != kNext) page_ = 1;
  board_.SearchPartyList(filter, page_);
}

// Expects page_ to be changed already. In search mode it goes through the kSearch command with the
// arrow's id in a3, so the filter is read again from the fields as they stand now.
void UIAdvenPartyBoardWnd::PageRequest(int callerTag) {
  Enable(prevButton_, false);
  Enable(nextButton_, false);
  if (searchMode_ == 1)
    SendMsg(nullptr, WindowMsg::Command, kSearch, page_, callerTag, 0);
  else
    RequestPage(page_);
}

void UIAdvenPartyBoardWnd::ListLoaded() {
  // All rows are cleared first so that a short page leaves no old entries behind: with 7 parties,
  // rows 7 to 9 stay blank. Entries past the tenth are dropped.
  for (UIPartyInfoWnd* row : rows_) row->Clear();
  const std::vector<CAdvenPartyInfo> list = board_.PartyList();
  for (size_t i = 0; i < list.size() && i < rows_.size(); ++i) rows_[i]->SetPartyInfo(list[i]);
  char text[1024];
  std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(page_), static_cast<int>(totalPages_));
  pageLabel_->SetText(text, false);
  PlacePageLabel();
  SetMyPartyState(board_.Registered());
  SendMsg(this, WindowMsg::Arrows);
  InvalidateAll();
}

// Ends the wait begun by a request. Page 1 of 3 enables only next, page 3 of 3 only previous, and
// 1 of 1 neither. These limits are what keep page_ in range, since the kNext and kPrev commands
// change it without a check.
void UIAdvenPartyBoardWnd::Arrows() {
  if (page_ > totalPages_) page_ = totalPages_;
  Enable(nextButton_, page_ < totalPages_);
  Enable(prevButton_, page_ > 1);
  if (!PartyLeader() && myPartyRow_) myPartyRow_->SetLook(3);
  Enable(refreshButton_, true);
}

// A null entry opens the form without filling it in; otherwise the given entry is loaded into it.
// Nothing more happens if the window can't be made or is of another type.
void UIAdvenPartyBoardWnd::OpenRegister(const CAdvenPartyInfo* entry) {
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  manager->DeleteWindow(kApplyWindow);
  UIWindow* window = manager->MakeWindow(kRegisterWindow);
  auto* wnd = dynamic_cast<UIRegisterPartyWnd*>(window);
  if (!wnd) return;
  if (entry) wnd->SetEntry(*entry);
  manager->BringToTop(wnd);
}

// The player's own entry goes to the register window for editing, anyone else's to the apply
// window.
void UIAdvenPartyBoardWnd::OpenEntry(const CAdvenPartyInfo& entry, bool own) {
  if (own) {
    OpenRegister(&entry);
    return;
  }
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  manager->DeleteWindow(kRegisterWindow);
  auto* wnd = dynamic_cast<UIApplyForPartyWnd*>(manager->MakeWindow(kApplyWindow));
  if (!wnd) return;
  wnd->SetPartyInfo(entry);
  wnd->Invalidate();
  manager->BringToTop(wnd);
}

intptr_t UIAdvenPartyBoardWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case kClose:
          // This removes the window the handler is running in, so nothing of it may be used
          // afterwards.
          if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
          return 0;
        case kInitialize: Initialize(); return 0;
        case kSearch: Search(a3); return 0;
        case kRefresh:
          // Refresh also leaves search mode and loads the plain list from page 1, while the filter
          // fields keep their contents.
          page_ = 1;
          searchMode_ = 0;
          RequestPage(1);
          return 0;
        case kNext:
          ++page_;
          PageRequest(kNext);
          return 0;
        case kPrev:
          --page_;
          PageRequest(kPrev);
          return 0;
        case kRow:
          if (a2 >= 0 && a2 < 10) {
            const CAdvenPartyInfo entry = rows_[size_t(a2)]->Entry();
            const ui::WindowContext* context = Context();
            // An entry is the player's own when its AID equals the account id. Without a context
            // it counts as someone else's.
            OpenEntry(entry, context && entry.AID == context->state.Character().accountId);
          }
          return 0;
        case kMyParty: {
          const CAdvenPartyInfo entry = myPartyRow_->Entry();
          OpenRegister(&entry);
          return 0;
        }
        case kRegister: OpenRegister(nullptr); return 0;
        case kStop: board_.StopRecruiting(); return 0;
        default: return 0;
      }
    case WindowMsg::Layout:
      // a1 carries a pointer to the layout record. The window keeps it for StoreLayout, so the
      // record must stay valid until then.
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (layout_) {
        layout_->Validate();
        Move(layout_->Get("X"), layout_->Get("Y"));
      }
      return 0;
    case WindowMsg::ChooseListRow:
      // Choices from any other list are ignored. The chosen purpose takes effect with the next
      // Search.
      if (sender && sender == purposeList_) purpose_ = static_cast<int32_t>(a1);
      return 0;
    case WindowMsg::Refresh:
      ListLoaded();
      return 0;
    case WindowMsg::Arrows:
      Arrows();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}
