/*
 * Runs the main chat window: a strip of tabs, one history box per docked tab, an input line with a
 * recipient field, and the tabs split off into windows of their own. An incoming line arrives as a
 * ChatLine message, is matched against the tabs' option flags, and is stored in the boxes that
 * show it or passed on to split-off windows. A typed line goes the other way, from the edits
 * through the command parser to the running mode. The docked list, the tab control and the history
 * boxes must stay in the same order, since one index addresses all three. The size step decides
 * the height, and the layout helpers run again whenever it changes.
 */
#include "ui/chat/UINewChatWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/SafeFileName.h"
#include "resource/BitmapRes.h"
#include "ui/chat/ChatLogFile.h"
#include "shell/Language.h"
#include "state/options/OptionWriters.h"
#include "state/queries/NameQueries.h"
#include "ui/core/ControlArt.h"
#include "ui/text/TagMgr.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/controls/UIButton.h"
#include "ui/chat/UIBattleMsgOptionWnd.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIItemTag.h"
#include "ui/controls/UIStatics.h"
#include "ui/chat/UISubChatHisWnd.h"
#include "ui/controls/UITabControl.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// These ids are given to the buttons and come back as the first argument of a Command message,
// where HandleMsg picks the action by them.
constexpr int kSendId = 179;
constexpr int kOptionId = 188;
constexpr int kDeleteTabId = 197;
constexpr int kSizeId = 207;
constexpr int kRecipientId = 220;
constexpr int kGroupId = 233;
constexpr int kSelectNameId = 342;
constexpr int kTabFrameId = 352;
constexpr int kSplitId = 353;
constexpr int kAddTabId = 369;
constexpr int kChatControlId = 488;
// Controls that should not show are moved to this offset outside the window, so bringing one back
// takes just another Move.
constexpr int kOff = -100;
// Red sits in the low byte of these colour values, so 0x0000FF is red and the 0x00FF00 used for a
// saved log is green.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGrey = 0x8E8E8E;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr size_t kLineLimit = 361;   // a typed line is cut to this many bytes
constexpr size_t kSpeakerMax = 24;   // the speaker-name field
constexpr size_t kPieceBytes = 94;   // chat lines are cut into pieces of this size
constexpr int kKindAll = 22;         // announcements show in every tab

// The grip takes its bitmap's size (a grip without art keeps its own).
void SetGripArt(UIResizer* grip, const std::string& name) {
  const int w = grip->GetWidth(), h = grip->GetHeight();
  grip->SetBitmap(name);
  const int nw = grip->GetWidth(), nh = grip->GetHeight();
  // The old size goes back before the new one is tried. If the bitmap gives a zero width or
  // height, the grip therefore keeps an area that can still be grabbed.
  grip->Resize(w, h);
  if (nw > 0 && nh > 0) grip->Resize(nw, nh);
}

}  // namespace

// Walks the text one whole character at a time and remembers the last end that still fits. With a
// limit of 24 and a two-byte character starting at byte 23, the next position would be 25, so the
// result is 23 bytes long. Text within the limit comes back unchanged, and a limit of 0 gives an
// empty string.
std::string CutAtCharBoundary(const std::string& text, size_t maxBytes, int codePage) {
  if (text.size() <= maxBytes) return text;
  size_t end = 0;
  for (size_t pos = 0; pos < text.size();) {
    // The step is forced to at least one byte, so the loop ends even if the code page lookup does
    // not advance.
    const size_t next = std::max(pos + 1, CharNextInCodePage(codePage, text, pos));
    if (next > maxBytes) break;
    end = pos = next;
  }
  return text.substr(0, end);
}

UINewChatWnd::UINewChatWnd(ui::ChatWindowServices& services) : services_(services) {}

// The tab layout is written through the services during destruction, so they must still be usable
// when the window goes.
UINewChatWnd::~UINewChatWnd() { SaveChatWndInfo(); }

// ---------------------------------------------------------------------------
// Creation and art

void UINewChatWnd::OnCreate(int width, int height) {
  firstDefaultId = kSendId;
  // A save that a kill cut short left its hidden staging file in the log
  // folder: the chat window clears those when it is made (never the file of
  // a save that a live process, this one included, is writing).
  platform::RemoveStaleStagedFiles(services_.ChatLogFolder());
  UIWindowMgr* m = Manager();
  if (m) {
    m->chatInputEnabled = services_.ChangeChatMode() ? 1 : 0;
    // OnDraw reads this value to decide whether to draw the frame, and SetTabFrame writes it
    // whenever the frame is switched.
    m->SetLayoutValue("CHATWNDSTICKON", 1);
  }
  // Turns the starting height into a size step from 0 to 4. A height of 132 gives (132 - 90) / 42
  // + 1 = 2, and a window no taller than the input line starts collapsed at step 0.
  sizeStep_ = height <= kInputHeight ? 0 : std::min(4, (height - 90) / 42 + 1);
  // The lock icon's left edge. Drawing, the click test and the basic look's button row are all
  // measured from it.
  lockIconX_ = width - 20;
  tabWidth_ = 0;

  tabs_ = NewChild<UITabControl>();
  tabs_->Create(1, kTabStripHeight, 10, 1, true, true, 0, 0, kWhite, kGrey, kWhite, kWhite);
  tabs_->Move(3, 0);
  AddChild(tabs_);

  // The bitmaps are set before Create because the button takes its size from them. States 1 and 2
  // share the same picture.
  auto topButton = [&](int id, const char* stem) {
    auto* button = NewChild<UIBitmapButton>();
    const std::string base = kChatBasicArt + stem;
    button->SetBitmapName(base + "_a.bmp", 0);
    button->SetBitmapName(base + "_b.bmp", 1);
    button->SetBitmapName(base + "_b.bmp", 2);
    button->Create(button->bitmapWidth, button->bitmapHeight);
    button->SetId(id);
    AddChild(button);
    return button;
  };
  splitButton_ = topButton(kSplitId, "stickoff");
  optionButton_ = topButton(kOptionId, "battle_option2");
  addTabButton_ = topButton(kAddTabId, "battle_option");
  deleteTabButton_ = topButton(kDeleteTabId, "wnd_mini");

  // A client without any chat layout still shows its lines: one tab takes
  // every kind.
  script::SubChatTabList& docked = services_.DockedTabs();
  if (docked.empty()) {
    std::fputs("chat window: no chat tabs were loaded; one tab shows every line\n", stderr);
    script::SUB_CHAT_TAB all;
    all.name = kLoneTabName;
    std::fill(std::begin(all.options), std::end(all.options), uint8_t(1));
    // The substitute tab goes into the shared docked list itself, so the loop below builds it like
    // a loaded tab and SaveChatWndInfo later writes it out too.
    docked[0] = all;
  }
  // One strip tab and one history box are added per record, in map order. From here on a tab's
  // strip position equals its place in boxes_, and code that adds or removes a tab has to change
  // both together with the docked list.
  for (const auto& [index, tab] : docked) {
    (void)index;
    tabs_->AddTab(tab.name, "");
    boxes_.push_back(MakeHistoryBox());
  }
  tabs_->SelectTab(0);
  RecomputeTabWidth();
  if (m) {
    // The four values are the x, y, width and height of the split-off window, in the order
    // WriteTabLayout writes them.
    for (const auto& [index, tab] : services_.SplitTabs()) {
      if (!m->MakeSubChatWnd(index, tab.values[0], tab.values[1], tab.values[2], tab.values[3]))
        SayNoSplitWindow("split-off tabs stay in their list");
    }
  }

  chatEdit_ = NewChild<UIChatEditCtrl>();
  chatEdit_->Create(460, 16);
  chatEdit_->Move(110, height - 20);
  chatEdit_->maxLength = 70;
  chatEdit_->SetBackColor(240, 240, 240);
  chatEdit_->SetId(kChatControlId);
  AddChild(chatEdit_);
  whisperEdit_ = NewChild<UIWhisperEditCtrl>();
  whisperEdit_->Create(90, 16);
  whisperEdit_->Move(6, height - 20);
  whisperEdit_->maxLength = 24;
  whisperEdit_->SetBackColor(240, 240, 240);
  AddChild(whisperEdit_);
  if (m) m->SetFocusEdit(chatEdit_);

  bottomGrip_ = NewChild<UIResizer>();
  bottomGrip_->Create(3, 3);
  SetGripArt(bottomGrip_, kChatBasicArt + "dialog_mid.bmp");
  bottomGrip_->SetDirection(0);
  bottomGrip_->Move(2, height - bottomGrip_->GetHeight());
  AddChild(bottomGrip_);

  // These buttons start at zero size without art. ApplyArtSet below gives them their bitmaps for
  // the current look.
  auto lineButton = [&](int id, int x, int y, int tip) {
    auto* button = NewChild<UIBitmapButton>();
    button->Create(0, 0);
    button->Move(x, y);
    button->SetId(id);
    button->SetToolTip(MsgText(tip));
    AddChild(button);
    return button;
  };
  recipientButton_ = lineButton(kRecipientId, 97, height - 21, 3187);
  sizeButton_ = lineButton(kSizeId, 586, height - 17, 3189);
  groupButton_ = lineButton(kGroupId, 572, height - 17, 3188);

  topGrip_ = NewChild<UIResizer>();
  topGrip_->Create(width - 26, 6);
  topGrip_->SetDirection(2);
  topGrip_->Move(3, 16);
  topGrip_->SetColors(0xFFFF00FF, 0xFFFF00FF);
  AddChild(topGrip_);

  // Has to run after the controls are made, since it passes over edits and grips that are still
  // null. It also ends with both layout passes, which put the controls in their places.
  ApplyArtSet();
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  overlay_ = {ax + 3, ay + 16, width - 6, height - kTabStripHeight - kInputHeight};

  // Without the chat mode switch the player has no icon to open the input line, so it is opened
  // here. ToggleChatInput will not close it in this state either.
  if (m && m->chatInputEnabled == 0) {
    m->chatInput = 1;
    LayoutInputLine();
    m->SetFocusEdit(chatEdit_);
  }
  ShowCurrentTab(true);
}

