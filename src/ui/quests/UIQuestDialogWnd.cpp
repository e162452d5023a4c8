/*
 * Runs the NPC talk dialog as a small state machine fed by window messages. HandleMsg adds text
 * lines or menu rows, and a later message marks the page complete and turns on the buttons that
 * fit it. Answer then sends the player's reply and turns the buttons off again until another
 * message arrives. The page flag ties these together: once it is set, the next line or choice
 * first clears the old page. The same state can be written out as tagged blocks for a replay and
 * rebuilt by Restore through the same methods that live messages use.
 */
#include "ui/quests/UIQuestDialogWnd.h"

#include <algorithm>
#include <cstring>

#include "requests/quests/QuestRequests.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/npc/NpcWindowPorts.h"
#include "ui/npc/UINpcTalkWnds.h"

namespace {

// Presses closer together than this (shared with the classic NPC windows)
// are dropped.
constexpr uint32_t kClickGapMs = 300;
constexpr uint32_t kSelectedRow = 0xFF9853;

constexpr uint16_t kBegin = 22800, kEnd = 22801, kNpc = 22802, kLine = 22803, kPage = 22804, kMode = 22805,
                   kChoice = 22806, kOkShown = 22807, kNextShown = 22808, kCloseShown = 22809;

std::string DialogArt(const std::string& name) { return ui_art::Ui("UIRenewal\\dialog\\" + name); }

UIBitmapButton* MakeButton(UIWindow& parent, int id, const std::string& stem) {
  UIBitmapButton* button = AddLookButton(parent, id,
                                         {DialogArt(stem + "_normal.bmp"), DialogArt(stem + "_mouseon.bmp"),
                                          DialogArt(stem + "_pressed.bmp"), DialogArt(stem + "_disabled.bmp")});
  button->Resize(71, 34);
  // Buttons start off; a message that completes a page turns on the ones it needs.
  button->SetEnable(false);
  return button;
}

// Appends one record: a 16-bit tag, a 32-bit length, then the data. An empty record is the 6-byte
// header alone, and a 4-byte value takes 10 bytes.
void Block(std::vector<uint8_t>& out, uint16_t tag, const void* data, size_t size) {
  platform::ByteWriter w(out);
  w.U16(tag);
  w.U32(uint32_t(size));
  if (size) w.Bytes(data, size);
}

void FlagBlock(std::vector<uint8_t>& out, uint16_t tag, bool on) {
  const uint8_t flag = on ? 1 : 0;
  Block(out, tag, &flag, 1);
}

// Reads the low byte first, so 01 02 00 00 gives 513. Each byte is widened before its shift, as a
// plain int could overflow when the top byte moves up by 24 bits.
uint32_t U32At(const uint8_t* data) {
  return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
}

bool Shown(const UIWindow* window) { return window && window->IsShown(); }

}  // namespace

// --- the choices ---

void UINewSayDialog_ChooseList::SetFont(int face, int size, bool b, bool i) {
  fontFace = face;
  fontSize = size;
  bold = b ? 1 : 0;
  italic = i ? 1 : 0;
  Invalidate();
}

void UINewSayDialog_ChooseList::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  if (UIWindow* parent = GetParent()) parent->Invalidate();
  // One past the last visible row. With 10 rows, 6 per page, one extra row and firstRow 3, the end
  // is min(10, 8) = 8, so rows 3 to 7 are drawn, starting at y 0.
  const int end = std::min(RowCount(), RowsPerPage() - extraRows + firstRow);
  for (int i = std::max(firstRow, 0); i < end; ++i) {
    // The draw call takes the colour by address, so each row gets its own copy and textColour
    // stays unchanged.
    uint32_t colour = i == selected ? kSelectedRow : textColour;
    const std::string& text = RowText(i);
    DrawColorCodedTextEx(3 - hOffset, (i - firstRow) * rowHeight, text, int(text.size()), &colour, fontFace, fontSize,
                         bold != 0, italic != 0, false);
  }
}

// --- the dialog ---

UIBitmapButton* UIDakkNew_DialogWnd::Button(int id) const {
  switch (id) {
    case kNext: return next_;
    case kOk: return ok_;
    case kClose: return close_;
    default: return nullptr;
  }
}

