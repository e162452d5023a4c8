// Message boxes.
#include "ui/dialogs/UIMessageBox.h"

#include "script/SafeFormat.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIGauges.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

const std::string kUi = ui_art::kUiFolder;

UIBitmapButton* MakeButton(UIFrameWnd& box, int id, const std::string& stem, int x, int y) {
  UIBitmapButton* button = AddStemButton(box, id, stem);
  button->Move(x, y);
  return button;
}

// Works from a 640 x 480 layout: the box keeps its place at (185, 180) in that layout while the
// layout is centred on the screen. On 1024 x 768 the sums are 192 + 185 and 144 + 180, so the box
// lands at (377, 324). The box's own size plays no part, and without a manager it is not moved.
void PlaceInScreenMiddle(UIWindow& box) {
  UIWindowMgr* m = box.Manager();
  if (!m) return;
  box.Move((m->ScreenWidth() - 640) / 2 + 185, (m->ScreenHeight() - 480) / 2 + 180);
}

UITextViewer* MakeViewer(UIWindow& box, int x, int y, int width, int height) {
  auto* viewer = box.NewChild<UITextViewer>();
  viewer->CreateList(x, y, width, height, 0);
  viewer->textColour = ui_art::ColorChip(box, 2, 2) | 0xFF000000u;
  viewer->Invalidate();
  box.AddChild(viewer);
  return viewer;
}

}  // namespace

int32_t SecondsLeftUntil(uint32_t now, uint32_t end) {
  // Both times are widened to 64 bits first, so an end before now gives a negative difference, and
  // so 0, instead of a huge unsigned one. Adding 999 rounds up: 4000 ms left reads as 4 and 4001
  // ms as 5.
  const int64_t left = int64_t(end) - int64_t(now);
  return left <= 0 ? 0 : int32_t((left + 999) / 1000);
}

std::string FormatCountdown(const std::string& format, int32_t seconds) {
  std::string text = FormatDataText(format.c_str(), "d", int(seconds));
  if (text.size() > 511) text.resize(511);
  return text;
}

UITextViewer* BuildMessageBoxBody(UIFrameWnd& box, const std::string& text, int kind, bool enterIsOk, int width,
                                  int height, const char* iconName) {
  int x0 = 0;
  if (iconName && *iconName) {
    auto* icon = box.NewChild<UIStaticBitmap>();
    icon->SetBitmap(iconName);
    icon->Create(icon->GetWidth(), icon->GetHeight());
    icon->Move(10, 22);
    box.AddChild(icon);
    x0 = 10 + icon->GetWidth();
  }
  // An icon pushes the text right and narrows it by the same amount, so the right margin stays 10.
  // In a box 280 wide the viewer spans 260 from x 10; with an icon 32 wide x0 is 42 and the viewer
  // spans 218 from x 52.
  UITextViewer* viewer = MakeViewer(box, x0 + 10, 22, width - x0 - 20, height - 55);
  viewer->AddText(text, int(width / 7.5), false, false);
  const int w = width, h = height;
  // The buttons hang from the bottom right corner: in a 280 x 120 box the rightmost one is at
  // (234, 96).
  switch (kind) {
    case 0:
      MakeButton(box, 179, "btn_ok", w - 46, h - 24);
      box.firstDefaultId = 179;
      break;
    case 2:
      MakeButton(box, 182, "btn_ok", w - 91, h - 24);
      MakeButton(box, 183, "btn_cancel", w - 46, h - 24);
      // Without enterIsOk both defaults name Cancel, so confirming takes a deliberate press of OK.
      box.firstDefaultId = enterIsOk ? 182 : 183;
      box.secondDefaultId = 183;
      break;
    case 4:
      MakeButton(box, 180, "btn_cancel", w - 46, h - 24);
      box.firstDefaultId = 180;
      break;
    default: break;
  }
  return viewer;
}

// --- UIMessageBox ---