// Makes a box and parks it left of the window; ShowCurrentTab or SetSizeStep brings it into view.
// The box becomes a child here but is not put in boxes_: the caller must do that, at the position
// of its tab.
UIChatHisBox* UINewChatWnd::MakeHistoryBox() {
  auto* box = NewChild<UIChatHisBox>();
  box->CreateList(0, 0, width_ - 8, 70, 0);
  box->Move(-width_ - 100, -100);
  box->SetId(kChatControlId);
  AddChild(box);
  return box;
}

std::string UINewChatWnd::ArtFolder() const { return services_.RenewalLook() ? kChatRenewalArt : kChatBasicArt; }

// Swaps bitmaps, edit widths and tooltips for the current look, then lays everything out again,
// because the two looks place the controls differently. It runs at creation and again when an
// ArtChanged message arrives.
void UINewChatWnd::ApplyArtSet() {
  const bool renewal = services_.RenewalLook();
  const std::string folder = ArtFolder();
  if (chatEdit_) chatEdit_->Resize(renewal ? 445 : 460, 16);
  if (whisperEdit_) whisperEdit_->Resize(renewal ? 84 : 90, 16);
  if (bottomGrip_) SetGripArt(bottomGrip_, folder + (renewal ? "resizer.bmp" : "dialog_mid.bmp"));
  SetChatButtonLooks(recipientButton_, folder, "dialog_btn0.bmp", "dialog_btn1.bmp", "dialog_btn2.bmp");
  if (renewal) {
    SetChatButtonLooks(sizeButton_, folder, "size_btn0.bmp", "size_btn1.bmp", "size_btn2.bmp");
    SetChatButtonLooks(groupButton_, folder, "send_btn0.bmp", "send_btn1.bmp", "send_btn2.bmp");
    SetChatButtonLooks(optionButton_, folder, "option_a.bmp", "option_b.bmp", "option_b.bmp");
    SetChatButtonLooks(splitButton_, folder, "stickoff_a.bmp", "stickoff_b.bmp", "stickoff_c.bmp");
    SetChatButtonLooks(addTabButton_, folder, "add_a.bmp", "add_b.bmp", "add_b.bmp");
    SetChatButtonLooks(deleteTabButton_, folder, "del_a.bmp", "del_b.bmp", "del_c.bmp");
    if (optionButton_) optionButton_->toolTip = MsgText(3949);
    if (splitButton_) splitButton_->toolTip = MsgText(3950);
    if (addTabButton_) addTabButton_->toolTip = MsgText(3952);
  } else {
    SetChatButtonLooks(sizeButton_, folder, "sys_base_off.bmp", "sys_base_on.bmp", "sys_base_on.bmp");
    SetChatButtonLooks(groupButton_, folder, "sys_base_off.bmp", "sys_base_on.bmp", "sys_base_on.bmp");
    SetChatButtonLooks(optionButton_, folder, "battle_option2_a.bmp", "battle_option2_b.bmp", "battle_option2_b.bmp");
    SetChatButtonLooks(splitButton_, folder, "stickoff_a.bmp", "stickoff_b.bmp", "stickoff_b.bmp");
    SetChatButtonLooks(addTabButton_, folder, "battle_option_a.bmp", "battle_option_b.bmp", "battle_option_b.bmp");
    SetChatButtonLooks(deleteTabButton_, folder, "wnd_mini_a.bmp", "wnd_mini_b.bmp", "wnd_mini_b.bmp");
    // The basic look has no tooltips on the top buttons, so texts left from the other look are
    // cleared here.
    for (UIBitmapButton* b : {optionButton_, splitButton_, addTabButton_, deleteTabButton_})
      if (b) b->toolTip.clear();
  }
  LayoutTopButtons();
  LayoutInputLine();
}

// ---------------------------------------------------------------------------
// Layout

bool UINewChatWnd::ChatInputOn() const {
  // The state is kept in the window manager and not in this window. Without a manager the input
  // line counts as closed.
  const UIWindowMgr* m = Manager();
  return m && m->chatInput == 1;
}

void UINewChatWnd::SetChatInput(bool on) {
  if (UIWindowMgr* m = Manager()) m->chatInput = on ? 1 : 0;
}

// Places the four top buttons from the look, the drag lock and the size step. A collapsed window
// parks them all, and a locked one keeps just the option button, so tabs cannot be split, added or
// deleted by button while the lock is on.
void UINewChatWnd::LayoutTopButtons() {
  const int w = width_, L = lockIconX_;
  UIBitmapButton* const all[] = {optionButton_, splitButton_, addTabButton_, deleteTabButton_};
  auto park = [](UIWindow* b) {
    if (b) b->Move(kOff, kOff);
  };
  auto place = [](UIWindow* b, int x, int y) {
    if (b) b->Move(x, y);
  };
  // A lock value of 1 means the window may be moved; other values mean it is locked.
  const bool unlocked = services_.DragLock() == 1;
  Invalidate();
  if (services_.RenewalLook()) {
    for (UIWindow* b : all) park(b);
    if (sizeStep_ == 0) return;
    if (unlocked) {
      place(optionButton_, w - 83, 0);
      place(splitButton_, w - 67, 0);
      place(addTabButton_, w - 51, 0);
      place(deleteTabButton_, w - 35, 0);
    } else {
      place(optionButton_, w - 38, 0);
    }
    return;
  }
  if (!unlocked && sizeStep_ != 0) {
    park(deleteTabButton_), park(addTabButton_), park(splitButton_);
    if (optionButton_) optionButton_->Move(L - optionButton_->GetWidth() - 2, 4);
    return;
  }
  if (sizeStep_ == 0) {
    for (UIWindow* b : all) park(b);
    return;
  }
  // The basic look fills the row from right to left, using the real button widths with a gap of 2.
  // With the lock icon at 580 and buttons 12 wide, delete lands at 566, add at 552, split at 538
  // and option at 524.
  int right = L - 2;
  for (UIWindow* b : {deleteTabButton_, addTabButton_, splitButton_, optionButton_}) {
    if (!b) continue;
    right -= b->GetWidth();
    b->Move(right, 4);
    right -= 2;
  }
}

