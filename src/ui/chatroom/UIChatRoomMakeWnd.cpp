/*
 * Builds the form for making a chat room and, derived from it, the one for changing a room. Both
 * share layout, checks and sending; the change form differs in its caption, in the message
 * OkMessage names and in being filled from an existing room by SetupRecord. Picks from the
 * drop-down lists come back as ChooseListRow and update the fields that PressOk gathers into a
 * ChatRoomInfo. A refused entry leaves the form open, and an accepted one is sent before the form
 * closes.
 */
#include "ui/chatroom/UIChatRoomMakeWnd.h"

#include <algorithm>

#include "shell/GameModeMsg.h"
#include "state/queries/NameQueries.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/trade/BoxTextView.h"

namespace ui::chatroom {

// Returns the number of the message that explains the refusal, or 0 when the entry is acceptable.
// The first reason found wins, so an empty title hides a bad password. A private room needs at
// least 4 password characters: "" gives 15, "abc" gives 16 and "abcd" passes. For a public room
// the password is not looked at.
int RefusalOf(const std::string& title, const std::string& password, bool isPrivate, bool forbiddenWord,
              int serviceType) {
  if (title.empty()) return 13;
  if (forbiddenWord) return 14;
  if (serviceType == 1 && !IsAsciiText(title)) return 190;
  if (isPrivate && password.size() <= 3) return password.empty() ? 15 : 16;
  return 0;
}

}  // namespace ui::chatroom

namespace {

// The cap equals three rows: the six person limits would need 96 pixels and get 48, while the
// single kind gets 16.
constexpr int kListRowHeight = 16, kListMaxHeight = 48, kListWidth = 74;

UIEditCtrl* MakeEdit(UIFrameWnd& window, int x, int y, int width, uint32_t maxChars) {
  auto* edit = window.NewChild<UIEditCtrl>();
  edit->Create(width, 16);
  edit->Move(x, y);
  edit->maxLength = maxChars;
  edit->SetBackColor(242, 242, 242);
  window.AddChild(edit);
  return edit;
}

UIStaticText* MakeLabel(UIFrameWnd& window, int x, int y, const std::string& text) {
  auto* label = window.NewChild<UIStaticText>();
  label->Create(68, 14);
  label->Move(x, y);
  label->SetText(text, false);
  window.AddChild(label);
  return label;
}

}  // namespace

// PressOk sends whatever number this override returns, which lets the change form reuse it
// unchanged.
int UIChatRoomMakeWnd::OkMessage() const { return static_cast<int>(GameModeMsg::MakeChatRoom); }
int UIChatRoomChangeWnd::OkMessage() const { return static_cast<int>(GameModeMsg::ChangeChatRoom); }

// Returns a reference, so a static empty string stands in while the label has not been created
// yet.
const std::string& UIChatRoomMakeWnd::PersonsLabel() const {
  static const std::string kNone;
  return persons_ ? persons_->Text() : kNone;
}

