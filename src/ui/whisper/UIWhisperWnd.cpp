/*
 * Runs a conversation window with one partner: an edit line at the bottom, a history list above it
 * and a title strip naming the partner. HandleMsg is the hub, where commands, resizes, delivered
 * chat lines and menu choices arrive and go on to the private methods. Typed text leaves through
 * SendInput, either as a whisper to partner_ or, through RunCommand, as a chat command; delivered
 * lines enter the history through AddLine. The controls exist only after OnCreate, so the methods
 * that use them test the pointers first.
 */
#include "ui/whisper/UIWhisperWnd.h"

#include "shell/GameModeMsg.h"
#include "state/queries/NameQueries.h"
#include "ui/chat/ChatLogFile.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/chat/UIChatRoomWnd.h"
#include "ui/controls/CornerGrip.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/MenuPlacement.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// These colours have red in the lowest byte, unlike the ARGB values DrawOverlay passes to the
// screen.
constexpr uint32_t kRed = 0x0000FF, kOwnColour = 0x0000FFFF, kPartnerColour = 0x00E8DDB6;
constexpr uint32_t kGrey = 0xC0C0C0;
constexpr size_t kLineMax = 255;

}  // namespace

// ---------------------------------------------------------------------------
// Creation, drawing, layout

void UIWhisperWnd::OnCreate(int width, int height) {
  // HandleMsg treats a Command with this id as the request to send the typed line.
  firstDefaultId = kHistoryId;

  grip_ = AddCornerGrip(*this, width, height, 7);

  input_ = NewChild<UIChatEditCtrl>();
  input_->Create(width - 30, 16);
  input_->Move(3, height - 18);
  input_->maxLength = 70;
  // The same magenta OnDraw clears the window with, so the field has no background of its own
  // colour.
  input_->SetBackColor(255, 0, 255);
  input_->SetTextColor(255, 255, 255, 0);
  input_->SetId(kInputId);
  AddChild(input_);
  if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(input_);

  history_ = NewChild<UIChatHisBox2>();
  // The list starts under the 17-pixel title strip and ends at height - 21, just above the line
  // OnDraw puts at height - 20. ResizeTo repeats these offsets, so change both together.
  history_->CreateList(1, 17, width - 2, height - 38, 0);
  history_->b0 = 255, history_->b1 = 0, history_->b2 = 255;
  history_->SetId(kHistoryId);
  AddChild(history_);

  close_ = MakeCloseButton("/q", width);
}

// Gives "With  Name" without a code and "With  Name [code]" with one.
std::string UIWhisperWnd::TitleLine() const {
  return code_.empty() ? "With  " + display_ : "With  " + display_ + " [" + code_ + "]";
}

void UIWhisperWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawRoundBox(0, 0, width_, height_, kGrey);
  FillRect(1, height_ - 20, width_ - 2, 1, kGrey);
  DrawText(10, 3, TitleLine(), 0, 0, 12, 0xFFFFFF, false, false);
}

bool UIWhisperWnd::GetOverlayRect(WindowRect* out) {
  if (out) *out = WindowRect{x_, y_, x_ + width_, y_ + height_};
  return true;
}

// Draws straight to the screen in screen coordinates, hence x_ and y_: a translucent black body
// (alpha 0x66) and a tinted strip of 17 pixels behind the title.
void UIWhisperWnd::DrawOverlay() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  context->screen.DrawSolidRect(x_ + 1, y_ + 1, width_ - 2, height_, 0x66000000);
  context->screen.DrawSolidRect(x_ + 1, y_ + 1, width_ - 2, 17, 0x449EB6E4);
}

void UIWhisperWnd::ResizeTo(int width, int height) {
  // SnapSize may change both numbers in place, so the comparison and the layout below work on the
  // snapped size, not on the one asked for.
  UIChatRoomWnd::SnapSize(&width, &height);
  if (width != width_ || height != height_) {
    Resize(width, height);
    if (grip_) grip_->Move(width - 15, height - 15);
    if (input_) {
      input_->Resize(width - 30, 16);
      input_->Move(3, height - 18);
    }
    if (history_) {
      history_->Resize(width - 2, height - 38);
      history_->Move(1, 17);
    }
    if (close_) close_->Move(width - 14, 3);
  }
  if (UIWindowMgr* manager = Manager()) manager->GetWindowSnapInfo(this);
}