// Positions are counted up from the bottom edge, so this has to run again after each change of
// height. A closed input line parks its controls instead of hiding them.
void UINewChatWnd::LayoutInputLine() {
  const int h = height_, w = width_;
  UIWindow* const controls[] = {bottomGrip_, whisperEdit_, chatEdit_, recipientButton_, sizeButton_, groupButton_};
  if (!ChatInputOn()) {
    for (UIWindow* c : controls)
      if (c) c->Move(kOff, kOff);
    Invalidate();
    return;
  }
  const bool renewal = services_.RenewalLook();
  auto place = [](UIWindow* c, int x, int y) {
    if (c) c->Move(x, y);
  };
  place(bottomGrip_, 3, h - (bottomGrip_ ? bottomGrip_->GetHeight() : 0));
  place(whisperEdit_, renewal ? 27 : 6, h - 20);
  place(chatEdit_, renewal ? 129 : 110, h - 20);
  place(recipientButton_, renewal ? 112 : 97, h - 21);
  if (renewal) {
    place(sizeButton_, w - 21, h - 21);
    place(groupButton_, 4, h - 21);
  } else {
    place(sizeButton_, 586, h - 17);
    place(groupButton_, 572, h - 17);
  }
  Invalidate();
}

// Brings the current tab's box into the window and parks the others to the left. With the window
// collapsed, or with show false, the boxes stay where they are, but an open filter window is still
// told which tab is current and the strip is repainted.
void UINewChatWnd::ShowCurrentTab(bool show) {
  if (show && sizeStep_ != 0) {
    for (size_t i = 0; i < boxes_.size(); ++i) {
      if (int(i) == currentTab_) {
        boxes_[i]->Move(5, kTabStripHeight + 2);
        boxes_[i]->Invalidate();
      } else {
        boxes_[i]->Move(-width_ - 100, -100);
      }
    }
  }
  if (UIWindowMgr* m = Manager())
    if (UIWindow* filter = m->GetWindow(WindowId::BattleMsgOption))
      filter->SendMsg(this, WindowMsg::Command, kOptionId, currentTab_, 1, 2);
  if (tabs_) tabs_->Invalidate();
  Invalidate();
}

// Sets the window height from a step of 0 to 15 while the bottom edge stays put, so the window
// grows upwards. Step 0 leaves just the input line, without tabs, top grip or history.
void UINewChatWnd::SetSizeStep(int step) {
  UIWindowMgr* m = Manager();
  // An open list goes first, even while the window is being dragged.
  if (m && m->GetWindow(WindowId::ComboBox)) m->DeleteWindow(WindowId::ComboBox);
  // While this window holds the mouse capture its height is left alone, and the requested step is
  // dropped without being stored.
  if (m && m->GetCapture() == this) return;
  // Steps wrap at both ends: -1 becomes 15, and 16 becomes 0, which collapses the window.
  if (step < 0) step = 15;
  if (step > 15) step = 0;
  sizeStep_ = step;
  // An open window adds the tab strip and (step + 3) rows of 14 pixels to the input line. Step 1
  // gives 56 pixels of rows and step 15 gives 252.
  const int h = step == 0 ? kInputHeight : kInputHeight + kTabStripHeight + (step + 3) * 14;
  // Taken before Resize changes height_, because the new top is worked out from the old bottom
  // edge.
  const int bottom = y_ + height_;
  Resize(width_, h);
  Move(x_, bottom - h);
  if (step > 0) {
    for (size_t i = 0; i < boxes_.size(); ++i) {
      boxes_[i]->ResizeBox(width_ - 8, h - kTabStripHeight - kInputHeight - 4, true);
      if (int(i) == currentTab_)
        boxes_[i]->Move(5, kTabStripHeight + 2);
      else
        boxes_[i]->Move(-width_ - 100, -100);
      boxes_[i]->Invalidate();
    }
    if (tabs_) tabs_->Move(3, 0);
    if (topGrip_) topGrip_->Move(3, kTabStripHeight);
  } else {
    for (UIChatHisBox* box : boxes_) box->Move(-width_ - 100, -100);
    if (tabs_) tabs_->Move(kOff, kOff);
    if (topGrip_) topGrip_->Move(kOff, kOff);
  }
  Invalidate();
  // Both layouts read the new size and step, so they come last.
  LayoutTopButtons();
  LayoutInputLine();
}

// Switches the tabs and history on or off as a whole. Switching on goes back to the first tab and
// the height kept from before; switching off remembers the height and collapses the window.
void UINewChatWnd::SetTabFrame(bool on) {
  tabFrame_ = on;
  if (UIWindowMgr* m = Manager()) m->SetLayoutValue("CHATWNDSTICKON", on ? 1 : 0);
  if (on) {
    currentTab_ = 0;
    if (tabs_) tabs_->SelectTab(0);
    // The kept step is 0 if the frame was switched off while already collapsed. It is raised to 1
    // so that switching on shows something.
    if (savedStep_ < 1) savedStep_ = 1;
    SetSizeStep(savedStep_);
    ShowCurrentTab(true);
  } else {
    // Must be read before the next call sets the step to 0.
    savedStep_ = sizeStep_;
    SetSizeStep(0);
  }
}

// Derives one average width per tab, which placing, drawing and the room checks use. A strip of
// 250 pixels with 3 tabs gives 83. It counts boxes_ and measures tabs_, so call it only after both
// have changed; with no boxes the result is 0 and nothing is divided.
void UINewChatWnd::RecomputeTabWidth() {
  const int count = int(boxes_.size());
  tabWidth_ = tabs_ && count > 0 ? tabs_->GetWidth() / count : 0;
}

void UINewChatWnd::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  // The right and bottom fields hold a width and a height here, not edge positions; DrawOverlay
  // passes them on that way.
  overlay_.right = width - 6;
  overlay_.bottom = height - kTabStripHeight;
}

void UINewChatWnd::Move(int x, int y) {
  UIFrameWnd::Move(x, y);
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // The overlay is drawn in screen coordinates, so its corner must follow each move. The small
  // companion window, if open, is then told where this window's lower right corner is.
  overlay_.left = ax + 3;
  overlay_.top = ay + kTabStripHeight;
  if (UIWindowMgr* m = Manager())
    if (UIWindow* mini = m->GetWindow(WindowId::SubChatMini))
      mini->SendMsg(this, WindowMsg::Command, 192, x + width_, y + height_);
}

// Keeps the position, height and size step with the manager. The Layout message reads the position
// and step back from there.
void UINewChatWnd::StoreLayout() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  m->chatX = x_;
  m->chatY = y_;
  m->chatHeight = height_;
  m->SetLayoutValue("M_CHATWNDSTATUS", sizeStep_);
}

void UINewChatWnd::SetShow(bool show) {
  UIWindow::SetShow(show);
  UIWindowMgr* m = Manager();
  if (show) {
    Invalidate();
    // Snap information is registered only while the window is shown, and it is removed on hiding.
    if (m) m->GetWindowSnapInfo(this);
  } else if (m) {
    m->RemoveWindowSnapInfo(this);
  }
  // The history boxes and the split-off windows follow the main window's visibility.
  for (UIChatHisBox* box : boxes_) box->SetShow(show);
  if (m)
    for (const auto& [index, window] : m->ChatSubWindows()) {
      (void)index;
      if (window) window->SetShow(show);
    }
}

// ---------------------------------------------------------------------------
// Drawing