void UIChatRoomMakeWnd::OnCreate(int width, int height) {
  (void)width;
  (void)height;
  caption_ = MsgText(125);
  // The function does not return here. The rest of the form is still built, so the children exist
  // until the deletion takes effect.
  if (data_.RoomsForbiddenHere()) {
    if (UIWindowMgr* m = Manager()) {
      m->Context().chat.PrintChatLine(MsgText(661), 0x0000FF);
      // The make window goes, also when the change window is the one built.
      if (OwnId() == kWindowId) m->PostDeleteWindow(this);
      else m->DeleteWindow(kWindowId);
    }
  }
  // This matches the last entry of the list below, whose label is the one shown at the start.
  personLimit_ = 20;
  // Labels and values are filled side by side and must keep the same order, since one row index is
  // used for both.
  for (int n : {2, 3, 5, 10, 15, 20}) {
    personLabels_.push_back(std::to_string(n) + " " + MsgText(131));
    personValues_.push_back(n);
  }
  kindLabels_ = {MsgText(130)};

  close_ = MakeCloseButton("Alt+C");
  if (close_) close_->SetId(kClose);
  ui::box::MakeButton(*this, kOk, "btn_ok", 189, 96);
  ui::box::MakeButton(*this, kCancel, "btn_cancel", 234, 96);
  firstDefaultId = kOk;
  const std::string dropDown = std::string(ui_art::kUiFolder) + "basic_interface\\txtbox_btn_";
  for (const auto& [id, x] : {std::pair{kPersonsList, 119}, std::pair{kKindList, 256}}) {
    auto* button = NewChild<UIBitmapButton>();
    button->SetBitmapName(dropDown + "a.bmp", 0);
    button->SetBitmapName(dropDown + "b.bmp", 1);
    button->SetBitmapName(dropDown + "c.bmp", 2);
    button->Create(button->bitmapWidth, button->bitmapHeight);
    button->Move(x, 46);
    button->SetId(id);
    AddChild(button);
  }
  title_ = MakeEdit(*this, 45, 24, 228, kTitleChars);
  password_ = MakeEdit(*this, 182, 70, 90, kPasswordChars);
  password_->passwordChar = '*';
  // Each pair is the x position and the width of a radio button.
  const std::pair<int, int> radios[2] = {{44, 40}, {96, 52}};
  for (int i = 0; i < 2; ++i) {
    radio_[i] = NewChild<UIRadioBtn>();
    radio_[i]->Create(radios[i].second, 12);
    radio_[i]->Move(radios[i].first, 70);
    radio_[i]->SetText(MsgText(i == 0 ? 201 : 200));
    // Button 0 stands for a public room and button 1 for a private one, the same numbers Select
    // takes.
    radio_[i]->value = i;
    AddChild(radio_[i]);
  }
  // Select sends to the radio buttons, so it can only set their state once they exist.
  Select(0);
  persons_ = MakeLabel(*this, 48, 49, personLabels_.back());
  kind_ = MakeLabel(*this, 187, 49, kindLabels_.front());
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(title_);
}

void UIChatRoomMakeWnd::OnDraw() {
  const std::string ui = ui_art::kUiFolder;
  DrawBitmap(0, 0, ui_art::Bitmap(*this, ui + "basic_interface\\titlebar_fix.bmp"), false);
  DrawBitmap(0, 17, ui_art::Bitmap(*this, ui + "basic_interface\\chatwin0_bg.bmp"), false);
  FillRect(48, 49, 68, 14, 0xFFF2F2F2);
  FillRect(187, 49, 68, 14, 0xFFF2F2F2);
  DrawText(9, 4, caption_, 0, 0, 12, 0xFFFFFF, false, false);
  DrawText(8, 3, caption_, 0, 0, 12, 0, false, false);
}

// Sets the choice and tells both buttons, so that exactly one is marked. Any index other than 1
// counts as public.
void UIChatRoomMakeWnd::Select(int index) {
  private_ = index == 1 ? 1 : 0;
  for (int i = 0; i < 2; ++i)
    if (radio_[i]) radio_[i]->SendMsg(this, WindowMsg::Select, i == private_ ? 1 : 0);
}

// OwnId makes this close the form that is actually open, be it the make or the change window.
void UIChatRoomMakeWnd::Close() {
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(OwnId());
}

void UIChatRoomMakeWnd::PressOk() {
  const std::string title = title_ && title_->GetText() ? title_->GetText() : "";
  const std::string password = password_ && password_->GetText() ? password_->GetText() : "";
  const int refusal =
      ui::chatroom::RefusalOf(title, password, private_ != 0, data_.HasForbiddenWord(title), data_.ServiceType());
  UIWindowMgr* m = Manager();
  if (refusal != 0) {
    if (m) m->ShowMessageBox(MsgText(refusal), 0, true, false, 0, "메시지", 280, 120, 0);
    return;
  }
  // The room lives on the stack and travels as a pointer, so the receiver has to copy what it
  // needs before SendModeMsg returns.
  ui::ChatRoomInfo room;
  room.title = title;
  room.password = password;
  // The form keeps "private" while the record keeps "public", so the value is inverted here and
  // again in SetupRecord.
  room.publicFlag = private_ ? 0 : 1;
  room.memberLimit = personLimit_;
  if (const ui::WindowContext* context = Context())
    context->mode.SendModeMsg(OkMessage(), reinterpret_cast<intptr_t>(&room));
  Close();
}

