/*
 * Runs the three replay windows: choosing a file, the playback bar and the recording bar. Buttons
 * send a Command with their id to the parent window, whose HandleMsg turns it into messages to the
 * game or login mode and calls on the shared replay control. Label texts come from the
 * replay_texts helpers and are read afresh from the replay control when a Refresh, tick or
 * selection asks for them. The recording bar is one window with four pages, chosen by mode_ and
 * laid out by ApplyMode. RegisterReplayWindows ties the classes to their names.
 */
#include "ui/replay/UIReplayWnds.h"

#include "platform/Clock.h"
#include "script/MsgStringTable.h"
#include "script/SafeFormat.h"
#include "ui/core/ControlArt.h"
#include "ui/replay/ReplayWindowTexts.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIGauges.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

const char* const kCaption = "메시지";
using ui_art::Ui;
const std::string kReplayArt = "replay_interface\\";

// The three images are named before Create, because the button's size is taken from its bitmap
// fields. An empty tip sets no tooltip.
template <typename Button>
Button* MakeButton(UIWindow& parent, int id, int x, int y, const std::string& normal, const std::string& over,
                   const std::string& pressed, const std::string& tip) {
  auto* button = parent.NewChild<Button>();
  button->SetBitmapName(normal, 0);
  button->SetBitmapName(over, 1);
  button->SetBitmapName(pressed, 2);
  button->Create(button->bitmapWidth, button->bitmapHeight);
  button->Move(x, y);
  button->SetId(id);
  if (!tip.empty()) button->SetToolTip(tip.c_str());
  parent.AddChild(button);
  return button;
}

// A replay-interface button: name + "a.bmp" for normal and over, + "b.bmp" pressed.
template <typename Button>
Button* ReplayButton(UIWindow& parent, int id, int x, int y, const std::string& name, const std::string& tip) {
  const std::string base = Ui(kReplayArt + name);
  return MakeButton<Button>(parent, id, x, y, base + "a.bmp", base + "a.bmp", base + "b.bmp", tip);
}

UIStaticText* Label(UIWindow& parent, int width, int height, int x, int y, int red, int green, int blue) {
  auto* label = parent.NewChild<UIStaticText>();
  label->Create(width, height);
  label->Move(x, y);
  label->SetTextColor(red, green, blue);
  parent.AddChild(label);
  return label;
}

void Box(UIWindow& window, const std::string& text) {
  if (UIWindowMgr* manager = window.Manager()) manager->ShowMessageBox(text, 0, true, false, 0, kCaption, 280, 120, 0);
}

}  // namespace

// --- list and button ---

void UIReplayListBox::OnLBtnDown(int x, int y) {
  // The row is stored before the parent is told, since the selection window answers this message
  // by reading the list's selected row.
  selected = HitRow(x, y);
  Invalidate();
  if (parent_) parent_->SendMsg(this, WindowMsg::SetModeMessage);
}

void UIReplayButton::OnLBtnUp(int x, int y) {
  UIWindowMgr* manager = Manager();
  // A release counts only while this button holds the mouse capture; a disabled button ignores it.
  if (disabled || !manager || manager->GetCapture() != this) return;
  if (Inside(x, y)) {
    SetLook(1);
    if (parent_) {
      // The command may delete this button, so its serial and parent are copied to locals first.
      // After the call no member is read until the manager finds the same window under that
      // serial.
      const uint32_t serial = serial_;
      UIWindow* parent = parent_;
      parent->SendMsg(this, WindowMsg::Command, id_, value);
      if (manager->FindWindowBySerial(serial) != this) {
        // Here the button is gone and its address is only compared, never followed. The capture is
        // dropped if it still points there.
        if (manager->GetCapture() == this) manager->ReleaseCapture();
        return;
      }
      parent->SendMsg(this, WindowMsg::DisableAll);
    } else if (const ui::WindowContext* context = Context()) {
      // A button without a parent sends its command straight to the login mode.
      context->mode.SendModeMsg(LoginModeMsg::ButtonCommand, id_, value);
    }
  } else {
    SetLook(0);
  }
  // Releasing outside the button skips the command but still redraws it and gives the capture
  // back.
  Invalidate();
  manager->ReleaseCapture();
}