void UINewChatWnd::OnDraw() {
  const int w = width_, h = height_;
  ClearDC(ui_art::kKeyColour);
  FillRect(4, h - kInputHeight, w - 8, 1, kGrey);
  const UIWindowMgr* m = Manager();
  // The frame is also drawn when there is no manager to ask.
  const bool tabFrame = !m || m->GetLayoutValue("CHATWNDSTICKON") != 0;
  if (tabFrame && h > 40) {
    // The width covered by the tabs. The white top line starts after them: with 3 tabs of 83
    // pixels it begins at x 252, so the tabs look joined to the history area.
    const int t = int(boxes_.size()) * tabWidth_;
    FillRect(3, kTabStripHeight, 1, h - kTabStripHeight, kWhite);
    FillRect(t + 3, kTabStripHeight, std::max(0, w - t - 10), 1, kWhite);
    FillRect(w - 6, kTabStripHeight, 1, 1, kGrey);
    FillRect(w - 5, kTabStripHeight + 1, 1, 1, kGrey);
    FillRect(w - 4, kTabStripHeight + 2, 1, h - kTabStripHeight - 2, kGrey);
  }
  const bool renewal = services_.RenewalLook();
  if (ChatInputOn()) {
    const std::string name = renewal ? kChatRenewalArt + "chat_editbox_bg.bmp" : kChatBasicArt + "dialog_bg.bmp";
    if (const CBitmapRes* bg = ui_art::Bitmap(*this, name)) DrawBitmap(0, h - bg->GetHeight(), bg, true);
  }
  if (sizeStep_ < 1) return;
  if (renewal && !ChatInputOn()) DrawText(8, h - 18, MsgText(3954), 0, 0, 12, kWhite, false, false);
  const int iconY = renewal ? 0 : 4;
  const std::string folder = ArtFolder();
  if (m && m->chatInputEnabled) {
    const CBitmapRes* icon = ui_art::Bitmap(*this, folder + (ChatInputOn() ? "chatmode_on.bmp" : "chatmode_off.bmp"));
    const int iconWidth = icon ? icon->GetWidth() : 0;
    // The icon sits just left of the option button. Its position is stored while drawing, and the
    // click and hover tests use the stored value, so they match what was last drawn.
    chatModeIconX_ = (optionButton_ ? optionButton_->GetX() : lockIconX_) - iconWidth - 1;
    if (icon) DrawBitmap(chatModeIconX_, iconY, icon, true);
  }
  const bool unlocked = services_.DragLock() == 1;
  if (const CBitmapRes* lock = ui_art::Bitmap(*this, folder + (unlocked ? "unlock_dragwnd.bmp" : "lock_dragwnd.bmp")))
    DrawBitmap(lockIconX_, iconY, lock, true);
}

bool UINewChatWnd::GetOverlayRect(WindowRect* out) {
  if (out) *out = overlay_;
  return true;
}

void UINewChatWnd::DrawOverlay() {
  // Drawn straight to the screen in absolute coordinates. Tabs other than the current one start
  // one pixel lower and use a different shade. With a tab width of 83, the second tab's rectangle
  // starts at x_ + 87 and is 82 wide.
  const ui::WindowContext* context = Context();
  if (!context || sizeStep_ == 0) return;
  ui::ScreenRenderer& screen = context->screen;
  for (int i = 0; i < int(boxes_.size()); ++i) {
    const bool current = i == currentTab_;
    const int u = current ? 0 : 1;
    screen.DrawSolidRect(x_ + 3 + i * tabWidth_ + 1, y_ + 1 + u, tabWidth_ - 1, kTabStripHeight - u,
                         current ? 0x66000000 : 0x99000000);
  }
  screen.DrawSolidRect(overlay_.left + 1, overlay_.top + 1, overlay_.right - 2, overlay_.bottom - 1, overlayColour_);
}

// ---------------------------------------------------------------------------
// Mouse

