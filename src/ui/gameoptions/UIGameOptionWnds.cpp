/*
 * Builds three small command windows whose buttons mostly end in a message to the game mode or in
 * a window being closed or opened. The option window fixes its button set when it is constructed,
 * from the player's state at that moment; the rebirth window has one fixed set. The job list is
 * filled from the services when its layout arrives and again on a rebuild message, and OK hands
 * the ticks back before it sends a packet. Commands reach each window through HandleMsg, and
 * whatever a window does not handle goes on to the frame class.
 */
#include "ui/gameoptions/UIGameOptionWnds.h"

#include <cstdio>

#include "requests/booking/BookingRequests.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

namespace {

constexpr int kOk = 179, kClose = 180, kTitleClose = 196;
constexpr int kToCharSelect = 215, kQuit = 246, kToSavePoint = 247, kRiseHere = 348;
constexpr int kHotKeys = 365, kLeave = 366, kMove = 367, kGraphics = 453;
// Having this status counts the same as holding the restart item when the option window picks its
// state.
constexpr int32_t kRiseStatus = 580;

using ui_art::Ui;

UIBitmapButton* ArtButton(UIFrameWnd& frame, int id, int x, int y, const std::string& normal,
                          const std::string& over, const std::string& pressed) {
  UIBitmapButton* button = AddLookButton(frame, id, {normal, over, pressed});
  button->Move(x, y);
  return button;
}

// Without a manager nothing is closed. Callers may list other windows that should go along with
// their own.
void Close(UIWindow& window, std::initializer_list<int> ids) {
  if (UIWindowMgr* m = window.Manager())
    for (int id : ids) m->DeleteWindow(id);
}

// The result of DeleteWindow doubles as the test for an open window: only when nothing was deleted
// is a new one made.
void Toggle(UIWindow& window, int id) {
  if (UIWindowMgr* m = window.Manager())
    if (!m->DeleteWindow(id)) m->MakeWindow(id);
}

}  // namespace

// ---------------------------------------------------------------------------
// The game option window

UIEscOptionWnd::UIEscOptionWnd(ui::GameOptionServices& services) : services_(services) {
  // The conditional binds weaker than ||, so either means alone gives 2 and neither gives 1. A
  // living player skips this and keeps 0. The state is not read again, so a window already open
  // keeps its buttons if the player dies or rises.
  if (services_.PlayerDead())
    state_ = services_.HasRestartItem() || services_.HasActiveStatus(kRiseStatus) ? 2 : 1;
}

void UIEscOptionWnd::OnCreate(int width, int) {
  static constexpr struct {
    const char* stem;
    int command;
  } kButtons[] = {{"esc_01", kLeave}, {"esc_001", kGraphics}, {"esc_08", kHotKeys}, {"esc_09", kQuit},
                  {"esc_02", kClose}, {"esc_05", kRiseHere},  {"esc_10", kMove}};
  // Every button is made, whatever the state, and parked at (-100, -100) outside the window. The
  // column below moves in just those the state needs; the rest stay out of reach but can still be
  // found through Button().
  for (const auto& b : kButtons) {
    const std::string base = Ui(b.stem);
    buttons_.push_back(ArtButton(*this, b.command, -100, -100, base + "a.bmp", base + "b.bmp", base + "c.bmp"));
  }
  const int t = titleHeight_;
  // Stacks the commands in the order given, 23 apart, starting 5 below the title. The heights
  // passed are 23 per button plus 7: five give 122, two give 53, three give 76. A changed list
  // needs its height changed too.
  auto column = [&](std::initializer_list<int> commands, int height) {
    Resize(width, t + height);
    int y = t + 5;
    for (int command : commands) {
      if (UIBitmapButton* button = Button(command)) button->Move(29, y);
      y += 23;
    }
  };
  if (state_ == 0)
    column({kLeave, kGraphics, kHotKeys, kQuit, kClose}, 122);
  else if (state_ == 1)
    column({kMove, kClose}, 53);
  else
    column({kRiseHere, kMove, kClose}, 76);
}

UIBitmapButton* UIEscOptionWnd::Button(int command) const {
  for (UIBitmapButton* button : buttons_)
    if (button->GetId() == command) return button;
  return nullptr;
}

void UIEscOptionWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  char title[256];
  // A long code text is cut to fit the buffer, terminator included.
  std::snprintf(title, sizeof title, "%s (%s)", MsgText(1483), services_.CCodeText().c_str());
  // A title bar that reports no height leaves the last known one in use for the body.
  if (const int h = DrawTitleBar(true, title); h > 0) titleHeight_ = h;
  DrawBodyBack(titleHeight_);
}

