/*
 * Shows the booked dungeon's state and turns the window's buttons into mode messages or a packet.
 * Nothing about the dungeon is kept here: Headline, BodyLines, Layout and HandleMsg each read the
 * current record through facts_ when they run. A Refresh message runs Layout, which places the
 * destroy button again and asks for a redraw; OnDraw then builds its texts from Headline and
 * BodyLines.
 */
#include "ui/memorial/UIMemorialDunWnd.h"

#include <cstdio>
#include <ctime>

#include "requests/memorial/MemorialRequests.h"
#include "shell/GameModeMsg.h"
#include "shell/Helpers.h"
#include "state/memorial/MemorialRecord.h"
#include "ui/controls/UIButton.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kBorder = 0x8E8E8E;

// Builds an inline colour mark for the marked-up text calls: 65, 105, 225 gives "^4169E1". Each
// part must lie in 0 to 255 to stay two digits wide.
std::string ColourCode(int r, int g, int b) {
  char code[16];
  std::snprintf(code, sizeof code, "^%02X%02X%02X", r, g, b);
  return code;
}

std::string LocalTimeText(uint32_t when, const char* format) {
  const std::time_t t = std::time_t(when);
  std::tm local{};
  char text[128] = "";
  if (localtime_r(&t, &local) && format) std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

// A window that would pass the right or bottom edge goes to x 0 or y 310, each axis by itself: 280
// wide at x 600 on an 800 wide screen would end at 880, so x becomes 0. Negative positions pass
// through unchanged.
void UIMemorialDunWnd::Move(int x, int y) {
  UIWindowMgr* m = Manager();
  if (m) {
    if (x + width_ > m->ScreenWidth()) x = 0;
    if (y + height_ > m->ScreenHeight()) y = 310;
  } else if (const ui::WindowContext* context = Context()) {
    if (x + width_ > context->screen.Width()) x = 0;
    if (y + height_ > context->screen.Height()) y = 310;
  }
  UIFrameWnd::Move(x, y);
  // Where it now stands is where it opens next time.
  if (m) {
    // The stored place is read back after the base class has moved the window, so it is the final
    // position rather than the requested one.
    m->SetLayoutValue("MEMORIALDUNWND.X", GetX());
    m->SetLayoutValue("MEMORIALDUNWND.Y", GetY());
  }
}

void UIMemorialDunWnd::OnCreate(int, int) {
  MakeBaseButton();
  MakeCloseButton("Alt+B");
  destroy_ = NewChild<UIBasicButton>();
  destroy_->SetText(125, MsgText(3270));
  destroy_->SetId(kDestroy);
  destroy_->Move(-100, -100);
  AddChild(destroy_);
  Layout();
}

void UIMemorialDunWnd::Layout() {
  // The button exists only after OnCreate, and a Refresh may ask for a layout before that.
  if (!destroy_) return;
  // Parked first, so a lost leadership or a changed state takes the button away without a branch
  // of its own.
  destroy_->Move(-100, -100);
  if (facts_.PartyLeader() && facts_.Dungeon().state == state::MemorialRecord::kReady) destroy_->Move(41, 115);
  Invalidate();
}

std::string UIMemorialDunWnd::Headline() const {
  const state::MemorialRecord& d = facts_.Dungeon();
  const std::string framed = ColourCode(65, 105, 225) + "[" + d.name + "]" + ColourCode(0, 0, 0);
  // A state outside 0 to 2 takes the text of state 0, which keeps the message number within 1337
  // to 1339.
  const int state = d.state >= 0 && d.state <= 2 ? d.state : 0;
  std::string line;
  FormatString(line, MsgText(1337 + state), framed.c_str());
  return line;
}

// Gives one line when queued, none or one when ready, none or two when running. OnDraw tests these
// counts before it indexes the result.
std::vector<std::string> UIMemorialDunWnd::BodyLines() const {
  const state::MemorialRecord& d = facts_.Dungeon();
  std::string line;
  switch (d.state) {
    case state::MemorialRecord::kQueued:
      FormatString(line, MsgText(1342), int(d.queuePosition));
      return {line};
    case state::MemorialRecord::kReady:
      // A time of 0 means there is no deadline to show; formatting it would print a date in 1970.
      if (d.enterLimitTime == 0) return {};
      FormatString(line, MsgText(1343), LocalTimeText(d.enterLimitTime, MsgText(1260)).c_str());
      return {line};
    case state::MemorialRecord::kRunning:
      if (d.destroyTime == 0) return {};
      return {MsgText(1344), "^ff0000" + LocalTimeText(d.destroyTime, MsgText(1260)) + "^ffffff"};
    default:
      return {};
  }
}

void UIMemorialDunWnd::OnDraw() {
  // The cut corners stay see-through.
  ClearDC(ui_art::kKeyColour);
  const int w = width_, h = height_;
  DrawTitleBar(false, MsgText(1336));
  // With no room under the title bar the heights below would turn negative.
  if (h <= 17) return;
  FillRect(0, 17, w, h - 19, 0xFFFFFF);
  FillRect(1, h - 2, w - 2, 1, 0xFFFFFF);
  FillRect(2, h - 1, w - 4, 1, 0xFFFFFF);
  // The colour is passed by address, so it is set back to 0 before the body is drawn and nothing
  // left by the headline carries over.
  uint32_t colour = 0;
  const std::string headline = Headline();
  DrawColorCodedText((w - GetMarkupTextWidth(headline, 0, 12, false)) / 2, 30, headline, 0, &colour, 0, 12, false);
  const std::vector<std::string> body = BodyLines();
  const int state = facts_.Dungeon().state;
  if (state == state::MemorialRecord::kQueued && !body.empty()) {
    colour = 0;
    DrawColorCodedText((w - GetMarkupTextWidth(body[0], 0, 12, false)) / 2, (h - 17) / 2, body[0], 0, &colour, 0, 12,
                       false);
  } else if (state == state::MemorialRecord::kReady && !body.empty()) {
    std::vector<std::string> lines;
    SplitMarkupTextByWidth(body[0], lines, w - 20, 0, 12, false);
    colour = 0;
    if (lines.size() == 1) {
      DrawColorCodedText((w - GetMarkupTextWidth(lines[0], 0, 12, false)) / 2, 55, lines[0], 0, &colour, 0, 12,
                         false);
    } else {
      // Wrapped lines are centred as a block, 17 pixels apart: with h 160 and two lines, (160 - 34
      // - 72) / 2 + 40 puts them at 67 and 84.
      int y = (h - int(lines.size()) * 17 - 72) / 2 + 40;
      for (const std::string& line : lines) {
        DrawColorCodedText(10, y, line, 0, &colour, 0, 12, false);
        y += 17;
      }
    }
  } else if (state == state::MemorialRecord::kRunning && body.size() == 2) {
    colour = 0;
    DrawColorCodedText(10, 55, body[0], 0, &colour, 0, 12, false);
    DrawColorCodedText((w - GetMarkupTextWidth(body[1], 0, 12, false)) / 2, 75, body[1], 0, &colour, 0, 12, false);
  }
  // A one-pixel border with cut corners.
  struct Span {
    int x, y, width, height;
  };
  for (const Span& r : {Span{2, 0, w - 4, 1}, Span{1, 1, 1, 1}, Span{0, 2, 1, h - 4}, Span{1, h - 2, 1, 1},
                        Span{w - 2, 1, 1, 1}, Span{w - 1, 2, 1, h - 4}, Span{2, h - 1, w - 4, 1},
                        Span{w - 2, h - 2, 1, 1}})
    FillRect(r.x, r.y, r.width, r.height, kBorder);
}

intptr_t UIMemorialDunWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  const ui::WindowContext* context = Context();
  if (message == WindowMsg::Refresh) {
    Layout();
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  const int32_t state = facts_.Dungeon().state;
  if (a1 == kClose) {
    SetShow(false);
    // The shown flag is cleared only for a running dungeon; in other states closing just hides the
    // window.
    if (state == state::MemorialRecord::kRunning) facts_.SetShown(false);
  } else if (a1 == kDestroy) {
    // Leadership is asked again at the click, as it may have changed since Layout last placed the
    // button.
    if (context && facts_.PartyLeader()) context->mode.SendModeMsg(GameModeMsg::DestroyMemorialDungeon);
  } else if (a1 == kDelete) {
    // No member is read after this call, which matters if the manager destroys the window at once.
    if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
  } else if (a1 == kCancelRequest && context && state != state::MemorialRecord::kRunning) {
    // The booking's cancel request (command 0 while queued, 1 when ready).
    const requests::Packet packet =
        requests::RequestMemorialDungeonCommand(state == state::MemorialRecord::kReady ? 1 : 0);
    context->commands.Send(packet.data(), packet.size());
  }
  return 0;
}

void RegisterMemorialWindow(WindowRegistry& registry, ui::MemorialFacts* facts) {
  // Without facts the class stays unregistered. The pointer is kept by the factory, so the facts
  // must outlive the registry's use of it and each window made.
  if (!facts) return;
  registry.RegisterClass("UIMemorialDunWnd", [facts](int) -> UIWindow* { return new UIMemorialDunWnd(*facts); });
}