void UINewChatWnd::OnLBtnDown(int x, int y) {
  UIWindowMgr* m = Manager();
  // Presses outside rows 1 to 20 get the normal frame handling, after the focus goes to the chat
  // edit. Presses inside that band are used only for the icons below, so they do not reach the
  // base class.
  if (y < 1 || y > 20) {
    if (m && chatEdit_) m->SetFocusEdit(chatEdit_);
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (sizeStep_ == 0 || y >= 14) return;
  const int L = lockIconX_;
  // Both bounds are exclusive: with the icon at 580, x from 581 to 588 hits it.
  if (L < x && x < L + 9) {
    // This is a reference into the services, so the new lock state also holds for the split-off
    // windows, which are laid out again below. A value other than 1 turns into 1.
    int32_t& lock = services_.DragLock();
    lock = lock == 1 ? 0 : 1;
    LayoutTopButtons();
    if (m)
      for (const auto& [index, window] : m->ChatSubWindows()) {
        (void)index;
        if (auto* sub = dynamic_cast<UISubChatHisWnd*>(window)) sub->LayoutTopButtons();
        if (window) window->Invalidate();
      }
    FillRect(L, 4, 16, 10, ui_art::kKeyColour);
    Invalidate();
    return;
  }
  // The icon only reacts while the manager allows switching the chat mode, the same condition
  // under which OnDraw draws it.
  if (m && m->chatInputEnabled && chatModeIconX_ < x && x < chatModeIconX_ + 14) {
    SetChatInput(!ChatInputOn());
    LayoutInputLine();
    Invalidate();
  }
}

// Mouse moves reach the frame code only while the lock is open, which keeps a locked window in
// place.
void UINewChatWnd::OnMouseMove(int x, int y) {
  if (services_.DragLock() == 1) UIFrameWnd::OnMouseMove(x, y);
}

void UINewChatWnd::OnMouseHover(int x, int y) {
  // The balloon hints belong to the renewal look and need an open window, since a collapsed one
  // draws no icons.
  if (!services_.RenewalLook() || sizeStep_ <= 0 || y < 1 || y > 15) return;
  const ui::WindowContext* context = Context();
  if (!context) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  if (x > lockIconX_) {
    const int text = services_.DragLock() == 1 ? 3944 : 3943;
    context->mode.ShowBalloonText(MsgText(text), ax + lockIconX_, ay - 20, int32_t(kWhite), false, 0);
    return;
  }
  const int optionX = optionButton_ ? optionButton_->GetX() : lockIconX_;
  if (chatModeIconX_ < x && x < optionX) {
    const int text = ChatInputOn() ? 3945 : 3946;
    context->mode.ShowBalloonText(MsgText(text), ax + chatModeIconX_, ay - 20, int32_t(kWhite), false, 0);
  }
}

// ---------------------------------------------------------------------------
// The input line

bool UINewChatWnd::IsInputLine(const UIWindow* window) const {
  return window && (window == chatEdit_ || window == whisperEdit_);
}

UIWindow* UINewChatWnd::TabControl() { return tabs_; }
// Without a recipient edit this and the next method return fallback members, so callers can hold a
// reference without checking first.
std::vector<std::string>& UINewChatWnd::WhisperNames() { return whisperEdit_ ? whisperEdit_->NameList() : noNames_; }
int32_t& UINewChatWnd::WhisperNamePos() { return whisperEdit_ ? whisperEdit_->NamePosition() : noPosition_; }
UIWindow* UINewChatWnd::WhisperNameList() { return whisperEdit_; }
UIWindow* UINewChatWnd::InputEdit() { return chatEdit_; }

// Opens the input line, or closes it if it is open, empty and the chat mode may be switched. A
// line that still holds text stays open, so a half-typed message is not lost.
void UINewChatWnd::ToggleChatInput() {
  UIWindowMgr* m = Manager();
  if (!m || !chatEdit_) return;
  if (ChatInputOn() && m->chatInputEnabled) {
    const char* text = chatEdit_->GetText();
    if (!text || !*text) {
      SetChatInput(false);
      LayoutInputLine();
      m->SetActiveRoot(nullptr);
    }
  } else {
    SetChatInput(true);
    LayoutInputLine();
    m->SetFocusEdit(chatEdit_);
    chatEdit_->SetText("");
    if (!m->chatInputEnabled) SetSizeStep(sizeStep_);
    m->SetActiveRoot(this);
  }
  if (UIItemTagOnChat* tags = chatEdit_->ItemTags()) tags->ClearItemTags();
}

// Asks the manager to raise the chat before the line is added. SendTypedLine reports its refusals
// without that request.
void UINewChatWnd::PrintLine(const std::string& text, uint32_t colour) {
  if (UIWindowMgr* m = Manager()) {
    m->SendMsg(WindowMgrMsg::RaiseChat);
    m->ChatLine(text.c_str(), colour);
  }
}

// Sends what the player typed. The text is first checked for links and cut to length, then the
// edit is emptied, and the line goes out as a whisper, an emotion or a parsed chat command. A line
// refused at any later point has therefore already left the edit.
void UINewChatWnd::SendTypedLine() {
  UIWindowMgr* m = Manager();
  if (!m || !chatEdit_) return;
  if (m->chatInputEnabled && !ChatInputOn()) return;
  const char* raw = chatEdit_->GetText();
  std::string typed = raw ? raw : "";
  // Only the text before the first line feed counts.
  if (const size_t lf = typed.find('\n'); lf != std::string::npos) typed.resize(lf);
  // A refused line is only said in the history: the window stays as it is
  // (a collapsed history does not open for it).
  const auto say = [m](const char* text, uint32_t colour) { m->ChatLine(text, colour); };
  auto refuse = [&] {
    chatEdit_->SetText("");
    say(MsgText(3042), kRed);
  };
  // Link markup that was typed by hand is refused. Item links are taken from the edit's own tags
  // just below instead.
  if (UIEditCtrl::TextHasItemLink(typed)) return refuse();
  std::string line = typed;
  // The item link text replaces the typed line, and prepared send text does so only when there are
  // no item links. Having both at once is refused.
  const std::string itemLinks = chatEdit_->ItemLinkSendText();
  if (!itemLinks.empty()) {
    line = itemLinks;
    if (UIItemTagOnChat* tags = chatEdit_->ItemTags()) tags->ClearItemTags();
    if (!chatEdit_->GetSendText().empty()) return refuse();
  } else if (!chatEdit_->GetSendText().empty()) {
    line = chatEdit_->GetSendText();
  }
  if (UIEditCtrl::TextHasNaviLink(typed)) return refuse();
  // Cut after the line's source is settled, so the limit holds for link and send text as well, and
  // no multi-byte character is split.
  line = CutAtCharBoundary(line, kLineLimit, TextCodePage());
  // PushHistory is given no text and must run before the edit is emptied below.
  chatEdit_->PushHistory();
  m->SetFocusEdit(chatEdit_);
  chatEdit_->SetText("");
  chatEdit_->ClearSendText();
  if (line.empty()) return;
  // Service type 1 accepts plain ASCII lines only; other lines are answered with a message and not
  // sent.
  if (services_.ServiceType() == 1 && !IsAsciiText(line)) {
    say(MsgText(190), kRed);
    return;
  }
  const char* whisperName = whisperEdit_ ? whisperEdit_->GetText() : nullptr;
  // A filled recipient field turns the line into a whisper, except when it begins with a slash, so
  // commands still work. Reading the first character is fine because empty lines have already
  // returned.
  if (whisperName && *whisperName && line[0] != '/') {
    const std::string name = whisperName;
    // The whisper travels in two parts: the text is left with the manager and only the name goes
    // with the message, so the text must be set first.
    m->SetLastChatText(line);
    Context()->mode.SendModeMsg(GameModeMsg::Whisper, reinterpret_cast<intptr_t>(name.c_str()));
    return;
  }
  if (services_.IsEmotionCommand(line)) return;
  int32_t code = 0;
  std::string words[3];
  const int offset = services_.ParseChatCommand(line, &code, words);
  // Commands 18, 26 and 55 do not take item links.
  if ((code == 18 || code == 26 || code == 55) && UIEditCtrl::TextHasItemLink(line)) {
    say(MsgText(2812), 0x0064FFFF);
    return;
  }
  // The offset marks where the text to keep begins within the line. If it is negative or past the
  // end, the previous last chat text stays.
  if (offset >= 0 && size_t(offset) <= line.size()) m->SetLastChatText(line.substr(size_t(offset)));
  // The receiver gets a pointer to the three local strings, which are valid only during this call.
  Context()->mode.SendModeMsg(GameModeMsg::SlashCommand, code, reinterpret_cast<intptr_t>(words));
}

// ---------------------------------------------------------------------------
// Chat lines

void UINewChatWnd::AddChatLine(const char* text, uint32_t colour, int kind, const char* speaker) {
  // Works out the speaker, cuts the line into pieces and hands them to the docked tabs whose
  // options admit this kind. Split-off windows get the original text and do their own cutting. A
  // null text is ignored.
  if (!text) return;
  const std::string line = text;
  const std::string given = speaker ? speaker : "";
  // One edition drops the line of a speaker name too long for its field;
  // the others cut the name at a whole character.
  if (given.size() > kSpeakerMax && services_.ServiceType() == 10) return;
  std::string name = CutAtCharBoundary(given, kSpeakerMax, TextCodePage());
  // For these kinds the name is read from the line itself: "Bob : hi" has " :" at position 3, so
  // the speaker is "Bob". The last byte is left out of the search, so "Bob :" with nothing after
  // it names nobody. A separator at position 0, or at 24 and beyond, keeps the name that was
  // passed in.
  if (kind == 1 || kind == 3 || kind == 4 || kind == 20) {
    const size_t colon = line.size() > 1 ? line.substr(0, line.size() - 1).find(" :") : std::string::npos;
    if (colon != std::string::npos && colon >= 1 && colon < kSpeakerMax) name = line.substr(0, colon);
  }
  // The player's own lines are stored without a speaker name.
  if (!name.empty() && name == services_.CharName()) name.clear();
  const std::string plain = RemoveColorCodes(line);
  std::vector<std::string> pieces;
  // A line with a link tag stays in one piece, because a cut could fall inside the tag.
  if (CTagMgr::HasLinkTag(plain))
    pieces.push_back(plain);
  else
    SplitTextIntoLines(plain, pieces, kPieceBytes, TextCodePage(), SIZE_MAX, TextCharsetMarks());
  // Red lines of kind 0 are shown in every tab too, just like announcements.
  const bool everyTab = kind == kKindAll || (kind == 0 && colour == kRed);
  auto shows = [&](const script::SUB_CHAT_TAB& tab) {
    // The range test also protects the array, since kinds index the 22 option flags from 0 to 21.
    return everyTab || (kind >= 0 && kind < 22 && tab.options[kind] != 0);
  };
  const script::SubChatTabList& docked = services_.DockedTabs();
  size_t position = 0;
  for (const auto& [index, tab] : docked) {
    (void)index;
    // The position is counted before a tab can be skipped, so the next tab still meets its own
    // box.
    const size_t i = position++;
    if (i >= boxes_.size() || !shows(tab)) continue;
    UIChatHisBox* box = boxes_[i];
    // The box keeps the original line with its colour codes once, besides the cleaned pieces added
    // below.
    box->StoreLine(line, colour, name);
    for (const std::string& piece : pieces) {
      const bool links = CTagMgr::HasLinkTag(piece);
      // A piece wider than the box less 20 pixels goes to AddText, the others to AddLine. Pieces
      // with links go to AddLine whatever their width.
      if (!links && GetTextWidth(piece, 0, 0, 12, false, false) > box->GetWidth() - 20)
        box->AddText(piece, colour, name.c_str());
      else
        box->AddLine(piece, colour, name.c_str());
    }
  }
  if (UIWindowMgr* m = Manager())
    for (const auto& [index, tab] : services_.SplitTabs()) {
      if (!shows(tab)) continue;
      auto it = m->ChatSubWindows().find(index);
      if (it != m->ChatSubWindows().end() && it->second)
        it->second->SendMsg(this, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(text), colour,
                            reinterpret_cast<intptr_t>(name.c_str()), 0);
    }
}

std::string UINewChatWnd::DecodeLinkText(const std::string& text) {
  // The text passes through the boxes in turn, each working on the previous one's result, so links
  // known to different tabs can all be turned into shown text.
  std::string shown = CTagMgr::ShowNaviLink(text);
  for (UIChatHisBox* box : boxes_) shown = box->ShowItemLinks(shown);
  return shown;
}

// ---------------------------------------------------------------------------
// Tabs

void UINewChatWnd::RenumberDocked() { RenumberChatTabs(services_.DockedTabs()); }

// Adds a tab to the strip, or makes it a split-off window when the strip has no room. The tab
// limit counts docked and split-off tabs together.
void UINewChatWnd::AddTab() {
  UIWindowMgr* m = Manager();
  script::SubChatTabList& docked = services_.DockedTabs();
  script::SubChatTabList& split = services_.SplitTabs();
  const int total = int(docked.size() + split.size());
  if (total >= kMaxTabs) {
    if (m) m->ShowMessageBox(MsgText(1578), 0, true, false, 0, "메시지", 280, 120, 0);
    return;
  }
  script::SUB_CHAT_TAB tab;
  tab.name = "NewTab_" + std::to_string(total + 1);
  // The last 90 pixels are kept free for the top buttons. With a width of 600 and tabs of 83, a
  // sixth tab needs 498 of the 510 pixels and fits, while a seventh would need 581 and is split
  // off.
  if ((int(docked.size()) + 1) * tabWidth_ > width_ - 90) {
    const int index = int(split.size());
    split[index] = tab;
    if (m && !m->MakeSubChatWnd(index, -1, -1, 0, 0)) SayNoSplitWindow("split-off tabs stay in their list");
    return;
  }
  const int n = int(docked.size());
  docked[n] = tab;
  if (tabs_) tabs_->AddTab(tab.name, "");
  UIChatHisBox* box = MakeHistoryBox();
  // The height is held at 24 or more, because the window may be collapsed when the tab is added.
  box->ResizeBox(width_ - 8, std::max(24, height_ - kInputHeight - kTabStripHeight - 4), false);
  boxes_.push_back(box);
  RecomputeTabWidth();
  currentTab_ = n;
  if (tabs_) tabs_->SelectTab(n);
  ShowCurrentTab(true);
  LayoutTopButtons();
}

void UINewChatWnd::SayNoSplitWindow(const char* outcome) {
  // The message is written once per chat window, however many split-off windows fail.
  if (splitSaid_) return;
  std::fprintf(stderr, "chat window: a split-off chat window could not be made; %s\n", outcome);
  splitSaid_ = true;
}

// Removes the current tab from the list, the boxes and the strip together. The last docked tab
// cannot be deleted, so there is still a place for lines to show.
void UINewChatWnd::DeleteTab() {
  script::SubChatTabList& docked = services_.DockedTabs();
  if (docked.size() <= 1 || currentTab_ < 0 || currentTab_ >= int(boxes_.size())) return;
  docked.erase(currentTab_);
  RenumberDocked();
  // The pointer is taken before the vector entry goes, as RemoveChild still needs it.
  UIChatHisBox* box = boxes_[size_t(currentTab_)];
  boxes_.erase(boxes_.begin() + currentTab_);
  RemoveChild(box, true);
  if (tabs_) tabs_->RemoveTab(currentTab_);
  RecomputeTabWidth();
  // Selection moves to the left neighbour: deleting tab 2 selects tab 1. Deleting tab 0 leaves the
  // index at 0, which is now the tab that followed it.
  if (currentTab_ > 0) --currentTab_;
  if (tabs_) tabs_->SelectTab(currentTab_);
  ShowCurrentTab(true);
  LayoutTopButtons();
  if (UIWindowMgr* m = Manager())
    if (UIWindow* filter = m->GetWindow(WindowId::BattleMsgOption))
      filter->SendMsg(this, WindowMsg::Command, kOptionId, currentTab_, 1, 1);
}

// Turns the current tab into a window of its own, keeping its options and lines. It needs an open
// drag lock and at least two docked tabs. The tab position is used only to line up a running drag;
// the tab that moves is the current one.
void UINewChatWnd::SplitOffTab(UIWindow* sender, int tabPosition) {
  UIWindowMgr* m = Manager();
  script::SubChatTabList& docked = services_.DockedTabs();
  script::SubChatTabList& split = services_.SplitTabs();
  if (!m || services_.DragLock() != 1 || docked.size() <= 1) return;
  auto it = docked.find(currentTab_);
  if (it == docked.end()) return;
  // The split-off window must exist before the tab leaves the strip, or the
  // tab and its lines would be lost.
  const int index = int(split.size());
  // The record is stored first because the window is made with only its index into this list. If
  // no window results, the record is taken out again.
  split[index] = it->second;
  UIWindow* window = m->MakeSubChatWnd(index, -1, -1, 0, 0);
  if (!window) {
    split.erase(index);
    SayNoSplitWindow("the tab stays docked");
    return;
  }
  docked.erase(it);
  RenumberDocked();
  if (tabs_) tabs_->RemoveTab(currentTab_);
  if (currentTab_ < int(boxes_.size())) {
    UIChatHisBox* box = boxes_[size_t(currentTab_)];
    // The lines are copied before the old box is removed, since they are read from it.
    if (auto* sub = dynamic_cast<UISubChatHisWnd*>(window); sub && sub->History()) sub->History()->CopyLinesFrom(*box);
    boxes_.erase(boxes_.begin() + currentTab_);
    RemoveChild(box, true);
  }
  RecomputeTabWidth();
  if (currentTab_ > 0) --currentTab_;
  if (tabs_) tabs_->SelectTab(currentTab_);
  ShowCurrentTab(true);
  // The split button passes this window as the sender, so it skips the drag handover.
  if (sender != this) {
    // A tab dragged out of the strip: the new window goes on with the drag.
    int px = 0, py = 0;
    GetAbsolutePos(&px, &py);
    m->ReleaseCapture();
    window->Move(px, py);
    // The press is given relative to the new window, less the tabs to the left of the dragged one.
    // With the mouse at 300, the window at 100 and tab position 2 of width 83, x becomes 300 - 166
    // - 100 = 34, so the pointer holds the new window where it held the tab.
    window->OnLBtnDown(m->LastMouseX() - tabWidth_ * tabPosition - px, m->LastMouseY() - py);
  }
  LayoutTopButtons();
}

// The reverse of SplitOffTab: the sending window's tab goes to the end of the strip with its
// lines, and the window is deleted. It too requires an open drag lock.
void UINewChatWnd::DockTab(UIWindow* sender) {
  UIWindowMgr* m = Manager();
  auto* sub = dynamic_cast<UISubChatHisWnd*>(sender);
  if (!m || !sub || services_.DragLock() != 1) return;
  // The strip must have room for one more tab of average width, with 90 pixels left for the
  // buttons. The check below repeats this with the width of the tab's own name: 60 pixels with 4
  // tabs docked needs 300.
  if (tabWidth_ + (tabs_ ? tabs_->GetWidth() : 0) > width_ - 90) return;
  const int index = sub->Index();
  script::SubChatTabList& split = services_.SplitTabs();
  auto it = split.find(index);
  if (it == split.end()) return;
  script::SubChatTabList& docked = services_.DockedTabs();
  if (GetTextWidth(it->second.name, 0, 0, 12, false, false) * (int(docked.size()) + 1) > width_ - 90) {
    PrintLine(MsgText(1776), kRed);
    m->BringToTop(sender);
    return;
  }
  const int n = int(docked.size());
  docked[n] = it->second;
  split.erase(it);
  // The remaining split-off records close the gap, and RenumberAll further down brings the
  // windows' own indices back in line with them.
  RenumberChatTabs(split);
  if (tabs_) tabs_->AddTab(docked[n].name, "");
  UIChatHisBox* box = MakeHistoryBox();
  box->ResizeBox(width_ - 8, std::max(24, height_ - kTabStripHeight - kInputHeight - 4), false);
  // Must come before DeleteChatSubWnd, because the sending window still holds the lines. After
  // that call neither the window nor its history may be used.
  if (sub->History()) box->CopyLinesFrom(*sub->History());
  boxes_.push_back(box);
  RecomputeTabWidth();
  m->DeleteChatSubWnd(index);
  UISubChatHisWnd::RenumberAll(*m);
  currentTab_ = n;
  if (tabs_) tabs_->SelectTab(n);
  ShowCurrentTab(true);
  LayoutTopButtons();
}

// ---------------------------------------------------------------------------
// Drop-down lists

void UINewChatWnd::OpenWhisperList() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  // Remembers which list is open, because ChooseListRow receives only a row number.
  dropDownKind_ = 0;
  if (m->GetWindow(WindowId::ComboBox)) m->DeleteWindow(WindowId::ComboBox);
  const std::vector<std::string>& names = WhisperNames();
  if (names.empty()) {
    PrintLine(MsgText(192), kRed);
    return;
  }
  UIWindow* list = m->MakeWindow(WindowId::ComboBox);
  if (!list) return;
  for (const std::string& name : names)
    list->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(name.c_str()));
  // One empty row follows the names; choosing it clears the recipient.
  list->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(""));
  list->SendMsg(this, WindowMsg::SelectRow, WhisperNamePos());
  // Rows are 16 pixels high, counting the empty one, up to 80 in total. Two names give 48, and
  // from four names on the list stays at 80.
  const int height = std::min(int(names.size() + 1) * 16, 80);
  list->Resize(112, height);
  list->SendMsg(this, WindowMsg::SetTarget, 1);
  // The renewal look puts the recipient button further right.
  const bool renewal = services_.RenewalLook();
  list->SendMsg(this, WindowMsg::ComboStyle, renewal ? 1 : 0);
  const int x = renewal ? 11 : 0;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  list->Move(ax + x + 1, ay + height_ - kInputHeight - height + 1);
}

