/*
 * Runs a chat tab that lives in a window of its own, and a small window of toggle icons. Messages
 * drive the tab window: HandleMsg passes chat lines to the history box and button commands to the
 * filter window, the chat window or DeleteTab. Place, size and caption go straight into the tab's
 * record, which is looked up by index_ each time, so the index has to match the record's key. That
 * is why deleting a tab renumbers the records as well as the remaining windows. DragLock() equal
 * to 1 means unlocked, and renaming by double click, resizing by the grip and docking by dropping
 * all depend on it.
 */
#include "ui/chat/UISubChatHisWnd.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "ui/chat/UIBattleMsgOptionWnd.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowId.h"

namespace {

// Controls that must not show are moved to this coordinate instead of being destroyed. HandleMsg
// also reads it as state: a rename edit whose x differs from kOff means a rename is in progress.
constexpr int kOff = -100;
constexpr int kOptionId = 188;
constexpr int kDeleteId = 197;
constexpr int kSelectNameId = 342;
constexpr int kDockId = 352;
constexpr uint32_t kGrey = 0x8E8E8E;

}  // namespace

const std::string kChatBasicArt = "유저인터페이스\\basic_interface\\";
const std::string kChatRenewalArt = "유저인터페이스\\UIRenewal\\chat\\";

void SetChatButtonLooks(UIBitmapButton* button, const std::string& folder, const char* normal, const char* over,
                        const char* pressed) {
  // A missing button is skipped, so callers may pass members that are still null.
  if (!button) return;
  button->SetBitmapName(folder + normal, 0, true);
  button->SetBitmapName(folder + over, 1, true);
  button->SetBitmapName(folder + pressed, 2, true);
  // The resize comes after the bitmaps are set, because it reads the size the button holds by
  // then.
  button->Resize(button->bitmapWidth, button->bitmapHeight);
}

// Moves the tabs into a fresh list under the keys 0, 1, 2 and so on, keeping their order: keys 0,
// 2, 5 become 0, 1, 2. Building a second list avoids changing keys while walking the first.
// Pointers to records taken before the call must not be used afterwards.
void RenumberChatTabs(script::SubChatTabList& tabs) {
  script::SubChatTabList renumbered;
  int k = 0;
  for (auto& [key, tab] : tabs) {
    (void)key;
    renumbered[k++] = std::move(tab);
  }
  tabs = std::move(renumbered);
}

// Completes a renumbering on the window side. The cast passes over windows of other classes, and
// each tab window gets the key the manager holds it under, so that Record() finds its tab again.
void UISubChatHisWnd::RenumberAll(UIWindowMgr& manager) {
  manager.RenumberChatSubWnds([](UIWindow* window, int key) {
    if (auto* sub = dynamic_cast<UISubChatHisWnd*>(window)) sub->SetIndex(key);
  });
}

UISubChatHisWnd::UISubChatHisWnd(ui::ChatWindowServices& services, int index) : services_(services), index_(index) {
  SetId(kWindowId);
}

// Finds the record anew on each call instead of keeping a pointer, since renumbering rebuilds the
// list and changes keys. The result is null when the list has no entry for index_, and callers
// have to test for that.
script::SUB_CHAT_TAB* UISubChatHisWnd::Record() {
  script::SubChatTabList& split = services_.SplitTabs();
  auto it = split.find(index_);
  return it == split.end() ? nullptr : &it->second;
}