void UIDakkNew_DialogWnd::OnCreate(int width, int height) {
  // Centres the 636-pixel text area in the width less 300. At 1920 this is 810 - 318 = 492. The
  // button offsets build on it: 565 plus the button's 71 ends exactly at the area's right edge.
  const int d = int(float(width - 300) * 0.5f - 318.0f);
  viewer_ = NewChild<UITagTextViewer>();
  viewer_->Create(636, 144);
  viewer_->background = ui_art::kKeyColour;
  viewer_->textColour = 0xF0F0F0;
  viewer_->fontSize = 14;
  viewer_->fontFlags = 1;
  const std::string art = ui_art::Ui("UIRenewal\\QuestDialog\\");
  viewer_->SetScrollBarArt(art + "scrollbtn", art + "Scrollup", art + "Scrolldown", "");
  viewer_->textWidth = width - 65;
  viewer_->SetShow(false);
  AddChild(viewer_);

  list_ = NewChild<UINewSayDialog_ChooseList>();
  list_->CreateList(d, height - 202, 636, 144, 1);
  list_->textColour = 0xFFFFFF;
  list_->fontFace = 0;
  list_->fontSize = 14;
  list_->bold = 1;
  list_->SetId(kList);
  list_->SetShow(false);
  AddChild(list_);

  next_ = MakeButton(*this, kNext, "btn_next_a");
  next_->Move(d + 565, height - 45);
  close_ = MakeButton(*this, kClose, "btn_close_a");
  close_->Move(d + 487, height - 45);
  // OK sits on the same spot as Next, which works because the message handlers never turn both on
  // for one page.
  ok_ = MakeButton(*this, kOk, "btn_ok_a");
  ok_->Move(d + 565, height - 45);
}

// Mode 1 is a fixed 696 by 250 box centred across the screen, at x 612 on a 1920 screen. Other
// values give a strip along the bottom edge. Without a context, the window's current size stands
// in for the screen's.
void UIDakkNew_DialogWnd::SetMode(int mode) {
  mode_ = mode;
  const int sw = Context() ? Context()->screen.Width() : width_;
  const int sh = Context() ? Context()->screen.Height() : height_;
  if (mode == 1) {
    Resize(696, 250);
    Move(int(float(sw - 696) * 0.5f), 200);
    // Here c is 30 and b is 312. Next and Close share b, since no message handler turns on both.
    const int c = int(696 * 0.5f - 318.0f), b = int(696 * 0.5f - 36.0f);
    if (viewer_) viewer_->Move(c, 47);
    if (next_) next_->Move(b, 206);
    if (close_) close_->Move(b, 206);
  } else {
    Resize(sw, kHeight);
    Move(0, sh - kHeight);
    const int c = int(float(sw - 300) * 0.5f - 318.0f);
    if (viewer_) viewer_->Move(c, 40);
    if (next_) next_->Move(c + 565, 197);
    if (close_) close_->Move(c + 487, 197);
  }
  Invalidate();
}

void UIDakkNew_DialogWnd::OnDraw() {
  if (mode_ == 1) {
    DrawBitmap(0, 0, ui_art::Bitmap(*this, DialogArt("mainquest_2.tga")), true);
    return;
  }
  // The strip's art is 1920 pixels wide and right-aligned to the screen.
  const CBitmapRes* strip = ui_art::Bitmap(*this, DialogArt("mainquest_1.tga"));
  // A window 1280 wide starts the art at x -640, cutting off its left third.
  DrawBitmapPart(width_ - 1920, 0, strip, true, true, 0, 0, 0, 0);
}

void UIDakkNew_DialogWnd::HideButtons() { ShowButtons(false, false, false); }

void UIDakkNew_DialogWnd::ShowButtons(bool next, bool ok, bool close) {
  if (next_) next_->SetEnable(next);
  if (ok_) ok_->SetEnable(ok);
  if (close_) close_->SetEnable(close);
}

// Resets the page flag along with the texts, so lines that follow are added to one page instead of
// each clearing the one before.
void UIDakkNew_DialogWnd::ClearPage() {
  pageShown_ = 0;
  if (viewer_) viewer_->Clear();
  if (list_) list_->ClearItems();
}