void UINewChatWnd::OpenGroupList() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  dropDownKind_ = 1;
  if (m->GetWindow(WindowId::ComboBox)) m->DeleteWindow(WindowId::ComboBox);
  UIWindow* list = m->MakeWindow(WindowId::ComboBox);
  if (!list) return;
  // The row order is fixed: the row number is stored as sendGroup_ and also picks the text colour
  // in ChooseListRow.
  for (int text : {85, 86, 437, 2361})
    list->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(MsgText(text)));
  list->SendMsg(this, WindowMsg::SelectRow, sendGroup_);
  list->Resize(112, 48);
  list->SendMsg(this, WindowMsg::SetTarget, 1);
  // The renewal look puts the send-mode button at the line's left end.
  int x = width_ - 115;
  if (services_.RenewalLook()) {
    x = 4;
    list->SendMsg(this, WindowMsg::ComboStyle, 1);
  }
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  list->Move(ax + x + 1, ay + height_ - kInputHeight - 47);
}

// The first remembered name equal to `name` goes; the chosen row follows its
// name, and a chosen row of the forgotten name becomes the empty row.
void UINewChatWnd::ForgetWhisperName(const std::string& name) {
  std::vector<std::string>& names = WhisperNames();
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return;
  const int32_t removed = int32_t(it - names.begin());
  names.erase(it);
  int32_t& position = WhisperNamePos();
  // The size is read after the erase, so it is the row of the empty entry. With names A, B, C and
  // C chosen at 2, forgetting B moves the position to 1, which is still C.
  if (position == removed)
    position = int32_t(names.size());
  else if (position > removed)
    --position;
}