void UIMessageBox::Init(const std::string& text, int kind, bool enterIsOk, int timeLimitMs,
                        const std::string& caption, int width, int height, bool modal, const char* iconName) {
  caption_ = caption;
  formatText_ = displayText_ = text;
  start_ = NowMs();
  end_ = start_ + uint32_t(timeLimitMs);
  secondsLeft_ = SecondsLeftUntil(start_, end_);
  // A limit of 0 means no countdown: the text stays as given, conversions included, and OnProcess
  // returns at once.
  autoClose_ = timeLimitMs != 0 ? 1 : 0;
  // Filled in before the body is built, so the first text shown already holds the seconds.
  // formatText_ keeps the unfilled format for the later ones.
  if (autoClose_) displayText_ = FormatCountdown(formatText_, secondsLeft_);
  modal_ = modal ? 1 : 0;
  Create(width, height);
  PlaceInScreenMiddle(*this);

  // Kind 5 is the OK box with a web link under the text.
  viewer_ = BuildMessageBoxBody(*this, displayText_, kind == 5 ? 0 : kind, enterIsOk, width, height, iconName);
  // The kinds without buttons still get a default answer, 180, the id Cancel has in kind 4.
  if (kind != 0 && kind != 2 && kind != 4 && kind != 5) firstDefaultId = 180;
  if (kind == 5) {
    auto* link = NewChild<UITextButton>();
    link->SetText(MsgText(457), 0xF4934A, 0, 12, false, false);
    link->overColour = 0xFF7864;
    link->Move(14, 70);
    link->SetId(421);
    AddChild(link);
  }
}

// Refills the viewer, so the old rows have to go first. It uses viewer_ unchecked; both callers
// test it.
void UIMessageBox::ShowText(int rowBytes) {
  viewer_->ClearItems();
  viewer_->AddText(displayText_, rowBytes, false, false);
}

void UIMessageBox::OnProcess() {
  if (autoClose_ != 1) return;
  const uint32_t now = NowMs();
  // The signed difference keeps the order right when the millisecond clock wraps: with end_ at
  // 0xFFFFFFFE and now at 5 it is 7, so the time is over. When now equals end_ the box still waits
  // for a later call.
  if (int32_t(now - end_) > 0) {
    if (UIWindowMgr* m = Manager()) m->SetModalResult(kAnswerYes);
    // Cleared so that the timed answer is given once.
    autoClose_ = 0;
    return;
  }
  const int32_t left = SecondsLeftUntil(now, end_);
  // The viewer is refilled only when the whole number of seconds changes, not on each call.
  if (left == secondsLeft_) return;
  secondsLeft_ = left;
  displayText_ = FormatCountdown(formatText_, left);
  if (viewer_) ShowText(38);
}

void UIMessageBox::OnDraw() {
  // Every caption a box is given is one of the program's own texts ("메시지"
  // for most): it is drawn in their code page, not in the edition's.
  DrawTitleBar(true, caption_, 0, true);
  DrawBodyBack(17);
}