// --- file selection ---

void UISelectReplayDataWnd::OnCreate(int width, int height) {
  list_ = NewChild<UIReplayListBox>();
  list_->CreateList(6, 127, width - 12, height - 170, 0);
  // The list and the OK button share id 179, which is also the default id, so a Command carrying
  // it starts playback whichever control sent it.
  list_->SetId(179);
  list_->b0 = list_->b1 = list_->b2 = 240;
  AddChild(list_);
  MakeButton<UIBitmapButton>(*this, 179, 189, height - 25, Ui("btn_ok.bmp"), Ui("btn_ok_a.bmp"), Ui("btn_ok_b.bmp"), "");
  MakeButton<UIBitmapButton>(*this, 216, 234, height - 25, Ui("login_interface\\btn_exit.bmp"),
                             Ui("login_interface\\btn_exit_a.bmp"), Ui("login_interface\\btn_exit_b.bmp"), "");
  // The five labels stand 15 pixels apart, at y 35 to 95, over the area that OnDraw fills for
  // them.
  for (int k = 0; k < 5; ++k) labels_[k] = Label(*this, width - 12, 15, 12, 35 + 15 * k, 100, 100, 200);
  firstDefaultId = 179;
}

void UISelectReplayDataWnd::OnDraw() {
  DrawTitleBar(true, MsgText(2084));
  DrawBodyBack(17);
  DrawButtonBar(2, 0, 1);
  FillRect(6, 32, 268, 77, 0xFFE7E7E7);  // under the five info labels
  DrawText(6, 19, MsgText(2085), -1, 0, 12, 0, false, false);
  DrawText(6, 112, MsgText(2086), -1, 0, 12, 0, false, false);
}

// Fills the five labels from the selected file's header. With no usable selection they are
// blanked; when the file does not open or its server type has no name, they are blanked and the
// second one shows message 1969.
void UISelectReplayDataWnd::ShowReplayInfo() {
  const auto clear = [this] {
    for (UIStaticText* label : labels_) label->SetFitText("");
  };
  if (!list_ || !replay_.Select(list_->GetSelected())) {
    clear();
    return;
  }
  ui::ReplayHeader header;
  std::string texts[5];
  const bool opened = replay_.OpenSelected(&header) == 1;
  // The file is opened just for its header and closed before anything can return, so browsing the
  // list leaves no file open.
  if (opened) replay_.CloseFile();
  const MsgStringTable* table = MsgStrings();
  if (!opened || !table || !replay_texts::HeaderLabels(header, *table, texts)) {
    clear();
    labels_[1]->SetFitText(MsgText(1969));
    return;
  }
  for (int k = 0; k < 5; ++k) labels_[k]->SetFitText(texts[k].substr(0, 99));
}

// ShowReplayInfo closes the file it read, so the row is selected and opened again here. On a
// server match the file stays open for the mode message that starts playback; on a mismatch it is
// closed and message 1970 is shown.
void UISelectReplayDataWnd::StartPlayback() {
  if (!list_ || list_->GetSelected() == -1) return;
  ShowReplayInfo();
  Invalidate();
  ui::ReplayHeader header;
  if (!replay_.Select(list_->GetSelected()) || replay_.OpenSelected(&header) != 1) {
    Box(*this, MsgText(1969));
    return;
  }
  if (replay_texts::MatchesServerType(replay_.ClientServerType(), header.serverType)) {
    Context()->mode.SendModeMsg(LoginModeMsg::PlayReplay);
    // The window's context is used again on the next line, so this relies on the posted deletion
    // happening later and not at once.
    if (Manager()) Manager()->PostDeleteWindow(this);
    Context()->sound.PlayWave("버튼소리.wav");
  } else {
    replay_.CloseFile();
    Box(*this, MsgText(1970));
  }
}