// Applies a row from whichever list was opened last. A group row sets the send group and text
// colour. A name row fills the recipient field, and the row just past the last name empties it.
void UINewChatWnd::ChooseListRow(int row) {
  if (dropDownKind_ == 1) {
    if (row < 0 || row > 3) return;
    sendGroup_ = row;
    if (chatEdit_) {
      static constexpr int kColours[4][3] = {{0, 0, 0}, {128, 0, 128}, {0, 128, 128}, {0, 0, 0}};
      chatEdit_->SetTextColor(kColours[row][0], kColours[row][1], kColours[row][2], -1);
    }
    Invalidate();
    return;
  }
  UIWindowMgr* m = Manager();
  std::vector<std::string>& names = WhisperNames();
  if (whisperEdit_ && row >= 0 && row <= int(names.size())) {
    whisperEdit_->SetText(row < int(names.size()) ? names[size_t(row)] : std::string());
    WhisperNamePos() = row;
  }
  if (m && whisperEdit_) m->SetFocusEdit(whisperEdit_);
  // The focus ends in the chat edit, so the player can go on typing the message.
  if (m && chatEdit_) m->SetFocusEdit(chatEdit_);
}

// ---------------------------------------------------------------------------
// Messages

intptr_t UINewChatWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  UIWindowMgr* m = Manager();
  // A replay played back without its chat option leaves the window alone.
  if (const ui::WindowContext* c = Context(); c && c->replay.IsPlayingBack() && c->replay.Option(6) == 0) return 1;
  if (message == kForgetWhisperName) {
    if (a1) ForgetWhisperName(reinterpret_cast<const char*>(a1));
    return 0;
  }
  switch (message) {
    case WindowMsg::ChatStep: {
      // With the tab frame off the window stays collapsed, and height steps are ignored.
      if (!tabFrame_) return 0;
      const int d = a1 == 0 ? 1 : -1;
      int next = 0;
      if (sizeStep_ == 0) {
        next = d > 0 ? 1 : 15;
      } else {
        // Moves about three steps and lands on 1, 4, 7, 10 or 13. Upwards from 4, 7 / 3 * 3 + 1
        // gives 7; from 13 the result is 16, which SetSizeStep wraps to 0. Downwards 15 goes to
        // 13, and 1 goes to 0.
        const int t = sizeStep_ + 3 * d;
        next = t > 0 ? t / 3 * 3 + 1 : 0;
      }
      SetSizeStep(next);
      return 0;
    }
    case WindowMsg::PageUp:
    case WindowMsg::PageDown:
      if (currentTab_ >= 0 && currentTab_ < int(boxes_.size()) && boxes_[size_t(currentTab_)]->vScroll)
        boxes_[size_t(currentTab_)]->SendMsg(
            nullptr, message == WindowMsg::PageUp ? WindowMsg::ScrollUp : WindowMsg::ScrollDown);
      return 0;
    case WindowMsg::Command:
      switch (int(a1)) {
        case kSendId: SendTypedLine(); return 0;
        case kOptionId:
          if (m)
            if (UIWindow* filter = m->MakeWindow(WindowId::BattleMsgOption))
              filter->SendMsg(this, WindowMsg::Command, kOptionId, currentTab_, 1, 0);
          return 0;
        case kDeleteTabId: DeleteTab(); return 0;
        case kSizeId:
          SendMsg(this, WindowMsg::GroupValue, 0);
          return 0;
        case kRecipientId: OpenWhisperList(); return 0;
        case kGroupId: OpenGroupList(); return 0;
        case kSelectNameId:
          if (m && a2) m->SelectChatListText(reinterpret_cast<const char*>(a2));
          return 0;
        case kTabFrameId: SetTabFrame(true); return 0;
        case kSplitId: SplitOffTab(this, currentTab_); return 0;
        case kAddTabId: AddTab(); return 0;
        default: return 0;
      }
    case WindowMsg::Resize:
      if (a1 == 2 && tabFrame_) {
        const int h = int(a3);
        // The inverse of a step's height, in units of 14 pixels: 72 gives step 1 and 100 gives
        // step 3, while less than 72 collapses the window.
        const int step = h < 72 ? 0 : std::min(15, (h - 72) / 14 + 1);
        if (step != sizeStep_) SetSizeStep(step);
      }
      return 0;
    case WindowMsg::ChatText:
      SetSizeStep(int(a1));
      return 0;
    case WindowMsg::ChatShown:
      // A collapsed window opens to its smallest height, unless the tab frame is switched off.
      if (tabFrame_ && sizeStep_ == 0) SetSizeStep(1);
      return 0;
    case WindowMsg::TabChanged:
      if (a1 >= 0 && a1 < int(boxes_.size())) {
        currentTab_ = int(a1);
        ShowCurrentTab(true);
      }
      return 0;
    case WindowMsg::Layout: {
      if (!m) return 0;
      const int sw = m->ScreenWidth(), sh = m->ScreenHeight();
      int x = m->chatX, y = m->chatY;
      // A stored position that would leave part of the window off the screen is replaced by the
      // lower left corner, 10 pixels above the edge, and stored again.
      if (x < 0 || y < 0 || x > sw - width_ || y > sh - height_) {
        x = 0;
        y = sh - height_ - 10;
        m->chatX = x;
        m->chatY = y;
      }
      Move(x, y);
      SetSizeStep(m->GetLayoutValue("M_CHATWNDSTATUS"));
      // SetSizeStep keeps the bottom edge and may have changed the top, so the current position is
      // used here and not the stored one.
      Move(x_, y_);
      return 0;
    }
    case WindowMsg::ChatLine:
      AddChatLine(reinterpret_cast<const char*>(a1), uint32_t(a2), int(a3), reinterpret_cast<const char*>(a4));
      return 0;
    case WindowMsg::ChooseListRow:
      ChooseListRow(int(a1));
      return 0;
    case WindowMsg::FocusChatEdit:
      if (m && chatEdit_) m->SetFocusEdit(chatEdit_);
      return 0;
    case WindowMsg::ChatLineSecond:
      return 0;
    case WindowMsg::ChatHistoryResized:
      if (height_ <= kTabStripHeight + kInputHeight) return 0;
      if (sender && sender == tabs_) {
        // A tab renamed in place (the strip refused names too wide already).
        script::SubChatTabList& docked = services_.DockedTabs();
        // The name is changed in the shared docked list, so saved logs and the tab layout use it
        // as well. An unknown tab number is ignored.
        if (a1 && docked.count(int(a2))) docked[int(a2)].name = reinterpret_cast<const char*>(a1);
        RecomputeTabWidth();
        if (m && chatEdit_) m->SetFocusEdit(chatEdit_);
        if (m)
          if (UIWindow* filter = m->GetWindow(WindowId::BattleMsgOption))
            filter->SendMsg(this, WindowMsg::Command, kOptionId, currentTab_, 1, 2);
        // Clears the strip over the width passed with the message, or over the present width if
        // that is zero.
        FillRect(3, 0, (a3 ? int(a3) : (tabs_ ? tabs_->GetWidth() : 0)) + 3, kTabStripHeight, ui_art::kKeyColour);
        LayoutTopButtons();
      } else {
        FillRect(5, kTabStripHeight + 2, width_ - 11, height_ - kInputHeight - kTabStripHeight - 4, ui_art::kKeyColour);
      }
      Invalidate();
      return 0;
    case WindowMsg::SplitOffTab:
      SplitOffTab(sender, int(a1));
      return 0;
    case WindowMsg::DockTab:
      DockTab(sender);
      return 0;
    case WindowMsg::ArtChanged:
      // The look option changed.
      ApplyArtSet();
      if (m)
        for (const auto& [index, window] : m->ChatSubWindows()) {
          (void)index;
          if (window) window->SendMsg(this, WindowMsg::ArtChanged);
        }
      Invalidate();
      // Moving to the same place refreshes the overlay corner and tells the companion window
      // again.
      Move(x_, y_);
      return 0;
    case WindowMsg::WhisperNotice:
      if (a1)
        for (UIChatHisBox* box : boxes_) box->RefreshMakerNames(reinterpret_cast<const char*>(a1));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---------------------------------------------------------------------------
// Chat logs

bool UINewChatWnd::SaveTabLog(const std::string& tabName, const UIChatHisBox& box) {
  const std::string folder = services_.ChatLogFolder();
  // Tab names are the player's own text, so they are made fit for a file name first.
  const std::string safe = platform::MakeSafeFileName(tabName);
  std::string bytes;
  for (const std::string& row : box.Rows()) bytes += row + "\r\n";
  // The log appears under its name only once it is whole.
  platform::NumberedFile file;
  // A split-off tab without a name writes "Chat_.txt".
  const platform::NumberedFileError error =
      platform::WriteNumberedFile(folder, "Chat_" + safe, ".txt", kLastLogNumber, bytes, &file);
  const bool written = error == platform::NumberedFileError::kNone;
  if (written) {
    PrintLine(ui::chatlog::WhereSaved(file.path) + " is Saved.", 0x00FF00);
    return true;
  }
  // A log that cannot be written is left unsaved without a chat line (only
  // a saved log is told); the reason goes to the program's error output.
  const char* why = error == platform::NumberedFileError::kAllTaken ? " (every numbered name is taken)" : "";
  std::fprintf(stderr, "chat log: %s/Chat_%s.txt could not be saved%s\n", folder.c_str(), safe.c_str(), why);
  return false;
}

// Saves one log per history box and per split-off window, and returns how many were written. A
// failed log is not counted and does not stop the others.
int UINewChatWnd::SaveAllChatLogs() {
  int saved = 0;
  const script::SubChatTabList& docked = services_.DockedTabs();
  std::string name;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    // A box without a tab keeps the name of the box before it.
    if (auto it = docked.find(int(i)); it != docked.end()) name = it->second.name;
    // Docked boxes are skipped while no name is known; split-off windows are saved even without
    // one.
    if (name.empty()) continue;
    if (SaveTabLog(name, *boxes_[i])) ++saved;
  }
  if (UIWindowMgr* m = Manager())
    for (const auto& [index, window] : m->ChatSubWindows()) {
      (void)index;
      auto* sub = dynamic_cast<UISubChatHisWnd*>(window);
      if (sub && sub->History() && SaveTabLog(sub->Caption(), *sub->History())) ++saved;
    }
  return saved;
}

