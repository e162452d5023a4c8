/*
 * Shows join requests one at a time and sends the player's answer to the game mode. OnJoinRequest
 * drops a blocked requester, queues the request while the window exists, or else opens the window
 * and hands over the request with the queue. Answer sends the reply for shown_ and then calls
 * ShowNext, which either loads the next queued request or deletes the window. CutLines wraps both
 * the question and the text beside the block box.
 */
#include "ui/party/UIRequestJoinPartyWnd.h"

#include <cstdio>

#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "shell/Language.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/vending/VendingWndKit.h"

namespace {

constexpr int kMessageX = 43, kMessageWidth = 167, kBlockX = 31, kBlockY = 81, kBlockWidth = 182, kBlockRow = 15;
// These byte limits work together with the pixel widths: a line ends at whichever limit it reaches
// first.
constexpr size_t kMessageBytes = 35, kBlockBytes = 30;

}  // namespace

void UIRequestJoinPartyWnd::OnCreate(int width, int) {
  // The requester's job picture, its name in the tool tip.
  const std::string blank = ui_art::Ui("UIRenewal\\JobIcon\\mini2\\icon_job_0000.bmp");
  jobIcon_ = AddLookButton(*this, kJobIcon, {blank, blank, blank});
  jobIcon_->Resize(38, 38);
  jobIcon_->Move(5, 25);
  // The button takes the width of its caption plus 10 pixels, so it follows the text of the chosen
  // language.
  ui::vending_kit::CaptionButton(*this, kAccept, GetTextWidth(MsgText(3489), 0, 0, 12, false, false) + 10, MsgText(3489))
      ->Move(122, 136);
  ui::vending_kit::CaptionButton(*this, kRefuse, GetTextWidth(MsgText(3490), 0, 0, 12, false, false) + 10, MsgText(3490))
      ->Move(169, 136);
  block_ = NewChild<UICheckBox>();
  block_->Create(24, 47);
  block_->SetBitmapsAndText(ui_art::Ui("uiadventureragency\\btn_block_on.bmp"),
                            ui_art::Ui("uiadventureragency\\btn_block_off.bmp"), nullptr);
  block_->Move(7, kBlockY);
  block_->SetId(kBlock);
  block_->SetCheckQuiet(0);
  AddChild(block_);
  MakeBigCloseButton(nullptr, width);
  // This text does not depend on the request, so it is wrapped once here. The 4 pixels leave a
  // margin of 2 on each side: 182 - 4 = 178.
  blockLines_ = party::CutLines(MsgText(3518), kBlockBytes, [this](std::string_view line) {
    return GetTextWidth(line, 0, 0, 12, false, false) <= kBlockWidth - 4;
  });
  firstDefaultId = kAccept;
}

void UIRequestJoinPartyWnd::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, ui_art::Ui("UIRenewal\\uiadventureragency\\bg_agency_admit.bmp")), true);
  DrawTitleBar(true, MsgText(3505));
  char level[8];
  // The remainder keeps at most four digits, so the text fits the 8 bytes: 12345 would show as
  // 2345.
  std::snprintf(level, sizeof level, "%d", int(shown_.level) % 10000);
  // Centres the number on x = 25: a text 14 pixels wide starts at 18.
  DrawText(25 - GetTextWidth(level, 0, 0, 12, false, false) / 2, 66, level, 0, 0, 12, 0, false, false);
  for (size_t i = 0; i < lines_.size(); ++i)
    DrawText(kMessageX, messageY_ + int(i) * 15, lines_[i], 0, 0, 12, 0, false, false);
  // The patch holds three rows below the 2 pixel margin: 2 + 3 * 15 = 47.
  FillRect(kBlockX, kBlockY, kBlockWidth, 47, 0xFFD7C6BC);
  for (size_t i = 0; i < blockLines_.size(); ++i)
    DrawText(kBlockX + 2, kBlockY + 2 + int(i) * kBlockRow, blockLines_[i], 0, 0, 12, 0, false, false);
}

void UIRequestJoinPartyWnd::ShowRequest(const state::JoinRequest& request) {
  // Keeps a copy, because Answer needs the requester's ids long after the caller's object is gone.
  shown_ = request;
  if (jobIcon_) {
    char icon[96];
    std::snprintf(icon, sizeof icon, "UIRenewal\\JobIcon\\mini\\icon_job_%d.bmp", int(request.job));
    // All three looks get the same picture, so the icon stays the same whatever look the button is
    // in.
    for (int look = 0; look < 3; ++look) jobIcon_->SetBitmapName(ui_art::Ui(icon), look);
    jobIcon_->toolTip = jobNames_ ? jobNames_(request.job) : std::to_string(request.job);
  }
  const std::string text = FormatDataText(MsgText(3378), "s", request.name.c_str());
  // At most 35 bytes a line, and never wider than the text area.
  lines_ = party::CutLines(text, kMessageBytes, [this](std::string_view line) {
    return GetTextWidth(line, 0, 0, 12, false, false) <= kMessageWidth;
  });
  // Three lines start higher, at 20, 35 and 50; any other number starts at 30.
  messageY_ = lines_.size() == 3 ? 20 : 30;
  InvalidateAll();
}