void UISubChatHisWnd::OnCreate(int width, int height) {
  // Until a record names the tab, the caption area is as wide as the
  // language's usual captions.
  const int language = services_.ServiceType();
  captionWidth_ = language == 1 || language == 7 || language == 11 ? 110 : language == 18 ? 90 : 71;
  auto button = [&](int id) {
    auto* b = NewChild<UIBitmapButton>();
    b->Create(0, 0);
    b->SetId(id);
    AddChild(b);
    return b;
  };
  // The buttons are created with no size or place here. ApplyArtSet further down gives them their
  // bitmaps and sizes, then has them laid out.
  dockButton_ = button(kDockId);
  optionButton_ = button(kOptionId);
  deleteButton_ = button(kDeleteId);

  history_ = NewChild<UIChatHisBox>();
  // The list height leaves out the caption (16), the bottom margin (15) and 4 more pixels: a
  // window 170 high gets a list of 135. Resize uses the same sum, so the two must change together.
  history_->CreateList(5, 20, width - 8, height - kBottomMargin - kCaptionHeight - 4, 0);
  AddChild(history_);

  grip_ = NewChild<UIResizer>();
  grip_->Create(14, 14);
  // Direction 7 is the value HandleMsg expects in a1 of a Resize message; with another one the
  // grip's messages would be ignored.
  grip_->SetDirection(7);
  grip_->SetBitmap(std::string(ui_art::kUiFolder) + "btn_resize.bmp");
  grip_->Resize(14, 14);
  grip_->SetColors(0xFFFF00FF, 0xFFFF00FF);
  grip_->Move(width - 15, height - 15);
  AddChild(grip_);

  if (script::SUB_CHAT_TAB* record = Record()) {
    record->values[2] = width;
    record->values[3] = height;
    caption_ = record->name;
    // The caption area is the text width plus 10, but at least 25 pixels, so a very short name
    // still leaves something to click. FinishRename applies the same rule.
    captionWidth_ = std::max(25, GetTextWidth(caption_, 0, 0, 12, false, false) + 10);
  }
  // The edit exists for the whole life of the window and waits outside the visible area until a
  // double click on the caption brings it in.
  renameEdit_ = NewChild<UIEditCtrl2>();
  renameEdit_->Create(100, 19);
  renameEdit_->Move(kOff, kOff);
  AddChild(renameEdit_);
  // This has to follow the creation of the buttons, because it sets their looks and positions.
  ApplyArtSet();
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // The fields right and bottom of overlay_ hold a width and a height, not coordinates. Resize and
  // DrawOverlay treat them the same way.
  overlay_ = {ax, ay + kCaptionHeight, width, height - kCaptionHeight};
}

// Starts a rename when the click falls strictly inside the caption area of an unlocked window. The
// edit opens empty rather than with the old caption, so confirming it at once leaves the name
// unchanged.
void UISubChatHisWnd::OnLBtnDblClk(int x, int y) {
  if (services_.DragLock() != 1 || !renameEdit_ || !(0 < x && x < captionWidth_ && 0 < y && y < kCaptionHeight)) return;
  renameEdit_->SetText("");
  renameEdit_->Resize(captionWidth_ - 10, 14);
  renameEdit_->Move(5, 2);
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(renameEdit_);
}

// Takes over the typed name if it fits, then puts the edit away in every case. The text plus 10
// pixels must stay below the window width less 50: in a window 280 wide the limit is 230, so a
// text of 219 pixels passes and one of 220 brings the message box. An accepted name goes into both
// caption_ and the record.
void UISubChatHisWnd::FinishRename() {
  UIWindowMgr* m = Manager();
  const char* raw = renameEdit_->GetText();
  const std::string text = raw ? raw : "";
  const int before = captionWidth_;
  const int textWidth = GetTextWidth(text, 0, 0, 12, false, false);
  if (!text.empty() && textWidth + 10 < width_ - 50) {
    caption_ = text;
    if (script::SUB_CHAT_TAB* record = Record()) record->name = text;
    captionWidth_ = std::max(25, textWidth + 10);
  } else if (textWidth + 10 >= width_ - 50 && m) {
    m->ShowMessageBox(MsgText(1577), 0, true, false, 0, "메시지", 280, 120, 0);
  }
  // Parking the edit at kOff ends the rename state, so the next DefaultCommand goes to the chat
  // window again.
  renameEdit_->Move(kOff, kOff);
  renameEdit_->SetText("");
  LayoutTopButtons();
  if (m)
    if (UIWindow* chat = m->GetWindow(WindowId::Chat)) chat->SendMsg(this, WindowMsg::FocusChatEdit);
  // Clears the wider of the old and new caption areas, so that nothing of a longer old name stays
  // behind.
  FillRect(0, 0, std::max(before, captionWidth_) + 50, kCaptionHeight + 10, ui_art::kKeyColour);
  Invalidate();
  // GetWindow finds the filter window only if it is open, so a rename updates it without opening
  // it.
  if (m)
    if (UIWindow* filter = m->GetWindow(WindowId::BattleMsgOption))
      filter->SendMsg(this, WindowMsg::Command, kOptionId, index_, 0, 2);
}