// Text and menu exclude each other: a line shows the viewer and hides the list, and AddChoice does
// the reverse. Both turn the buttons off, because the page is still being filled. A null text
// still switches the view but adds nothing.
void UIDakkNew_DialogWnd::AddLine(const char* text) {
  if (pageShown_) ClearPage();
  if (viewer_) viewer_->SetShow(true);
  if (list_) list_->SetShow(false);
  HideButtons();
  if (text && viewer_) viewer_->AddLineInView(text);
}

void UIDakkNew_DialogWnd::AddChoice(const char* text) {
  if (pageShown_) ClearPage();
  if (viewer_) viewer_->SetShow(false);
  if (list_) list_->SetShow(true);
  HideButtons();
  if (text && list_) list_->AddItem(text);
}

void UIDakkNew_DialogWnd::Answer(int control, intptr_t a2, intptr_t a3, intptr_t a4) {
  UIBitmapButton* button = Button(control);
  if (!Shown(button)) return;
  const uint32_t now = Context()->clock.TickMs();
  // Unsigned subtraction keeps the gap right when the millisecond counter wraps. An accepted press
  // restarts the gap even if nothing is sent below, such as OK without a selected row.
  if (now - services_.clickClock < kClickGapMs) return;
  services_.clickClock = now;
  ui::ModeAccess& mode = Context()->mode;
  if (control == kNext) {
    mode.SendModeMsg(int(GameModeMsg::NpcNext), npcId_);
    HideButtons();
    return;
  }
  if (control == kOk) {
    const int row = list_ ? list_->GetSelected() : -1;
    if (row < 0) return;
    // The server's choices count from 1, so the first row, 0, is sent as 1.
    const requests::Packet packet = requests::RequestQuestDialogChoice(npcId_, uint8_t(row + 1));
    Context()->commands.Send(packet.data(), packet.size());
    HideButtons();
    return;
  }
  // Close: cancels an open menu, or ends the talk the server closed.
  if (Shown(list_)) {
    mode.SendModeMsg(int(GameModeMsg::NpcChoice), -1, npcId_);
  } else if (closePending_) {
    closePending_ = 0;
    mode.SendModeMsg(int(GameModeMsg::CloseNpcDialog), npcId_);
  } else {
    return;
  }
  RecordReplayEvent(kClose, int32_t(a2), int32_t(a3), int32_t(a4));
  HideButtons();
  mode.SendModeMsg(int(GameModeMsg::EndNpcTalk));
  // Deletion stays last, so no member is used once the window may be gone.
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
}

intptr_t UIDakkNew_DialogWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      // Takes the first shown button in this order, so on a menu page the default key means OK
      // rather than Close. It goes through the normal command path, and the loop ends at once
      // because that command may delete the window.
      for (UIBitmapButton* button : {next_, ok_, close_})
        if (Shown(button)) {
          SendMsg(this, WindowMsg::Command, button->GetId());
          break;
        }
      return 0;
    case WindowMsg::Command:
      Answer(int(a1), a2, a3, a4);
      return 0;
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      if (Shown(list_)) list_->SendMsg(this, message);
      return 0;
    case WindowMsg::ShowNextButton:
      pageShown_ = 1;
      ShowButtons(true, false, false);
      Invalidate();
      return 0;
    case WindowMsg::AddDialogText:
      AddLine(reinterpret_cast<const char*>(a1));
      npcId_ = uint32_t(a2);
      return 0;
    case WindowMsg::AddChoice:
      AddChoice(reinterpret_cast<const char*>(a1));
      return 0;
    // The NPC whose menu the dialog shows (the menu packet's own id).
    case WindowMsg::SetOwnerId:
      npcId_ = uint32_t(a1);
      return 0;
    case WindowMsg::ShowCloseButton:
      HideButtons();
      Invalidate();
      return 0;
    case WindowMsg::ShowCloseOnly:
      pageShown_ = 1;
      ShowButtons(false, false, true);
      // Remembers that the talk may now be ended; Answer checks this when Close is pressed.
      closePending_ = 1;
      Invalidate();
      return 0;
    case WindowMsg::Clear:
      ClearPage();
      return 0;
    // Completes a menu page. The first row is preselected, so pressing OK straight away answers
    // with choice 1.
    case WindowMsg::NextPage:
      pageShown_ = 1;
      ShowButtons(false, true, true);
      if (list_) {
        list_->selected = 0;
        list_->Invalidate();
      }
      Invalidate();
      return 0;
    case WindowMsg::PlayReplayState:
      // The size is tested as a signed value first, because a negative one would turn into a huge
      // size_t.
      if (a1 && a2 > 0) Restore(reinterpret_cast<const uint8_t*>(a1), size_t(a2));
      return 0;
    case WindowMsg::SetDialogMode:
      SetMode(int(a1));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// Record order matters, since Restore replays them in sequence. The button flags follow the texts