intptr_t UISelectReplayDataWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  switch (message) {
    // The login mode lists the replay files, one row each.
    case WindowMsg::AddRow:
      // The argument is a pointer to the row's text, passed as an integer; null adds no row.
      if (list_ && a1) list_->AddItem(reinterpret_cast<const char*>(a1));
      return 0;
    case WindowMsg::SelectRow:
      // The list moves its selection first, so that ShowReplayInfo reads the new row.
      if (list_) list_->SendMsg(this, WindowMsg::SelectRow, a1);
      ShowReplayInfo();
      Invalidate();
      return 0;
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      if (list_) list_->SendMsg(this, message);
      ShowReplayInfo();
      Invalidate();
      return 0;
    case WindowMsg::SetModeMessage:
      ShowReplayInfo();
      Invalidate();
      return 0;
    case WindowMsg::Command:
      if (a1 == 179) {
        StartPlayback();
      } else if (a1 == 216) {
        UIWindowMgr* manager = Manager();
        // The question box hands back the answer, and the login mode is told to quit only on yes.
        // Any other answer leaves the window open.
        if (manager && manager->ShowMessageBox(MsgText(17), 2, true, false, 0, kCaption, 280, 120, 0) ==
                           kAnswerYes) {
          Context()->mode.SendModeMsg(LoginModeMsg::Quit);
          manager->PostDeleteWindow(this);
        }
      }
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- playback bar ---

void UIReplayControlWnd::OnCreate(int width, int height) {
  (void)width; (void)height;
  // The tip is the manager's hot key text, or empty when no such function is set, and then
  // MakeButton adds no tooltip. Play and pause share key 39 because they take turns in one spot.
  const auto tip = [this](int key) {
    UIWindowMgr* manager = Manager();
    return manager && manager->hotKeyText ? manager->hotKeyText(1, key) : std::string();
  };
  ReplayButton<UIBitmapButton>(*this, 398, 101, 89, "replay_stop_", "");
  ReplayButton<UIBitmapButton>(*this, 399, 149, 89, "replay_end_", "");
  ReplayButton<UIBitmapButton>(*this, 400, 53, 89, "replay_speedadd_", tip(40));
  ReplayButton<UIBitmapButton>(*this, 401, 53, 111, "replay_speedmin_", tip(41));
  play_ = ReplayButton<UIReplayButton>(*this, 396, 5, 89, "replay_start_", tip(39));
  // Pause starts hidden and outside the window; ReplayPlayPause swaps it with the play button.
  pause_ = ReplayButton<UIReplayButton>(*this, 397, -100, -100, "replay_pause_", tip(39));
  pause_->SetShow(false);
  progress_ = NewChild<UIBarGraph4>();
  progress_->Create(188, 11);
  progress_->Move(5, 72);
  progress_->noWarning = 1;
  // The bar gets the addresses of played_ and total_, the two members that OnProcess renews, so
  // they must stay in place as long as the bar reads them.
  progress_->SetValueSource(&played_, &total_);
  AddChild(progress_);
  // Gives the bar real values before the first draw.
  OnProcess();
  time_ = Label(*this, 188, 14, 8, 26, 100, 100, 200);
  speed_ = Label(*this, 188, 14, 8, 40, 100, 100, 200);
  location_ = Label(*this, 188, 14, 8, 54, 100, 100, 200);
  // Must come after the three labels are made, because RefreshTexts uses them without a null
  // check.
  RefreshTexts();
}

void UIReplayControlWnd::OnProcess() {
  played_ = int32_t(replay_.PlayTimeMs());
  total_ = int32_t(replay_.TotalTimeMs());
}

void UIReplayControlWnd::OnDraw() {
  if (const CBitmapRes* base = ui_art::Bitmap(*this, Ui(kReplayArt + "replay_base.bmp")))
    DrawBitmap(0, 0, base, false);
  else
    ClearDC(0xFFE8E8F0);
}

// Reads time, speed and place anew from the replay control. The speed message goes through the
// formatter with no arguments, and the place is left empty while the current mode type is -1.
void UIReplayControlWnd::RefreshTexts() {
  time_->SetFitText(replay_texts::PlayTimeText(MsgText(1955), replay_.PlayTimeMs(), replay_.TotalTime()));
  speed_->SetFitText(FormatDataText(MsgText(replay_texts::SpeedMessage(replay_.SpeedIndex())), ""));
  location_->SetFitText(Context()->mode.CurrentModeType() == -1 ? std::string() : replay_.LocationText());
  InvalidateAll();
}

intptr_t UIReplayControlWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  ui::ModeAccess& mode = Context()->mode;
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case 396: mode.SendModeMsg(GameModeMsg::PlayReplay); break;
        case 397: mode.SendModeMsg(GameModeMsg::PauseReplay); break;
        // Leaving the replay puts the speed back to 1.0, after the mode has had its message;
        // command 399 does the same.
        case 398:
          mode.SendModeMsg(GameModeMsg::LeaveReplay);
          replay_.SetSpeed(1.0f);
          break;
        case 399:
          // The cases goes on using mode and replay_ after this call, so the deletion has to be a
          // deferred one.
          if (Manager()) Manager()->PostDeleteWindow(this);
          mode.SendModeMsg(GameModeMsg::ReplayToLogin);
          replay_.SetSpeed(1.0f);
          break;
        case 400:
          mode.SendModeMsg(GameModeMsg::FasterReplay);
          // Refreshing after the mode message lets the speed label show the index as the mode left
          // it.
          SendMsg(this, WindowMsg::Refresh);
          break;
        case 401:
          mode.SendModeMsg(GameModeMsg::SlowerReplay);
          SendMsg(this, WindowMsg::Refresh);
          break;
        default: break;
      }
      return 0;
    // This is a toggle and not a setter: with playing_ at 0 it puts the pause button at (5, 89)
    // and hides play, and the next message reverses that. Commands 396 and 397 do not swap the
    // buttons themselves.
    case WindowMsg::ReplayPlayPause: {
      UIReplayButton* hide = playing_ == 0 ? play_ : pause_;
      UIReplayButton* show = playing_ == 0 ? pause_ : play_;
      hide->Move(-100, -100);
      hide->SetShow(false);
      show->Move(5, 89);
      show->SetShow(true);
      playing_ = playing_ == 0 ? 1 : 0;
      InvalidateAll();
      return 0;
    }
    case WindowMsg::Refresh:
      RefreshTexts();
      return 0;
    case WindowMsg::ReplayCommand:
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- recording bar ---