intptr_t UIEscOptionWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  // Taken before any case closes the window, so the quit case can still send its message without
  // going through the window.
  ui::ModeAccess& mode = Context()->mode;
  switch (int(a1)) {
    case kClose:
    case kTitleClose: Close(*this, {kWindowId}); return 0;
    case kQuit:
      // The window goes before the quit request is made.
      Close(*this, {kWindowId});
      mode.SendModeMsg(GameModeMsg::EndNpcDialogs, 0);
      return 0;
    case kRiseHere:
      mode.SendModeMsg(GameModeMsg::RiseHere);
      Close(*this, {kWindowId});
      return 0;
    case kHotKeys: Toggle(*this, WindowId::HotKey); return 0;
    case kLeave:
      // Saving and withdrawing the advertisement come before the restart message, while the
      // character is still in play.
      services_.SaveCharacterLinkedData();
      services_.StopRecruiting();
      mode.SendModeMsg(GameModeMsg::Restart, 1);
      Close(*this, {kWindowId, WindowId::SeekParty, WindowId::Roulette});
      return 0;
    case kMove:
      // Nothing is sent unless the player answers yes; any other answer, or no manager to ask
      // through, leaves the window open.
      if (UIWindowMgr* m = Manager(); m && m->ShowMessageBox(MsgText(1548), 2, false, false, 0, "메시지", 280, 120, 0) == kAnswerYes) {
        mode.SendModeMsg(GameModeMsg::Restart, 0);
        Close(*this, {kWindowId});
      }
      return 0;
    case kGraphics: Toggle(*this, WindowId::GraphicSetting); return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---------------------------------------------------------------------------
// The rebirth window

void UIRebirthWnd::OnCreate(int, int) {
  static constexpr struct {
    const char* stem;
    int y, command;
  } kButtons[] = {{"esc_05", 22, kRiseHere}, {"esc_04", 45, kToCharSelect}, {"esc_01", 68, kToSavePoint},
                  {"esc_03", 91, kQuit},     {"esc_02", 119, kClose}};
  for (const auto& b : kButtons) {
    const std::string base = Ui(b.stem);
    ArtButton(*this, b.command, 29, b.y, base + "a.bmp", base + "b.bmp", base + "c.bmp");
  }
  firstDefaultId = kToSavePoint;
}

void UIRebirthWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  // When the background bitmap can't be had, a plain system box is drawn in its place.
  if (const CBitmapRes* back = ui_art::Bitmap(*this, Ui("win_msgbox1.bmp")))
    DrawBitmap(0, 0, back, false);
  else
    DrawSysBox(0, 0, 0, 0);
}

intptr_t UIRebirthWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  ui::ModeAccess& mode = Context()->mode;
  switch (int(a1)) {
    case kClose: Close(*this, {kWindowId}); return 0;
    case kToCharSelect:
      mode.SendModeMsg(GameModeMsg::Restart, 0);
      Close(*this, {kWindowId});
      return 0;
    case kQuit:
      Close(*this, {kWindowId});
      mode.SendModeMsg(GameModeMsg::EndNpcDialogs, 0);
      return 0;
    case kToSavePoint:
      mode.SendModeMsg(GameModeMsg::Restart, 1);
      Close(*this, {kWindowId, WindowId::Roulette});
      return 0;
    case kRiseHere:
      mode.SendModeMsg(GameModeMsg::RiseHere);
      Close(*this, {kWindowId});
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---------------------------------------------------------------------------
// The job list

void UIJobListWnd::OnCreate(int width, int height) {
  auto* caption = NewChild<UIStaticText>();
  caption->Create(width - 32, 15);
  caption->SetText("Job List", false);
  caption->Move(16, 2);
  AddChild(caption);
  MakeCloseButton(nullptr);
  ArtButton(*this, kOk, width - 92, height - 24, Ui("btn_ok.bmp"), Ui("btn_ok_a.bmp"), Ui("btn_ok_b.bmp"));
  // Box i gets id 500 + i and sits at y = 25 + 25 * i, so the six run from 25 to 150. They stay
  // hidden until FillJobs gives them a job.
  for (int i = 0; i < kJobs; ++i) {
    UICheckBox* box = MakeCheckBox(500 + i, 120, 15, "", 10, 25 + 25 * i, false, nullptr);
    box->SetBitmapsAndText(Ui("basic_interface\\grp_online.bmp"), Ui("basic_interface\\grp_offline.bmp"), "");
    box->SetShow(false);
    boxes_.push_back(box);
  }
}

// Jobs, ticks and boxes are matched by index alone. A refill overwrites ticks the player has
// changed but not yet confirmed with OK.
void UIJobListWnd::FillJobs() {
  jobs_ = services_.BookingJobs();
  // Jobs beyond the six boxes are dropped, which also keeps the list within the packet's slots.
  if (jobs_.size() > size_t(kJobs)) jobs_.resize(size_t(kJobs));
  const std::vector<bool> ticks = services_.BookingJobTicks();
  for (size_t i = 0; i < boxes_.size(); ++i) {
    UICheckBox* box = boxes_[i];
    const bool used = i < jobs_.size();
    // Boxes past the end of the list are emptied, unchecked and hidden, so a shorter list leaves
    // no old tick behind.
    box->label = used ? services_.JobName(jobs_[i]) : std::string();
    // Each box is checked as the list says.
    box->SetCheckQuiet(used && i < ticks.size() && ticks[i] ? 1 : 0);
    box->SetShow(used);
  }
  Invalidate();
}

void UIJobListWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawTitleBar(false, "");
  // The fill starts under the 17 high title and ends 21 above the bottom edge, leaving that strip
  // for the button bar.
  FillRect(0, 17, width_, height_ - 38, ui_art::ColorChip(*this, 2, 2));
  DrawButtonBar(2);
}

