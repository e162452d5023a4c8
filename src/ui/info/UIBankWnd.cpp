/*
 * Shows the bank balance and the money on hand, and turns the amount field into deposit or
 * withdrawal packets. The step and maximum buttons only rewrite the field; the two request buttons
 * read it, have it checked against both balances and send a packet when the result is not zero.
 * Reading the field also empties it, so a path that wants to keep an amount has to write it back.
 * A refusal goes to the chat and into a notice, which OnDraw paints until a later request goes
 * out.
 */
#include "ui/info/UIBankWnd.h"

#include "requests/info/InfoRequests.h"
#include "resource/BitmapRes.h"
#include "ui/info/BankAmounts.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;

struct StepButton {
  int id;
  const char* stem;
  int x, y;
  int tipMessage;  // 0: the fixed tip
  const char* tip;
};

// These ids must agree with the cases in HandleMsg and, for steps, in StepOf: button 387 shows "+
// 100,000" and StepOf(387) returns 100000.
constexpr StepButton kButtons[] = {
    {457, "bank\\btn_deposit", 209, 77, 2774, nullptr},
    {458, "bank\\btn_withdraw", 209, 102, 2775, nullptr},
    {274, "bank\\btn_upper", 177, 89, 2776, nullptr},
    {275, "bank\\btn_buttom", 177, 99, 2777, nullptr},
    {387, "bank\\btn_10mil", 189, 132, 0, "+ 100,000"},
    {386, "bank\\btn_100mil", 141, 132, 0, "+ 1,000,000"},
    {385, "bank\\btn_1000mil", 93, 132, 0, "+ 10,000,000"},
    {384, "bank\\btn_max", 45, 132, 2778, nullptr},
};

int32_t StepOf(int id) {
  switch (id) {
    case 274: return 1;
    case 275: return -1;
    case 385: return 10000000;
    case 386: return 1000000;
    case 387: return 100000;
    default: return 0;
  }
}

}  // namespace

void UIBank_NewWnd::OnCreate(int width, int height) {
  (void)height;
  MakeCloseButton("닫기", width);
  for (const StepButton& b : kButtons)
    MakeStemButton(b.id, b.x, b.y, b.stem, b.tipMessage ? MsgText(b.tipMessage) : b.tip);
  amount_ = NewChild<UIEditCtrl>();
  amount_->Create(99, 17);
  amount_->Move(78, 90);
  // Ten digits are enough for 4,294,967,295, the largest value of the 32-bit amount that Request
  // sends.
  amount_->maxLength = 10;
  amount_->SetBackColor(247, 247, 247);
  amount_->SetBorderColor(198, 198, 198);
  amount_->plainBackground = 0;
  amount_->textTopOffset = 1;
  AddChild(amount_);
  if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(amount_);
}

void UIBank_NewWnd::OnDraw() {
  const int top = DrawTitleBar(true, MsgText(2771));
  DrawBitmap(0, top, ui_art::Bitmap(*this, std::string(ui_art::kUiFolder) + "bank\\bg_bank.bmp"), false);
  const std::string balanceLabel = MsgText(2772);
  const std::string moneyLabel = MsgText(2773);
  DrawText(30, 29, balanceLabel, -1, 0, 12, 0, false, false);
  // The value follows the measured label, 13 pixels after its end: a label 50 pixels wide puts it
  // at 50 + 43 = 93.
  DrawText(GetTextWidth(balanceLabel, -1, 0, 12, false, false) + 43, 29, bank::FormatZeny(account_.BankBalance()), -1,
           0, 11, 0, false, false);
  DrawText(30, 46, moneyLabel, -1, 0, 12, 0, false, false);
  DrawText(GetTextWidth(moneyLabel, -1, 0, 12, false, false) + 43, 46, bank::FormatZeny(account_.Money()), -1, 0, 11,
           0, false, false);
  if (!notice_.empty()) {
    const int noticeWidth = GetTextWidth(notice_, -1, 0, 11, false, false);
    DrawText(width_ / 2 - noticeWidth / 2, 112, notice_, -1, 0, 11, kRed, false, false);
  }
}

intptr_t UIBank_NewWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  switch (a1) {
    case 196:
      if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
      return 0;
    case 274: case 275: case 385: case 386: case 387:
      amount_->SetText(std::to_string(AddToAmount(StepOf(int(a1)))));
      if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(amount_);
      return 0;
    case 384:
      // This puts a message text into the field, not a number. GetRequestedAmount hands the same
      // text to CheckRequest, so the two must keep using one message number.
      amount_->SetText(MsgText(2778));
      if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(amount_);
      return 0;
    case 457:
      Request(true);
      return 0;
    case 458:
      Request(false);
      return 0;
    default:
      return 0;
  }
}

// Both readers go through here, so an amount is used up once it is read, even if the request is
// then refused.
std::string UIBank_NewWnd::TakeField() {
  std::string text = amount_ ? amount_->GetText() : "";
  if (amount_) amount_->SetText("");
  return text;
}

int64_t UIBank_NewWnd::AddToAmount(int32_t step) { return bank::AddToAmount(TakeField(), step); }

void UIBank_NewWnd::Refuse(int chatMessage, int notice) {
  Context()->chat.PrintChatLine(MsgText(chatMessage), kRed);
  notice_ = MsgText(notice);
  Invalidate();
}

int64_t UIBank_NewWnd::GetRequestedAmount(bool deposit) {
  const bank::Request request =
      bank::CheckRequest(TakeField(), MsgText(2778), account_.Money(), account_.BankBalance(), deposit);
  // A non-zero chat message marks the refusal; the notice is the second text, shown in the window.
  if (request.chatMessage) Refuse(request.chatMessage, request.notice);
  return request.amount;
}

void UIBank_NewWnd::Request(bool deposit) {
  // This test comes before the field is read, so the typed amount survives this refusal.
  if (account_.ItemServiceWindowOpen()) {
    Context()->chat.PrintChatLine(MsgText(2489), kRed);
    return;
  }
  const int64_t amount = GetRequestedAmount(deposit);
  // Leaving here keeps the notice that Refuse has just set; the clear below is only for requests
  // that were sent.
  if (amount == 0) return;
  const uint32_t account = account_.AccountId();
  const uint32_t value = static_cast<uint32_t>(amount);
  const requests::Packet packet =
      deposit ? requests::RequestBankDeposit(account, value) : requests::RequestBankWithdraw(account, value);
  Context()->commands.Send(packet.data(), packet.size());
  notice_.clear();
  Invalidate();
}

void RegisterBankWindow(WindowRegistry& registry, ui::BankAccount* account) {
  // The lambda keeps the bare pointer and dereferences it for each new window, so the account must
  // be non-null by then and outlive those windows.
  registry.RegisterClass("UIBank_NewWnd", [account](int) -> UIWindow* { return new UIBank_NewWnd(*account); });
}