// Checks a stored place before using it: at least 280 by 120 and wholly on the screen. On an
// 800-pixel screen, x 600 with width 280 ends at 880, so the default place is used instead. A null
// layout changes nothing.
void UIWhisperWnd::TakeLayout(const WndInfo* layout) {
  if (!layout) return;
  WndInfo place = *layout;
  UIWindowMgr* manager = Manager();
  const int screenWidth = manager ? manager->ScreenWidth() : 640;
  const int screenHeight = manager ? manager->ScreenHeight() : 480;
  const bool valid = place.width >= 280 && place.height >= 120 && place.x >= 0 && place.y >= 0 &&
                     place.x + place.width <= screenWidth && place.y + place.height <= screenHeight;
  if (!valid) place = WndInfo{0, 347, 280, 120};
  if (manager) manager->whisperPlace = place;
  // The 7 is needed: HandleMsg ignores a Resize with another first argument.
  SendMsg(nullptr, WindowMsg::Resize, 7, place.width, place.height);
  Move(place.x, place.y);
}

void UIWhisperWnd::StoreLayout() {
  if (UIWindowMgr* manager = Manager()) {
    manager->whisperPlace = WndInfo{x_, y_, width_, height_};
    // The name is unregistered only while it still leads to this window, so another window
    // registered for the same partner keeps its entry.
    if (manager->FindWhisperWnd(partner_) == this) manager->RemoveWhisperWnd(partner_);
  }
}

void UIWhisperWnd::Close() {
  // The deletion is posted, not done on the spot, because Close is reached from inside this
  // window's own message handling.
  if (UIWindowMgr* manager = Manager()) manager->PostDeleteWindow(this);
}

// ---------------------------------------------------------------------------
// Messages

intptr_t UIWhisperWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  switch (message) {
    case WindowMsg::PageUp:
    case WindowMsg::PageDown:
      if (history_ && history_->vScroll)
        history_->SendMsg(nullptr, message == WindowMsg::PageUp ? WindowMsg::ScrollUp : WindowMsg::ScrollDown);
      return 0;
    case WindowMsg::Command:
      if (a1 == kHistoryId)
        SendInput();
      else if (a1 == kCloseId)
        Close();
      return 0;
    case WindowMsg::Resize:
      if (a1 == 7) ResizeTo(int(a2), int(a3));
      return 0;
    case WindowMsg::Layout:
      TakeLayout(reinterpret_cast<const WndInfo*>(a1));
      return 0;
    case WindowMsg::ChatLine:
      if (a1) AddLine(reinterpret_cast<const char*>(a1), uint32_t(a2));
      return 0;
    case WindowMsg::MenuCommand:
      RunMenu(int(a1));
      return 0;
    case WindowMsg::OpenMenu:
      OpenMenu();
      return 0;
    case WindowMsg::WhisperNotice:
      if (history_ && a1) history_->RefreshMakerNames(reinterpret_cast<const char*>(a1));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// Sends the edit line. Text with an item link is refused first; otherwise the line enters the
// input history, the focus returns to the edit, and the line goes out as a whisper or a command.
// An empty line stops after the focus step.
void UIWhisperWnd::SendInput() {
  if (!input_) return;
  const ui::WindowContext* context = Context();
  UIWindowMgr* manager = Manager();
  const std::string typed = input_->GetText() ? input_->GetText() : "";
  if (UIEditCtrl::TextHasItemLink(typed)) {
    input_->SetText("");
    if (context) context->chat.PrintChatLine(MsgText(3042), kRed);
    return;
  }
  const std::string line = typed.substr(0, kLineMax);
  // Both forms are read before ClearSendText, which would otherwise take them away.
  const std::string sendForm = input_->GetSendText(), linkForm = input_->ItemLinkSendText();
  input_->PushHistory();
  input_->ClearSendText();
  if (manager) manager->SetFocusEdit(input_);
  if (line.empty()) return;
  if (services_.LanguageType() == 1 && !IsAsciiText(line)) {
    if (context) context->chat.PrintChatLine(MsgText(190), kRed);
    return;
  }
  if (!partner_.empty() && line[0] != '/') {
    // The send form wins, then the link form, then the plain line cut to 255 characters.
    const std::string text = !sendForm.empty() ? sendForm : !linkForm.empty() ? linkForm : line;
    // The mode message carries only the partner's name, so the text has to be stored with the
    // manager before it is sent.
    if (manager) manager->SetLastChatText(text);
    if (context) context->mode.SendModeMsg(GameModeMsg::Whisper, reinterpret_cast<intptr_t>(partner_.c_str()));
    return;
  }
  RunCommand(line);
}

// Emotions are tried first and end the call. Otherwise the parser fills the code and up to three
// words; the window runs quit, save and report itself and passes other codes to the game mode.
void UIWhisperWnd::RunCommand(const std::string& line) {
  if (services_.IsEmotionCommand(line)) return;
  int32_t code = 0;
  std::string words[3];
  const int position = services_.ParseChatCommand(line, &code, words);
  UIWindowMgr* manager = Manager();
  // A negative position stores nothing, while a position equal to the line's length stores an
  // empty text.
  if (position >= 0 && size_t(position) <= line.size() && manager) manager->SetLastChatText(line.substr(size_t(position)));
  switch (code) {
    case kQuitCommand: Close(); return;
    case kSaveChatCommand: SaveWhisperLog(); return;
    case kReportCommand: SaveReportLog(); return;
    default:
      if (const ui::WindowContext* context = Context())
        context->mode.SendModeMsg(GameModeMsg::SlashCommand, code, reinterpret_cast<intptr_t>(words));
      return;
  }
}

// The colour argument is a code, not a colour: kOwnLineCode picks the player's colour and any
// other value the partner's. The filter runs before both history calls, so the stored and the
// shown text agree.
void UIWhisperWnd::AddLine(std::string text, uint32_t colour) {
  if (!history_) return;
  services_.FilterText(text);
  const uint32_t shown = colour == kOwnLineCode ? kOwnColour : kPartnerColour;
  history_->StoreLine(text, shown, {});
  history_->AddText(text, shown, nullptr);
}

// ---------------------------------------------------------------------------
// The right-click menu, the C-code, the logs

void UIWhisperWnd::OnRBtnUp(int x, int y) {
  (void)x;
  (void)y;
  SendMsg(this, WindowMsg::OpenMenu);
}

// Rebuilds menu_ and a popup with one row per entry in the same order. RunMenu gets back only a
// row index, so the two orders have to match.
void UIWhisperWnd::OpenMenu() {
  menu_.clear();
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  manager->DeleteWindow(WindowId::Menu);
  menu_.push_back({312, kSaveCommand});
  // The friend row is left out for a partner who is a friend already and on server type 3; index 1
  // is then out of range and RunMenu ignores it.
  if (!manager->IsFriend(partner_) && services_.ServerType() != 3) menu_.push_back({358, kFriendCommand});
  if (const ui::WindowContext* context = Context())
    context->mode.SendModeMsg(GameModeMsg::OpenNameMenu, reinterpret_cast<intptr_t>(partner_.c_str()));
  UIWindow* popup = manager->MakeWindow(WindowId::Menu);
  if (!popup) return;
  for (const auto& entry : menu_)
    popup->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(MsgText(entry.first)));
  popup->SendMsg(this, WindowMsg::FitMenu);
  MoveToMousePoint(*manager, *popup);
}