namespace {

// The position in this list is also the index of the option byte and of its check box. ApplyOption
// gives 0 and 9 special rules, so the order must not change.
const char* const kOptionLabels[10] = {"Basicinfo", "Equip", "Item", "Skill", "Guild",
                                       "Party", "Chatting", "Shortcut", "Status", "ALL"};
// Where each option box shows on the options page ("Guild" and "Status" never show).
struct Spot {
  int x, y;
};
// ApplyMode skips an entry with a negative x. The two skipped boxes still exist, and their bytes
// still follow the rules for boxes 0 and 9.
constexpr Spot kOptionSpots[10] = {{17, 63}, {17, 81}, {17, 99}, {17, 117}, {-100, -100},
                                   {104, 81}, {104, 99}, {104, 117}, {-100, -100}, {104, 63}};
// Indices into buttons_, used both where the buttons are made and where ApplyMode places them.
enum { kStart, kStop, kName, kOptions, kBack, kClose };

}  // namespace

UIReplayRECControlWnd::~UIReplayRECControlWnd() {
  mode_ = 0;
  lastTick_ = 0;
}

uint32_t UIReplayRECControlWnd::Now() const { return Context()->clock.TickMs(); }

// Does nothing until a Layout message has handed over a record to write to.
void UIReplayRECControlWnd::StoreLayout() {
  if (layout_) layout_->SetRect(WndInfo{x_, y_, width_, height_});
}

