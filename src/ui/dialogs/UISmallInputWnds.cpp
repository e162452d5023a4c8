/*
 * Small windows that collect one answer and pass it to the game mode: a text for a skill, a
 * number, or yes or no to an alliance request. Each is filled by messages after it is created,
 * such as the skill values, the prompt or the requester, and keeps them until a button sends
 * Command. The text and count windows then send their result and post their own deletion. The
 * alliance window leaves the asking to UIAcceptBox and supplies only the question and the reply.
 */
#include "ui/dialogs/UISmallInputWnds.h"

#include <algorithm>

#include "shell/SkillTextRequest.h"

#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {


void Button(UIFrameWnd& frame, int id, int x, int y, const std::string& stem) {
  AddStemButton(frame, id, stem)->Move(x, y);
}

UIEditCtrl* MakeField(UIFrameWnd& frame, int x, int y, int width, int maxLength, int grey) {
  auto* field = frame.NewChild<UIEditCtrl>();
  field->Create(width, 16);
  field->Move(x, y);
  field->maxLength = uint32_t(maxLength);
  field->SetBackColor(grey, grey, grey);
  frame.AddChild(field);
  // The field takes the keyboard focus as soon as it is added, so with several fields the last one
  // made would have it.
  if (UIWindowMgr* manager = frame.Manager()) manager->SetFocusEdit(field);
  return field;
}

void DoubledText(UIWindow& window, int x, int y, const char* text) {
  // The white copy, one pixel right and down, must be drawn first so that the black text lies over
  // it.
  window.DrawText(x + 1, y + 1, text, -1, 0, 12, 0xFFFFFF, false, false);
  window.DrawText(x, y, text, -1, 0, 12, 0, false, false);
}

}  // namespace

// --- skill text ---

void UITalkboxTrapInputWnd::OnCreate(int width, int height) {
  (void)width; (void)height;
  field_ = MakeField(*this, 22, 50, 240, 78, 242);
  Button(*this, 179, 189, 96, "btn_ok");
  Button(*this, 180, 234, 96, "btn_cancel");
  firstDefaultId = 179;
}

void UITalkboxTrapInputWnd::OnDraw() {
  const int top = DrawTitleBar(false, "");
  DrawBodyBack(top);
  DrawButtonBar(2);
  DoubledText(*this, 16, 2, MsgText(435));
  DoubledText(*this, 16, 22, MsgText(436));
}

intptr_t UITalkboxTrapInputWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  if (message == WindowMsg::InputSubject) {
    // a1 points to four 32-bit values, copied here because they are needed only when OK is
    // pressed. A null pointer leaves the earlier values in place.
    if (const auto* values = reinterpret_cast<const int32_t*>(a1))
      for (int i = 0; i < 4; ++i) values_[i] = values[i];
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (a1 == 179) {
    const std::string text = field_ ? field_->GetText() : "";
    // The game mode reads the record as a SkillTextRequest.
    SkillTextRequest use{values_[0], values_[1], values_[2], values_[3], text};
    // The record lives on this stack frame, so the receiver has to read or copy it before the call
    // returns.
    Context()->mode.SendModeMsg(GameModeMsg::UseSkillWithText, reinterpret_cast<intptr_t>(&use));
  }
  // OK and Cancel both close the window; other ids do nothing.
  if ((a1 == 179 || a1 == 180) && Manager()) Manager()->PostDeleteWindow(this);
  return 0;
}

// --- count ---

int32_t ReadLeadingNumber(const std::string& text) {
  // Reads leading blanks, one sign and then digits, stopping at the first other character: " -12x"
  // gives -12, and a text without digits gives 0.
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  // Out of range reads as the nearer end: the smallest value is one further
  // from 0 than the largest.
  constexpr int64_t kLimit = int64_t{1} << 31;
  int64_t value = 0;
  // Holding the value at 2^31 after each digit keeps the next multiplication by 10 well inside 64
  // bits, however long the text is. "99999999999" ends as 2147483647, and with a minus sign as
  // -2147483648.
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
    value = std::min(kLimit, value * 10 + (text[pos] - '0'));
  return int32_t(negative ? -value : std::min(value, kLimit - 1));
}