void UIJobListWnd::StoreLayout() {
  // Until a layout message has brought a record there is nowhere to store the position.
  if (layout_) layout_->SetRect(WndInfo{x_, y_, width_, height_});
}

std::vector<uint8_t> UIJobListWnd::JobPacket() const {
  // Breaks the build if the packet's slot count and the number of boxes drift apart, since the
  // loop below indexes both with one counter.
  static_assert(std::tuple_size_v<requests::BookingJobSlots> == size_t(kJobs));
  requests::BookingJobSlots wanted{};
  bool any = false;
  for (size_t i = 0; i < size_t(kJobs); ++i) {
    const bool ticked = i < jobs_.size() && i < boxes_.size() && boxes_[i]->GetState() != 0;
    any = any || ticked;
    // Jobs keep their own slot and are not moved up. With jobs 7, 12, 9 and the first and third
    // ticked, the slots are 7, -1, 9, -1, -1, -1.
    wanted[i] = ticked ? jobs_[i] : int16_t(-1);
  }
  // The OK command takes an empty result to mean that no job is ticked.
  if (!any) return {};
  return requests::RequestBookingJobs(wanted);
}

intptr_t UIJobListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  if (message == WindowMsg::Layout) {
    // The record is kept by pointer for StoreLayout, so it must stay valid as long as this window
    // may store into it.
    layout_ = reinterpret_cast<LayoutRecord*>(a1);
    if (layout_) {
      // A record too small or not wholly on the screen gives way to the default.
      layout_->Validate();
      const WndInfo rect = layout_->Rect();
      Move(rect.x, rect.y);
      // A record without a positive width and height sets the position only; the window keeps its
      // size.
      if (rect.width > 0 && rect.height > 0) Resize(rect.width, rect.height);
    }
    FillJobs();
    return 0;
  }
  if (message == WindowMsg::Rebuild) {
    FillJobs();
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  switch (int(a1)) {
    case kOk: {
      // The list takes the ticks first, also when none is ticked.
      std::vector<bool> ticked;
      // One entry per listed job, not per box: three jobs give three flags.
      for (size_t i = 0; i < jobs_.size(); ++i) ticked.push_back(i < boxes_.size() && boxes_[i]->GetState() != 0);
      services_.SetTickedJobs(ticked);
      const std::vector<uint8_t> packet = JobPacket();
      if (packet.empty()) {
        if (UIWindowMgr* m = Manager()) m->ShowMessageBox(MsgText(1767), 0, true, false, 0, "메시지", 280, 120, 0);
        // The window stays open here so the player can tick a job and press OK again.
        return 0;
      }
      Context()->commands.Send(packet.data(), packet.size());
      Close(*this, {kWindowId});
      return 0;
    }
    case kTitleClose: Close(*this, {kWindowId}); return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterGameOptionWindows(WindowRegistry& registry, ui::GameOptionServices* services) {
  // The lambda keeps the bare pointer, so the services must outlive every later creation through
  // the registry. With null services this window and the job list yield null, while the rebirth
  // window needs none.
  registry.RegisterClass("UIEscOptionWnd", [services](int) -> UIWindow* {
    return services ? new UIEscOptionWnd(*services) : nullptr;
  });
  registry.RegisterClass("UIRebirthWnd", [](int) -> UIWindow* { return new UIRebirthWnd(); });
  registry.RegisterClass("UIJobListWnd", [services](int) -> UIWindow* {
    return services ? new UIJobListWnd(*services) : nullptr;
  });
}