// Makes the controls of all four pages at once, outside the window at (-100, -100). Changing page
// later just moves and shows them, so none is created or deleted on the way.
void UIReplayRECControlWnd::OnCreate(int width, int height) {
  (void)width; (void)height;
  buttons_[kStart] = ReplayButton<UIReplayButton>(*this, 415, -100, -100, "btn_start_", MsgText(1977));
  buttons_[kStop] = ReplayButton<UIReplayButton>(*this, 416, -100, -100, "btn_stop_", MsgText(1978));
  buttons_[kName] = ReplayButton<UIBitmapButton>(*this, 417, -100, -100, "btn_start_", MsgText(1979));
  buttons_[kOptions] = ReplayButton<UIBitmapButton>(*this, 418, -100, -100, "btn_save_", MsgText(1980));
  buttons_[kBack] = ReplayButton<UIBitmapButton>(*this, 419, -100, -100, "btn_setup_", MsgText(1981));
  buttons_[kClose] = ReplayButton<UIBitmapButton>(*this, 420, -100, -100, "btn_close_", MsgText(1982));
  for (int i = 0; i < 5; ++i) {
    marks_[i] = NewChild<UIStaticBitmap>();
    marks_[i]->SetBitmap(Ui(kReplayArt + "replay_recrun_" + std::to_string(i + 1) + ".bmp"));
    // A mark whose image reports no width or height gets 20 pixels instead.
    marks_[i]->Create(marks_[i]->GetWidth() ? marks_[i]->GetWidth() : 20, marks_[i]->GetHeight() ? marks_[i]->GetHeight() : 20);
    marks_[i]->Move(-100, -100);
    AddChild(marks_[i]);
  }
  time_ = Label(*this, 50, 12, -100, -100, 255, 255, 255);
  time_->SetText("000:00:00", false);
  caption_ = Label(*this, 80, 12, -100, -100, 255, 255, 255);
  caption_->SetText(MsgText(1971), false);
  // The stored bytes are read before the boxes are made, since each box takes its first state from
  // its byte.
  replay_.GetOptionBytes(options_);
  for (int i = 0; i < 10; ++i) boxes_[i] = MakeCheckBox(208, 70, 12, kOptionLabels[i], -100, -100, options_[i] != 0, nullptr);
  nameBox_ = MakeCheckBox(208, 150, 12, "User Defined File Name", -100, -100, false, nullptr);
  repeatBox_ = MakeCheckBox(208, 150, 12, "Repeated File Check", -100, -100, false, nullptr);
  // Both flags are copied from the replay control so the boxes show the stored choice. The start
  // command later reads nameFlag_ to decide whether to ask for a name.
  nameFlag_ = replay_.UserNameFlag() ? 1 : 0;
  repeatFlag_ = replay_.RepeatFlag() ? 1 : 0;
  nameBox_->SetCheckQuiet(nameFlag_);
  repeatBox_->SetCheckQuiet(repeatFlag_);
  nameEdit_ = NewChild<UIEditCtrl>();
  nameEdit_->Create(151, 18);
  nameEdit_->Move(-100, -100);
  nameEdit_->maxLength = 80;
  nameEdit_->SetBackColor(232, 232, 232);
  nameEdit_->toolTip = MsgText(1972);
  AddChild(nameEdit_);
  nameEdit_->SetText("");
  nameEdit_->SelectAll();
  // Comes last because it places buttons, labels, marks, boxes and the edit field without checking
  // that they exist.
  ApplyMode();
  Invalidate();
}

void UIReplayRECControlWnd::Place(UIWindow* child, int x, int y) {
  child->Move(x, y);
  child->SetShow(true);
}

// Lays out the page for mode_: 0 idle, 1 recording, 2 options, 3 typing a name. Every child is
// hidden first, so a page lists only what it shows. Whoever changes mode_ must call this for the
// change to appear.
void UIReplayRECControlWnd::ApplyMode() {
  for (UIWindow* child : children_) {
    child->Move(-100, -100);
    child->SetShow(false);
  }
  int height = 34;
  switch (mode_) {
    case 0:
    case 1:
      // Start and stop share one spot, so only the one that fits the mode is placed.
      Place(buttons_[mode_ == 0 ? kStart : kStop], 110, 5);
      Place(buttons_[kOptions], 136, 5);
      Place(buttons_[kClose], 162, 5);
      // While recording, options and close are switched off. The flags are set both ways, so going
      // back to mode 0 enables the buttons again.
      buttons_[kOptions]->disabled = mode_ == 1;
      buttons_[kClose]->disabled = mode_ == 1;
      Place(time_, 32, 12);
      Place(marks_[0], 6, 5);
      // Starts the 200 ms wait of Tick from the moment this page appears.
      if (mode_ == 1) lastTick_ = Now();
      break;
    case 2:
      height = 200;
      Place(marks_[4], 6, 5);
      Place(buttons_[kBack], 162, 5);
      Place(caption_, 42, 12);
      for (int i = 0; i < 10; ++i)
        if (kOptionSpots[i].x >= 0) Place(boxes_[i], kOptionSpots[i].x, kOptionSpots[i].y);
      Place(nameBox_, 17, 160);
      Place(repeatBox_, 17, 178);
      break;
    case 3:
      Place(buttons_[kName], 162, 5);
      Place(nameEdit_, 7, 8);
      // The name field takes the keyboard focus when its page opens; ConfirmName gives it up.
      if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(nameEdit_);
      break;
    default: break;
  }
  // The options page is 200 pixels high and the others 34, so the window is resized on each page
  // change, before the redraw.
  Resize(194, height);
  SendMsg(this, WindowMsg::Refresh);
}