// Keeps the pointer for StoreLayout to write through later, so the record has to outlive this
// window's use of it. Null means there is no saved rectangle, and the window stays where it is.
void UISubChatHisWnd::TakeLayout(LayoutRecord* record) {
  layout_ = record;
  if (!record) return;
  // A rectangle without a size or off the screen takes the default.
  record->Validate();
  const WndInfo rect = record->Rect();
  Move(rect.x, rect.y);
  Resize(rect.width, rect.height);
}

void UISubChatHisWnd::StoreLayout() {
  if (layout_) layout_->SetRect(WndInfo{x_, y_, width_, height_});
}

// Chooses bitmaps and tool tips for the current look. It can run again on a living window when the
// art changes, which is why the basic branch clears tips left by the renewal one. Layout comes
// last because the new bitmaps may have changed the button widths.
void UISubChatHisWnd::ApplyArtSet() {
  if (services_.RenewalLook()) {
    SetChatButtonLooks(optionButton_, kChatRenewalArt, "option_a.bmp", "option_b.bmp", "option_b.bmp");
    SetChatButtonLooks(dockButton_, kChatRenewalArt, "stickon_a.bmp", "stickon_b.bmp", "stickon_c.bmp");
    SetChatButtonLooks(deleteButton_, kChatRenewalArt, "del_a.bmp", "del_b.bmp", "del_c.bmp");
    if (optionButton_) optionButton_->toolTip = MsgText(3949);
    if (dockButton_) dockButton_->toolTip = MsgText(3951);
  } else {
    SetChatButtonLooks(optionButton_, kChatBasicArt, "battle_option2_a.bmp", "battle_option2_b.bmp", "battle_option2_b.bmp");
    SetChatButtonLooks(dockButton_, kChatBasicArt, "stickon_a.bmp", "stickon_b.bmp", "stickon_b.bmp");
    SetChatButtonLooks(deleteButton_, kChatBasicArt, "wnd_mini_a.bmp", "wnd_mini_b.bmp", "wnd_mini_b.bmp");
    for (UIBitmapButton* b : {optionButton_, dockButton_, deleteButton_})
      if (b) b->toolTip.clear();
  }
  LayoutTopButtons();
}

// Places the buttons along the top edge, reading width_, so it has to run after a change of width.
// A locked window keeps only the option button in view and parks the other two at kOff.
void UISubChatHisWnd::LayoutTopButtons() {
  const int w = width_;
  const bool unlocked = services_.DragLock() == 1;
  auto place = [](UIWindow* b, int x, int y) {
    if (b) b->Move(x, y);
  };
  if (services_.RenewalLook()) {
    Invalidate();
    if (unlocked) {
      // The renewal look uses fixed offsets 16 pixels apart: in a window 280 wide the buttons
      // stand at 229, 245 and 261.
      place(optionButton_, w - 51, 0);
      place(dockButton_, w - 35, 0);
      place(deleteButton_, w - 19, 0);
    } else {
      place(deleteButton_, kOff, kOff);
      place(dockButton_, kOff, kOff);
      place(optionButton_, w - 19, 0);
    }
    return;
  }
  if (!unlocked) {
    place(deleteButton_, kOff, kOff);
    place(dockButton_, kOff, kOff);
    if (optionButton_) optionButton_->Move(w - optionButton_->GetWidth() - 2, 4);
    return;
  }
  // The basic look packs the buttons from the right with gaps of 2. With a width of 280 and
  // buttons 12 wide, delete lands at 266, dock at 252 and option at 238.
  int right = w - 2;
  for (UIWindow* b : {static_cast<UIWindow*>(deleteButton_), static_cast<UIWindow*>(dockButton_),
                      static_cast<UIWindow*>(optionButton_)}) {
    if (!b) continue;
    right -= b->GetWidth();
    b->Move(right, 4);
    right -= 2;
  }
}