void UIWhisperWnd::RunMenu(int index) {
  if (index < 0 || size_t(index) >= menu_.size()) return;
  switch (menu_[size_t(index)].second) {
    case kSaveCommand: SaveWhisperLog(); return;
    case kFriendCommand:
      if (UIWindowMgr* manager = Manager()) manager->SendNamePacket(partner_);
      return;
    default: return;
  }
}

void UIWhisperWnd::OnLBtnDblClk(int x, int y) {
  (void)x;
  // Only rows 0 to 16, the title strip, react, and only when there is a code to copy.
  if (y > 16 || code_.empty()) return;
  clipboard_.SetClipboardText(code_);
  if (UIWindowMgr* manager = Manager()) manager->RaiseChat();
  if (const ui::WindowContext* context = Context())
    context->chat.PrintChatLine("C-Code copied to clipboard", 0x0064FFFF);
}

std::string UIWhisperWnd::SaveWhisperLog() {
  return history_ ? ui::chatlog::SaveLog(*this, *history_, services_.GameFolder(), "Whisper", partner_, false) : "";
}

// Unlike the whisper log, this one is filed under the player's own name and passes true as the
// last argument.
std::string UIWhisperWnd::SaveReportLog() {
  return history_ ? ui::chatlog::SaveLog(*this, *history_, services_.GameFolder(), "Report", services_.CharName(), true)
                  : "";
}

void RegisterWhisperWindow(WindowRegistry& registry, ui::ChatLineServices* services, ClipboardPort* clipboard) {
  // The pointers are captured now and dereferenced when a window is made. The window keeps
  // references, so neither may be null and both must outlive the windows made here.
  registry.constructors.whisperWindow = [services, clipboard](UIWindowMgr&) -> UIWindow* {
    return new UIWhisperWnd(*services, *clipboard);
  };
}