// ---------------------------------------------------------------------------
// The tab layout file

std::string UINewChatWnd::WriteTabLayout(const script::SubChatTabList& docked, const script::SubChatTabList& split,
                                         int32_t lock) {
  // Builds the layout as Lua assignments, docked tabs first. The number runs on across both lists,
  // so two docked tabs and one split-off tab become ChatSubWnd_1 to ChatSubWnd_3.
  std::string out = "CanDragWnd = " + std::to_string(lock == 1 ? 1 : 0) + "\r\n\r\n";
  int n = 1;
  auto table = [&](const script::SUB_CHAT_TAB& tab, bool isDocked) {
    out += "ChatSubWnd_" + std::to_string(n++) + " = {\r\n";
    // A docked tab has no place of its own, so zeros are written whatever its values hold.
    const int32_t x = isDocked ? 0 : tab.values[0], y = isDocked ? 0 : tab.values[1];
    const int32_t w = isDocked ? 0 : tab.values[2], h = isDocked ? 0 : tab.values[3];
    out += "\tXPos = " + std::to_string(x) + ",\r\n\tYPos = " + std::to_string(y) + ",\r\n";
    out += "\tWidth = " + std::to_string(w) + ",\r\n\tHeight = " + std::to_string(h) + ",\r\n";
    out += std::string("\tTabState = \"") + (isDocked ? "On" : "Off") + "\",\r\n";
    // The name is quoted by the helper so that quotation marks or backslashes in it do not break
    // the Lua text.
    out += "\tTabName = " + state::QuoteLuaString(tab.name) + ",\r\n";
    for (int i = 0; i < 22; ++i)
      out += "\toption" + std::to_string(i + 1) + " = " + std::to_string(tab.options[i] ? 1 : 0) + ",\r\n";
    out += "}\r\n\r\n";
  };
  for (const auto& [index, tab] : docked) {
    (void)index;
    table(tab, true);
  }
  for (const auto& [index, tab] : split) {
    (void)index;
    table(tab, false);
  }
  return out;
}

bool UINewChatWnd::SaveChatWndInfo() {
  // Uses the lists as they stand, so changes such as a renamed tab are kept without any separate
  // step.
  return services_.SaveTabLayout(WriteTabLayout(services_.DockedTabs(), services_.SplitTabs(), services_.DragLock()));
}

// Registers the constructors for the chat window and its companions. The lambdas keep the services
// pointer, so the services must outlive the registry's use of them. With null services the
// constructors that need them return null instead of a window.
void RegisterChatWindow(WindowRegistry& registry, ui::ChatWindowServices* services) {
  registry.RegisterClass("UINewChatWnd", [services](int) -> UIWindow* {
    return services ? new UINewChatWnd(*services) : nullptr;
  });
  registry.constructors.subChatWindow = [services](UIWindowMgr&, int index) -> UIWindow* {
    return services ? new UISubChatHisWnd(*services, index) : nullptr;
  };
  // The two legacy split-off windows have no record.
  registry.RegisterClass("UISubChatHisWnd", [services](int) -> UIWindow* {
    return services ? new UISubChatHisWnd(*services, -1) : nullptr;
  });
  registry.RegisterClass("UISubChatMiniWnd", [](int) -> UIWindow* { return new UISubChatMiniWnd(); });
  registry.RegisterClass("UIBattleMsgOptionWnd", [services](int) -> UIWindow* {
    return services ? new UIBattleMsgOptionWnd(*services) : nullptr;
  });
}