// Lets the base class take the new size first, then fits the children, the overlay and the record
// to it.
void UISubChatHisWnd::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  if (history_) history_->ResizeBox(width - 8, height - kBottomMargin - kCaptionHeight - 4, true);
  if (grip_) grip_->Move(width - 15, height - 15);
  // Only the delete button moves, to just right of the caption.
  if (deleteButton_) deleteButton_->Move(captionWidth_ + 26, 5);
  overlay_.right = width;
  overlay_.bottom = height - kCaptionHeight;
  if (script::SUB_CHAT_TAB* record = Record()) {
    record->values[2] = width;
    record->values[3] = height;
  }
}

// Moves the frame first and then asks for the absolute position, which goes into the overlay and
// into values 0 and 1 of the record. Resize fills values 2 and 3.
void UISubChatHisWnd::Move(int x, int y) {
  UIFrameWnd::Move(x, y);
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  overlay_.left = ax;
  overlay_.top = ay + kCaptionHeight;
  if (script::SUB_CHAT_TAB* record = Record()) {
    record->values[0] = ax;
    record->values[1] = ay;
  }
}

void UISubChatHisWnd::OnDraw() {
  const int w = width_, h = height_, c = captionWidth_;
  ClearDC(ui_art::kKeyColour);
  DrawText(5, 4, caption_, 0, 0, 12, 0x000000, false, false);
  // The colour is handed over by address, so the light edges below use whatever DrawColorCodedText
  // leaves in it, with white as the starting value.
  uint32_t frame = 0xFFFFFF;
  DrawColorCodedText(4, 3, caption_, 0, &frame, 0, 12, false);
  // The outline is a tab on top of a box. With a caption width of 71 and a window width of 280,
  // the tab's top edge covers x 2 to 67 and its grey corner and side 68 to 70; the box's top edge
  // then runs from 71 to 276. The max calls keep a small window from asking for negative lengths.
  FillRect(2, 0, std::max(0, c - 5), 1, frame);
  FillRect(1, 1, 1, 1, frame);
  FillRect(0, 2, 1, std::max(0, h - 4), frame);
  FillRect(c, kCaptionHeight, std::max(0, w - c - 3), 1, frame);
  FillRect(c - 3, 0, 1, 1, kGrey);
  FillRect(c - 2, 1, 1, 1, kGrey);
  FillRect(c - 1, 2, 1, 15, kGrey);
  FillRect(w - 3, kCaptionHeight, 1, 1, kGrey);
  FillRect(w - 2, kCaptionHeight + 1, 1, 1, kGrey);
  FillRect(w - 1, kCaptionHeight + 2, 1, std::max(0, h - 20), kGrey);
  FillRect(1, h - 2, 1, 1, kGrey);
  FillRect(w - 2, h - 2, 1, 1, kGrey);
  FillRect(2, h - 1, std::max(0, w - 4), 1, kGrey);
}

bool UISubChatHisWnd::GetOverlayRect(WindowRect* out) {
  if (out) *out = overlay_;
  return true;
}

void UISubChatHisWnd::DrawOverlay() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  // The caption strip and the body are shaded separately, because the area right of the caption is
  // not part of the window's visible shape.
  context->screen.DrawSolidRect(x_ + 1, y_ + 1, captionWidth_ - 2, kCaptionHeight, 0x66000000);
  context->screen.DrawSolidRect(overlay_.left + 1, overlay_.top + 1, overlay_.right - 2, overlay_.bottom - 2,
                                0x66000000);
}

void UISubChatHisWnd::OnLBtnDown(int x, int y) {
  // A locked window drops the click before the base class sees it.
  if (services_.DragLock() != 1) return;
  if (UIWindowMgr* m = Manager())
    if (UIWindow* filter = m->GetWindow(WindowId::BattleMsgOption))
      filter->SendMsg(this, WindowMsg::Command, kOptionId, index_, 0, 2);
  UIFrameWnd::OnLBtnDown(x, y);
}