// Returns 1 to 4 for the running mark on show, or 0 for none. The fifth mark belongs to the
// options page and is not counted.
int UIReplayRECControlWnd::ShownMark() const {
  for (int i = 0; i < 4; ++i)
    if (marks_[i] && marks_[i]->IsShown()) return i + 1;
  return 0;
}

// The mark is chosen again on every tick, but the time text is renewed only when more than 200 ms
// have passed since the last renewal.
void UIReplayRECControlWnd::Tick() {
  const uint32_t now = Now();
  for (int i = 0; i < 4; ++i) {
    marks_[i]->Move(-100, -100);
    marks_[i]->SetShow(false);
  }
  // RecordingMark counts from 1 to 4, the array from 0.
  Place(marks_[replay_texts::RecordingMark(now) - 1], 6, 5);
  // Unsigned subtraction keeps the gap right when the tick counter wraps: from 0xFFFFFFF0 to 0x100
  // is 272 ms, so the text is renewed.
  if (now - lastTick_ <= 200) return;
  time_->SetFitText(replay_texts::RecordingTimeText(now - replay_.RecordStartMs()));
  InvalidateAll();
  lastTick_ = now;
}

void UIReplayRECControlWnd::OnDraw() {
  const int w = width_, h = height_;
  ClearDC(0xFFFF00FF);
  FillRoundBox(0, 0, w, 34, 0xF5B899);
  // Four frames, each one pixel further in than the last: at width 194 they are 194, 192, 190 and
  // 188 wide.
  DrawRoundBox(0, 0, w, 34, 0x945A63);
  DrawRoundBox(1, 1, w - 2, 32, 0xF7C6AD);
  DrawRoundBox(2, 2, w - 4, 30, 0xFFFFFF);
  DrawRoundBox(3, 3, w - 6, 28, 0xAD7B84);
  if (mode_ != 2) return;
  // The options page adds a lower panel from y 34 down, with one inner box behind the ten options
  // and one behind the two file name boxes.
  FillRoundBox(0, 34, w, h - 34, 0xDEDEDE);
  FillRoundBox(4, 38, w - 8, 95, 0xFFFFFF);
  FillRoundBox(4, 138, w - 8, 57, 0xFFFFFF);
  DrawTextOutlined(10, 42, MsgText(1973), -1, 0x7F3C00, 0xFFFFFF, 0, 12, true, false);
  DrawTextOutlined(10, 142, MsgText(1974), -1, 0x7F3C00, 0xFFFFFF, 0, 12, true, false);
}

void UIReplayRECControlWnd::OnOption(UIWindow* sender, int state) {
  if (applying_) return;  // the boxes set below report again; their rules are already applied
  if (sender == nameBox_) {
    replay_.SetUserNameFlag(state != 0);
    // The flag is read back from the replay control, so the window holds what was really stored
    // and not merely what was asked for.
    nameFlag_ = replay_.UserNameFlag() ? 1 : 0;
    return;
  }
  if (sender == repeatBox_) {
    replay_.SetRepeatFlag(state != 0);
    repeatFlag_ = replay_.RepeatFlag() ? 1 : 0;
    return;
  }
  // All the check boxes share id 208, so the sender's address tells which one changed. An unknown
  // sender is ignored.
  int box = -1;
  for (int i = 0; i < 10; ++i)
    if (boxes_[i] == sender) box = i;
  if (box < 0) return;
  // The rules work on the bytes first, then the boxes are brought into line with them. Clearing
  // box 0, for example, unchecks every other box that was on. The bytes are stored once, after the
  // loop.
  replay_texts::ApplyOption(options_, box, state);
  applying_ = true;
  for (int i = 0; i < 10; ++i)
    if (boxes_[i] && boxes_[i]->GetState() != options_[i]) boxes_[i]->SetCheckQuiet(options_[i]);
  applying_ = false;
  replay_.SetOptionBytes(options_);
}