void UIRequestJoinPartyWnd::Answer(bool accept) {
  // Must come before ShowNext, which overwrites shown_. Closing the window counts as a refusal
  // too, so a ticked box also blocks then.
  if (!accept && block_ && block_->GetState() != 0 && queue_) queue_->Block(shown_.requesterB);
  if (const ui::WindowContext* context = Context()) {
    // The message carries the address of this local, so it is valid only until SendModeMsg
    // returns.
    uint32_t requesterB = shown_.requesterB;
    context->mode.SendModeMsg(GameModeMsg::AnswerPartyJoinRequest, intptr_t(shown_.requesterA), accept ? 1 : 0,
                              reinterpret_cast<intptr_t>(&requesterB));
  }
  // Clears the tick so that it does not carry over to the next requester.
  if (block_) block_->SetCheckQuiet(0);
  ShowNext();  // may close this window: nothing may follow
}

void UIRequestJoinPartyWnd::ShowNext() {
  std::optional<state::JoinRequest> next = queue_ ? queue_->PopNext() : std::nullopt;
  if (next) {
    ShowRequest(*next);
    return;
  }
  if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
}

intptr_t UIRequestJoinPartyWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  switch (message) {
    case WindowMsg::ShowRequest: {
      const auto* show = reinterpret_cast<const Show*>(a1);
      if (!show || !show->request) return 0;
      // The pointer is kept for later answers, so the queue must outlive the window. The Show
      // block itself is read only during this call.
      queue_ = show->queue;
      ShowRequest(*show->request);
      return 0;
    }
    case WindowMsg::Command:
      if (a1 == kAccept || a1 == kRefuse || a1 == kClose) Answer(a1 == kAccept);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

namespace party {

std::vector<std::string> CutLines(const std::string& text, size_t bytes,
                                  const std::function<bool(std::string_view)>& fits) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size()) {
      // A lead byte of code page 949 takes its second byte along. A lone lead byte at the end of
      // the text counts as one byte, so nothing past the end is read.
      const size_t step = IsDbcsLeadByte(949, uint8_t(text[end])) && end + 1 < text.size() ? 2 : 1;
      if (end + step - start > bytes) break;
      if (fits && !fits(std::string_view(text).substr(start, end + step - start))) break;
      end += step;
    }
    // A line narrower than one character still takes that whole character.
    if (end == start) end = start + (IsDbcsLeadByte(949, uint8_t(text[start])) && start + 1 < text.size() ? 2 : 1);
    // A cut inside a word moves back to the line's last space, which stays on the line.
    if (end < text.size() && text[end] != ' ' && text[end - 1] != ' ') {
      // With 8 bytes a line, "hello world" first stops inside "world"; the last space is at 5, so
      // the lines are "hello " and "world". A space found before this line is rejected, and an
      // overlong word is cut where it stands.
      const size_t space = text.rfind(' ', end - 1);
      if (space != std::string::npos && space > start) end = space + 1;
    }
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

void OnJoinRequest(UIWindowMgr& manager, state::JoinRequestQueue& queue, const state::JoinRequest& request) {
  // Tested first, so a blocked requester neither opens the window nor enters the queue.
  if (queue.IsBlocked(request.requesterB)) return;
  if (manager.GetWindow(UIRequestJoinPartyWnd::kWindowId)) {
    queue.Push(request);
    return;
  }
  UIWindow* window = manager.MakeWindow(UIRequestJoinPartyWnd::kWindowId);
  // Lives on the stack: HandleMsg copies what it needs while SendMsg runs.
  UIRequestJoinPartyWnd::Show show{&request, &queue};
  if (window) window->SendMsg(nullptr, WindowMsg::ShowRequest, reinterpret_cast<intptr_t>(&show));
}

}  // namespace party

void RegisterJoinRequestWindow(WindowRegistry& registry, UIRequestJoinPartyWnd::JobNames jobNames) {
  registry.RegisterClass("UIRequestJoinPartyWnd",
                         [jobNames](int) -> UIWindow* { return new UIRequestJoinPartyWnd(jobNames); });
}