void UICntWnd::OnCreate(int width, int height) {
  field_ = MakeField(*this, 15, 22, 80, 6, 232);
  field_->SelectAll();
  prompt_ = NewChild<UIStaticText>();
  prompt_->Create(width - 30, 15);
  prompt_->Move(15, 6);
  AddChild(prompt_);
  Button(*this, 179, width - 55, height - 32, "btn_ok");
  firstDefaultId = 179;
}

void UICntWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

intptr_t UICntWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  switch (message) {
    case WindowMsg::AddText:
      if (prompt_ && a1) prompt_->SetText(reinterpret_cast<const char*>(a1), false);
      return 0;
    case WindowMsg::SetModeMessage:
      modeMessage_ = int32_t(a1);
      return 0;
    case WindowMsg::CountFocus:
      if (field_) {
        field_->SetText(std::to_string(a1));
        // Setting the text comes first, so the selection covers the new number.
        field_->SelectAll();
      }
      return 0;
    case WindowMsg::Command:
      // Only OK sends the number, and an empty field sends 0. Any other command just closes the
      // window. modeMessage_ must have arrived by SetModeMessage before this.
      if (a1 == 179 && field_) Context()->mode.SendModeMsg(modeMessage_, ReadLeadingNumber(field_->GetText()));
      if (Manager()) Manager()->PostDeleteWindow(this);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// At (200, 200) of a 640 x 480 screen: the left kept that far from the centre,
// the top scaled with the screen's height.
UICntWnd* OpenCountWindow(UIWindowMgr& manager, int modeMessage, int promptMessage) {
  // On 1024 x 768 this gives x = 200 + 192 = 392 and y = 200 * 768 / 480 = 320.
  const int width = manager.Context().screen.Width(), height = manager.Context().screen.Height();
  return OpenCountWindowAt(manager, modeMessage, manager.MsgText(promptMessage), 200 + (width - 640) / 2,
                           200 * height / 480);
}

UICntWnd* OpenCountWindowAt(UIWindowMgr& manager, int modeMessage, const std::string& prompt, int x, int y) {
  auto* window = new UICntWnd();
  // The order matters: OnCreate uses the manager for the focus, and the messages below need the
  // controls that OnCreate makes. The prompt is passed as a pointer into the caller's string, so
  // it is good only during the call. The count starts at 1.
  manager.Adopt(window);
  window->Create(182, 46);
  window->Move(x, y);
  manager.AddWindow(window);
  window->SendMsg(nullptr, WindowMsg::SetModeMessage, modeMessage);
  window->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>(prompt.c_str()));
  window->SendMsg(nullptr, WindowMsg::CountFocus, 1);
  return window;
}

// --- alliance request ---

void UIAllyGuildAcceptWnd::TakeRequest(intptr_t a1, intptr_t a2, intptr_t) {
  requesterId_ = int32_t(a1);
  AskAbout(ui::box::TextArg(a2), 393);
}

UIAcceptBox::Reply UIAllyGuildAcceptWnd::MakeReply(bool ok) {
  // The id is captured by value and the window itself is not, so the reply can run after the
  // window has gone. Without a context no answer is sent.
  return [id = requesterId_, ok](const ui::WindowContext* context, UIWindowMgr*) {
    if (context) context->mode.SendModeMsg(GameModeMsg::AnswerAlliance, id, ok ? 1 : 0);
  };
}

intptr_t UIAllyGuildAcceptWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  // Only these two messages reach UIAcceptBox; the rest skip it and go straight to UIFrameWnd.
  // Another message the accept box should handle has to be added here.
  if (message == WindowMsg::AllianceRequest || message == WindowMsg::Command)
    return UIAcceptBox::HandleMsg(sender, message, a1, a2, a3, a4);
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void RegisterSmallInputWindows(WindowRegistry& registry) {
  registry.RegisterClass("UITalkboxTrapInputWnd", [](int) -> UIWindow* { return new UITalkboxTrapInputWnd(); });
  registry.RegisterClass("UIAllyGuildAcceptWnd", [](int) -> UIWindow* { return new UIAllyGuildAcceptWnd(); });
}