// Docks the tab when its lower left corner lies within the chat window, edges included. A tab at
// (10, 300) and 138 high tests the point (10, 438). The base class handles the release first, and
// the position is read after that.
void UISubChatHisWnd::OnLBtnUp(int x, int y) {
  UIFrameWnd::OnLBtnUp(x, y);
  UIWindowMgr* m = Manager();
  if (!m || services_.DragLock() != 1) return;
  UIWindow* chat = m->GetWindow(WindowId::Chat);
  if (!chat) return;
  const int cornerX = x_, cornerY = y_ + height_;
  if (cornerX >= chat->GetX() && cornerX <= chat->GetX() + chat->GetWidth() && cornerY >= chat->GetY() &&
      cornerY <= chat->GetY() + chat->GetHeight())
    chat->SendMsg(this, WindowMsg::DockTab);
}

// Stores the line in the history box and also adds it to the display. A line containing "<ITEML>"
// goes through the box's AddLine, others through AddText. Null text is dropped; a null speaker
// becomes an empty name.
void UISubChatHisWnd::AddLine(const char* text, uint32_t colour, const char* speaker) {
  if (!text || !history_) return;
  const std::string line = text;
  const std::string name = speaker ? speaker : "";
  history_->StoreLine(line, colour, name);
  if (line.find("<ITEML>") != std::string::npos)
    history_->AddLine(line, colour, name.c_str());
  else
    history_->AddText(line, colour, name.c_str());
}

// Removes the record, closes the gap in the numbering, then brings the filter window and the tab
// windows into line. Deleting 1 out of 0, 1, 2 turns record 2 into 1, so a filter showing tab 2 is
// told to show 1. Without a record for index_ nothing happens.
void UISubChatHisWnd::DeleteTab() {
  UIWindowMgr* m = Manager();
  script::SubChatTabList& split = services_.SplitTabs();
  if (!split.count(index_)) return;
  split.erase(index_);
  RenumberChatTabs(split);
  if (!m) return;
  // The copy lets the code after DeleteChatSubWnd work from locals alone, as that call removes
  // this very window.
  const int index = index_;
  // The filter window must not go on writing a record the renumbering gave
  // this index to: it closes with the tab it shows, and follows a later
  // split-off tab to its new number.
  if (auto* filter = dynamic_cast<UIBattleMsgOptionWnd*>(m->GetWindow(WindowId::BattleMsgOption));
      filter && filter->BoundList() == 0) {
    if (filter->BoundTab() == index)
      m->DeleteWindow(WindowId::BattleMsgOption);
    else if (filter->BoundTab() > index)
      filter->SendMsg(nullptr, WindowMsg::Command, kOptionId, filter->BoundTab() - 1, 0, 2);
  }
  m->DeleteChatSubWnd(index);
  RenumberAll(*m);
}