// A refused name shows its message and changes nothing else, so the typed text stays and can be
// corrected.
void UIReplayRECControlWnd::ConfirmName() {
  std::string name;
  const int refusal = replay_texts::CheckFileName(nameEdit_->GetText(), &name);
  if (refusal) {
    Box(*this, MsgText(refusal));
    return;
  }
  // The name has to be stored before the start message is sent, so that it is in place when
  // recording begins.
  replay_.SetFileName(name);
  if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(nullptr);
  nameEdit_->SetText("");
  Context()->mode.SendModeMsg(GameModeMsg::StartReplayRecording);
  // The name page then stays open with an empty field, because mode_ is still 3.
  if (replay_.State() == 1) return;  // the recording did not start
  mode_ = 1;
  ApplyMode();
}

intptr_t UIReplayRECControlWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case 208: OnOption(sender, int(a2)); break;
        case 415:
          // With the name option on, recording does not start yet: the name page opens, and
          // command 417 starts it through ConfirmName.
          if (nameFlag_) {
            mode_ = 3;
          } else {
            mode_ = 1;
            Context()->mode.SendModeMsg(GameModeMsg::StartReplayRecording);
          }
          ApplyMode();
          break;
        case 416:
          mode_ = 0;
          ApplyMode();
          Context()->mode.SendModeMsg(GameModeMsg::StopReplayRecording);
          break;
        case 417: ConfirmName(); break;
        case 418:
          mode_ = 2;
          ApplyMode();
          break;
        case 419:
          mode_ = 0;
          ApplyMode();
          break;
        case 420:
          mode_ = 0;
          // This may destroy the window, so mode_ is set beforehand and no member is touched on
          // the way out.
          if (Manager()) Manager()->DeleteWindow(kWindowId);
          break;
        default: break;
      }
      return 0;
    case WindowMsg::Layout: {
      // The record's address is kept for StoreLayout, so the record must outlive that use. A null
      // argument clears it and leaves the window where it is.
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_) return 0;
      const int sw = Context()->screen.Width(), sh = Context()->screen.Height();
      WndInfo r = layout_->Rect();
      // A stored rectangle that is empty or not wholly on the screen is replaced in the record
      // too. On a screen 800 wide, x 700 with width 194 fails because the limit is 606, so the
      // window goes to (259, 230).
      if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x > sw - r.width || r.y > sh - r.height)
        layout_->SetRect(r = WndInfo{259, 230, 194, 34});
      // Only the position is applied; the size comes from ApplyMode.
      Move(r.x, r.y);
      return 0;
    }
    case WindowMsg::Refresh:
      InvalidateAll();
      return 0;
    case WindowMsg::StoreReplayPosition:
      replay_.StoreWindowPosition(x_, y_);
      return 0;
    case WindowMsg::ReplayTick:
      Tick();
      return 0;
    // Both messages are taken here without effect, so the base class does not see them.
    case WindowMsg::PlayReplayState:
    case WindowMsg::ReplayCommand:
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// The makers keep the pointer and follow it only when a window is created, so it must be valid
// then and not just during registration. For the recording bar, argument 1 is passed on as 1 and
// any other value as 0.
void RegisterReplayWindows(WindowRegistry& registry, ui::ReplayControl* replay) {
  registry.RegisterClass("UISelectReplayDataWnd", [replay](int) -> UIWindow* { return new UISelectReplayDataWnd(*replay); });
  registry.RegisterClass("UIReplayControlWnd", [replay](int) -> UIWindow* { return new UIReplayControlWnd(*replay); });
  registry.RegisterClass("UIReplayRECControlWnd", [replay](int argument) -> UIWindow* {
    return new UIReplayRECControlWnd(*replay, argument == 1 ? 1 : 0);
  });
}