intptr_t UIMessageBox::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  UIWindowMgr* m = Manager();
  switch (message) {
    case WindowMsg::Command:
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      // A modal box hands on whatever id was pressed and does not remove itself. Otherwise 179,
      // 182 and 183 post the deletion, and 180 leaves the box open.
      if (modal_) {
        if (m) m->SetModalResult(int32_t(a1));
      } else if ((a1 == 179 || a1 == 182 || a1 == 183) && m) {
        m->PostDeleteWindow(this);
      }
      return 0;
    case WindowMsg::SetText:
      if (a1 && viewer_) {
        // Replaces the shown text only. While a countdown runs, the next change of second shows
        // formatText_ again, which SetFormatText replaces without redrawing.
        displayText_ = reinterpret_cast<const char*>(a1);
        ShowText(38);
      }
      return 0;
    case WindowMsg::SetFormatText:
      if (a1) formatText_ = reinterpret_cast<const char*>(a1);
      return 0;
    case WindowMsg::LinkClicked:
      // Only an http or https address leaves the program.
      if (a1 == 421 && m && m->linkActions && m->linkActions->openWebPage)
        m->linkActions->openWebPage(MsgText(457));
      return 0;
    case WindowMsg::SetModal:
      modal_ = int32_t(a1);
      return 0;
    case WindowMsg::KeepText:
      keepText_ = a1 > 0;
      return 0;
    case WindowMsg::KeepsText:
      return keepText_ ? 1 : 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- UIMessageBoxAutoreturn ---

void UIMessageBoxAutoreturn::Init(const std::string& format, int timeLimitMs) {
  formatText_ = displayText_ = format;
  start_ = NowMs();
  end_ = start_ + uint32_t(timeLimitMs);
  // Rounded up as in SecondsLeftUntil, so 4500 ms starts at 5; a negative limit gives 0.
  totalSeconds_ = secondsLeft_ = timeLimitMs <= 0 ? 0 : (timeLimitMs + 999) / 1000;
  autoClose_ = timeLimitMs != 0 ? 1 : 0;
  if (autoClose_) displayText_ = FormatCountdown(formatText_, secondsLeft_);
  Create(280, 120);
  PlaceInScreenMiddle(*this);
  viewer_ = MakeViewer(*this, 10, 22, 260, 48);
  viewer_->AddText(displayText_, 38, false, false);
  bar_ = NewChild<UIBarGraph2>();
  bar_->Create(240, 15);
  bar_->Move(20, height_ - 50);
  const uint32_t back = ui_art::ColorChip(*this, 18, 2), front = ui_art::ColorChip(*this, 22, 2);
  // The chip colours are taken apart from the low byte up: red, green, blue.
  bar_->backRed = int32_t(back & 0xFF), bar_->backGreen = int32_t(back >> 8 & 0xFF);
  bar_->backBlue = int32_t(back >> 16 & 0xFF);
  bar_->barRed = int32_t(front & 0xFF), bar_->barGreen = int32_t(front >> 8 & 0xFF);
  bar_->barBlue = int32_t(front >> 16 & 0xFF);
  bar_->SetPercent(0);
  AddChild(bar_);
  MakeButton(*this, 180, "btn_cancel", 234, 96);
  firstDefaultId = 180;
}

void UIMessageBoxAutoreturn::OnProcess() {
  if (autoClose_ != 1) return;
  const uint32_t now = NowMs();
  if (int32_t(now - end_) > 0) {
    if (UIWindowMgr* m = Manager()) m->SetModalResult(kAnswerYes);
    if (bar_) bar_->SetPercent(100);
    autoClose_ = 0;
    return;
  }
  const int32_t left = SecondsLeftUntil(now, end_);
  if (left != secondsLeft_) {
    secondsLeft_ = left;
    displayText_ = FormatCountdown(formatText_, left);
    viewer_->ClearItems();
    viewer_->AddText(displayText_, 38, false, false);
  }
  // The test keeps a total of 0 out of the division. Unlike the text, the bar moves on each call.
  if (totalSeconds_ > 0 && bar_) {
    const int64_t total = int64_t(totalSeconds_) * 1000;
    // With a limit of 5000 ms and 1250 ms gone, elapsed is 1250 and the bar shows 25. A limit of
    // 4500 ms has a total of 5000, so its bar starts from 10 and still reaches 100 at the end.
    const int64_t elapsed = int64_t(now) + total - int64_t(end_);
    bar_->SetPercent(float(elapsed * 100 / total));
  }
}

void UIMessageBoxAutoreturn::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, kUi + "win_msgbox.bmp"), false);
}

intptr_t UIMessageBoxAutoreturn::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                           intptr_t a4) {
  if (message == WindowMsg::Command) {
    if (UIWindowMgr* m = Manager()) m->SetModalResult(int32_t(a1));
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// --- the manager's constructors ---

void RegisterMessageBoxes(WindowRegistry& registry) {
  registry.constructors.messageBox = [](UIWindowMgr& m, const MessageBoxSpec& spec) -> UIWindow* {
    auto* box = new UIMessageBox();
    // Adopting comes before Init, which asks the manager for the screen size. The finished box is
    // returned without being added to the window stack here.
    m.Adopt(box);
    box->Init(spec.text, spec.buttons, spec.defaultButton, spec.countdownMs, spec.caption, spec.width, spec.height,
              spec.modal, nullptr);
    return box;
  };
  registry.constructors.autoReturnBox = [](UIWindowMgr& m, const std::string& text, intptr_t value) -> UIWindow* {
    auto* box = new UIMessageBoxAutoreturn();
    m.Adopt(box);
    box->Init(text, int(value));
    return box;
  };
}