intptr_t UISubChatHisWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  if (MsgNumber(message) > MsgNumber(WindowMsg::ArtChanged))
    return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  UIWindowMgr* m = Manager();
  switch (message) {
    case WindowMsg::DefaultCommand:
      // Enter in the visible rename edit finishes the rename; in other cases the command is passed
      // on to the chat window.
      if (sender && sender == renameEdit_ && renameEdit_->GetX() != kOff) {
        FinishRename();
        return 0;
      }
      if (m)
        if (UIWindow* chat = m->GetWindow(WindowId::Chat)) chat->SendMsg(this, WindowMsg::DefaultCommand);
      return 0;
    case WindowMsg::Layout:
      TakeLayout(reinterpret_cast<LayoutRecord*>(a1));
      return 0;
    case WindowMsg::PageUp:
    case WindowMsg::PageDown:
      if (history_ && history_->vScroll)
        history_->SendMsg(nullptr, message == WindowMsg::PageUp ? WindowMsg::ScrollUp : WindowMsg::ScrollDown);
      return 0;
    case WindowMsg::Command:
      switch (int(a1)) {
        case kOptionId:
          // MakeWindow is used here because the option button is meant to open the filter window;
          // the other senders use GetWindow and reach it only when it is already open.
          if (m)
            if (UIWindow* filter = m->MakeWindow(WindowId::BattleMsgOption))
              filter->SendMsg(this, WindowMsg::Command, kOptionId, index_, 0, 0);
          return 0;
        case kDeleteId: DeleteTab(); return 0;
        case kSelectNameId:
          if (m && a2) m->SelectChatListText(reinterpret_cast<const char*>(a2));
          return 0;
        case kDockId:
          if (m)
            if (UIWindow* chat = m->GetWindow(WindowId::Chat)) chat->SendMsg(this, WindowMsg::DockTab);
          return 0;
        default: return 0;
      }
    case WindowMsg::Resize:
      if (a1 == 7 && services_.DragLock() == 1) {
        // Sizes are clamped and then rounded down to steps of 32 from the minimum: a request of
        // 400 by 200 gives 376 by 170. The largest size reached this way is 504 by 362, below the
        // clamp limits.
        int w = std::clamp(int(a2), 280, 512), h = std::clamp(int(a3), 74, 384);
        w = 280 + (w - 280) / 32 * 32;
        h = 74 + (h - 74) / 32 * 32;
        // The grip's resize lays the buttons out again along the new width.
        if (w != width_ || h != height_) {
          // Resize puts the delete button beside the caption, so LayoutTopButtons has to come
          // second to return it to the row.
          Resize(w, h);
          LayoutTopButtons();
        }
      }
      return 0;
    case WindowMsg::ChatLine:
      AddLine(reinterpret_cast<const char*>(a1), uint32_t(a2), reinterpret_cast<const char*>(a3));
      return 0;
    case WindowMsg::ChatHistoryResized:
      if (sender == history_ && height_ > kCaptionHeight && history_)
        FillRect(history_->GetX(), history_->GetY(), width_ - 3 - history_->GetX(),
                 height_ - kBottomMargin - history_->GetY(), ui_art::kKeyColour);
      return 0;
    case WindowMsg::ArtChanged:
      ApplyArtSet();
      Invalidate();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---------------------------------------------------------------------------
// The mini window

void UISubChatMiniWnd::OnCreate(int, int) { Resize(64, 32); }

// Shows each flag as its "a" bitmap when it is non-zero and its "b" bitmap otherwise. Without a
// manager both count as zero.
void UISubChatMiniWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  const UIWindowMgr* m = Manager();
  const bool left = m && m->GetLayoutValue("ONSTSUBCHAT") != 0;
  const bool right = m && m->GetLayoutValue("ONBTSUBCHAT") != 0;
  if (const CBitmapRes* icon = ui_art::Bitmap(*this, kChatBasicArt + (left ? "st_a.tga" : "st_b.tga")))
    DrawBitmap(0, 0, icon, true);
  if (const CBitmapRes* icon = ui_art::Bitmap(*this, kChatBasicArt + (right ? "bt_a.tga" : "bt_b.tga")))
    DrawBitmap(32, 0, icon, true);
}

// Flips the flag of the icon under x between 0 and 1. Positions 1 to 32 belong to the left icon,
// and any other x counts as the right one.
void UISubChatMiniWnd::OnLBtnDown(int x, int) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  const char* flag = 0 < x && x <= 32 ? "ONSTSUBCHAT" : "ONBTSUBCHAT";
  m->SetLayoutValue(flag, m->GetLayoutValue(flag) ? 0 : 1);
  SendMsg(this, WindowMsg::Command, 266);
  Invalidate();
}

intptr_t UISubChatMiniWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  // The y given is where the window's lower edge should be, hence the 32 pixels of its height are
  // taken off: 480 puts the top at 448.
  if (a1 == 192) Move(int(a2), int(a3) - 32);
  // Turns an icon number into a click inside that icon: 0 gives x 1 and the left flag, 1 gives x
  // 33 and the right one.
  if (a1 == 197) OnLBtnDown(int(a2) * 32 + 1, 0);
  return 0;
}