// Fills the shared combo box with the person limits (0) or the room kinds (1) and puts it under
// the matching field.
void UIChatRoomMakeWnd::OpenList(int which) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (m->GetWindow(UIComboBoxWnd::kWindowId)) m->DeleteWindow(UIComboBoxWnd::kWindowId);
  auto* host = dynamic_cast<UIComboBoxWnd*>(m->MakeWindow(UIComboBoxWnd::kWindowId));
  if (!host) return;
  // The answer carries only a row number, so the list it belongs to is remembered here for
  // ChooseListRow.
  openList_ = which;
  const std::vector<std::string>& labels = which == 0 ? personLabels_ : kindLabels_;
  for (const std::string& label : labels)
    host->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(label.c_str()));
  const int height = std::min(kListRowHeight * int(labels.size()), kListMaxHeight);
  host->SendMsg(this, WindowMsg::SelectRow);
  host->Resize(kListWidth, height);
  host->SetOwner(this);
  host->SendMsg(this, WindowMsg::SetTarget, OwnId());
  // The horizontal offset is 45 for the persons list and 182 for the kinds.
  host->Move(x_ + 44 + 137 * which + 1, y_ + 64);
}

intptr_t UIChatRoomMakeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case kOk: PressOk(); return 0;
        case kCancel:
        case kClose: Close(); return 0;
        case kRadio:
          // Both radio buttons share one command id, so the sender tells them apart.
          if (sender && (sender == radio_[0] || sender == radio_[1])) Select(sender == radio_[1] ? 1 : 0);
          return 0;
        case kPersonsList: OpenList(0); return 0;
        case kKindList: OpenList(1); return 0;
        default: return 0;
      }
    case WindowMsg::ChooseListRow: {
      const size_t index = size_t(a1);
      // A row outside the list changes nothing. Row 3 of the persons list sets the limit to 10 and
      // shows its label; a pick from the kinds list changes the label alone.
      if (openList_ == 0 && a1 >= 0 && index < personLabels_.size()) {
        personLimit_ = personValues_[index];
        if (persons_) persons_->SetText(personLabels_[index], false);
      } else if (openList_ == 1 && a1 >= 0 && index < kindLabels_.size()) {
        if (kind_) kind_->SetText(kindLabels_[index], false);
      }
      Invalidate();
      return 0;
    }
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void UIChatRoomChangeWnd::OnCreate(int width, int height) {
  UIChatRoomMakeWnd::OnCreate(width, height);
  // The base version sets its own caption, so this one has to be set after it.
  caption_ = MsgText(126);
}

// Fills the form from an existing room and leaves other messages to the make form. A null record
// is ignored.
intptr_t UIChatRoomChangeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
  if (message != WindowMsg::SetupRecord) return UIChatRoomMakeWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (!a1) return 0;
  const auto& room = *reinterpret_cast<const ui::ChatRoomInfo*>(a1);
  // The room's limit is kept as it is, even if the list lacks it: with a limit of 8 the label
  // reads as for 20, but pressing OK sends 8 unless a row was picked.
  personLimit_ = room.memberLimit;
  // The label of the room's own limit (the label of 20 for a limit not listed).
  auto it = std::find(personValues_.begin(), personValues_.end(), room.memberLimit);
  if (persons_) persons_->SetText(it == personValues_.end() ? personLabels_.back()
                                                             : personLabels_[size_t(it - personValues_.begin())], false);
  if (password_) password_->SetText(room.password);
  if (title_) {
    title_->SetText(room.title);
    if (UIWindowMgr* m = Manager()) m->SetFocusEdit(title_);
    title_->SelectAll();
  }
  Select(room.publicFlag == 0 ? 1 : 0);
  if (close_) close_->SetToolTip("");
  Invalidate();
  return 0;
}

// The windows take the data by reference when they are built, so the pointer must be non-null then
// and stay valid as long as they live.
void RegisterChatRoomFormWindows(WindowRegistry& registry, ui::ChatRoomFormData* data) {
  registry.RegisterClass("UIChatRoomMakeWnd", [data](int) -> UIWindow* { return new UIChatRoomMakeWnd(*data); });
  registry.RegisterClass("UIChatRoomChangeWnd", [data](int) -> UIWindow* { return new UIChatRoomChangeWnd(*data); });
}