// because adding a line or choice turns the buttons off, and the page flag comes after them
// because a set flag would make the next text clear the page.
std::vector<uint8_t> UIDakkNew_DialogWnd::GetReplayStateBytes() {
  std::vector<uint8_t> out;
  uint8_t value[4];
  Block(out, kBegin, nullptr, 0);
  // Writes the low byte first, matching U32At: 0x01020304 becomes 04 03 02 01.
  for (int i = 0; i < 4; ++i) value[i] = uint8_t(npcId_ >> (8 * i));
  Block(out, kNpc, value, 4);
  for (int i = 0; i < 4; ++i) value[i] = uint8_t(uint32_t(mode_) >> (8 * i));
  Block(out, kMode, value, 4);
  if (viewer_)
    for (const std::string& line : viewer_->lines) Block(out, kLine, line.data(), line.size());
  if (list_)
    for (const std::string& row : list_->Rows()) Block(out, kChoice, row.data(), row.size());
  FlagBlock(out, kOkShown, Shown(ok_));
  FlagBlock(out, kNextShown, Shown(next_));
  FlagBlock(out, kCloseShown, Shown(close_));
  FlagBlock(out, kPage, pageShown_ != 0);
  Block(out, kEnd, nullptr, 0);
  return out;
}

void UIDakkNew_DialogWnd::Restore(const uint8_t* bytes, size_t size) {
  // Data shorter than one record header, or not opening with the begin tag, leaves the current
  // dialog untouched.
  if (size < 6 || uint16_t(bytes[0] | bytes[1] << 8) != kBegin) return;
  ClearPage();
  // Records that would run past the block end the walk there.
  const bool started = WalkReplayBlocks(bytes, size, kBegin, kEnd, [this](uint16_t tag, const uint8_t* data, size_t length) {
    // The block's bytes carry no terminator, so a bounded copy supplies one for the calls below
    // that take a C string.
    const std::string text(reinterpret_cast<const char*>(data), std::min(length, kNpcReplayTextLimit));
    switch (tag) {
      case kNpc:
        if (length >= 4) npcId_ = U32At(data);
        break;
      case kMode:
        if (length >= 4) SetMode(int32_t(U32At(data)));
        break;
      case kLine: {
        const uint32_t npc = npcId_;
        AddLine(text.c_str());
        npcId_ = npc;
        break;
      }
      case kChoice: AddChoice(text.c_str()); break;
      case kOkShown:
        if (length >= 1 && ok_) ok_->SetEnable(data[0] != 0);
        break;
      case kNextShown:
        if (length >= 1 && next_) next_->SetEnable(data[0] != 0);
        break;
      case kCloseShown:
        if (length >= 1 && close_) close_->SetEnable(data[0] != 0);
        break;
      case kPage:
        if (length >= 1) pageShown_ = data[0];
        break;
      // Unknown tags are skipped, and the length checks above likewise ignore values that are too
      // short.
      default: break;
    }
  });
  if (started) Invalidate();
}

void RegisterQuestDialogWindow(WindowRegistry& registry, ui::NpcTalkServices* services) {
  // The factory keeps the plain pointer and dereferences it for every window it makes, so the
  // services must be non-null and outlive both the registry's use of it and the windows.
  registry.RegisterClass("UIDakkNew_DialogWnd", [services](int) -> UIWindow* { return new UIDakkNew_DialogWnd(*services); });
}
