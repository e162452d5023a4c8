/*
 * Runs the chat room window: a history box on the left, the member list on the right, an input
 * line below and a title with the head count. Work arrives through HandleMsg, which turns room,
 * member, chat and menu messages into calls on the methods below. The map members_ (name to role)
 * is the source for the list, and the selected row's text is the key back into it, deciding who
 * gets a whisper or a menu command. Layout goes through a borrowed LayoutRecord, which TakeLayout
 * must attach before StoreLayout has any effect. The room can also be written as tagged blocks and
 * played back through the same messages.
 */
#include "ui/chat/UIChatRoomWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/ByteWriter.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileName.h"
#include "state/queries/NameQueries.h"
#include "ui/controls/CornerGrip.h"
#include "ui/core/ControlArt.h"
#include "ui/replay/ReplayEvents.h"
#include "ui/text/TagMgr.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/chat/ChatLogFile.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/manager/UIMiniParty.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"

namespace {

// The default id and also the id of both list boxes; a Command message carrying it runs SendInput.
constexpr int kSendId = 179;
constexpr int kCloseId = 196;
constexpr int kSpeakerId = 342;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kOwnerColour = 0x808000;
constexpr size_t kNameMax = 24;

// Replay state tags.
enum : uint16_t {
  // These tags are stored in replay data, so giving one a new value makes recordings made with the
  // old value unreadable. The start and end tags frame the state, and the rest may appear between
  // them.
  kStateStart = 20500,
  kStateEnd = 20501,
  kStateLayout = 20502,
  kStateTitle = 20503,
  kStatePassword = 20504,
  kStatePublic = 20505,
  kStateCount = 20506,
  kStateLimit = 20507,
  kStateRoomId = 20508,
  kStateOwner = 20510,
  kStateMember = 20511,
};

// A fifth of the window width, rounded down: 56 at the smallest width of 280, 100 at 504.
// OnCreate, OnDraw and ResizeTo must share this figure or the dividing line and the two boxes
// drift apart.
int MemberListWidth(int width) { return width * 56 / 280; }

// Little-endian, whatever the machine. A block shorter than four bytes is filled up with zeros, so
// the two bytes 05 01 read as 261; bytes after the fourth are ignored.
int32_t ReadInt32(std::span<const uint8_t> bytes) {
  uint8_t four[4] = {};
  std::memcpy(four, bytes.data(), std::min<size_t>(bytes.size(), 4));
  return int32_t(uint32_t(four[0]) | uint32_t(four[1]) << 8 | uint32_t(four[2]) << 16 | uint32_t(four[3]) << 24);
}

// A text block of a replay state: at most 259 bytes, up to its first NUL.
std::string ReadText(std::span<const uint8_t> bytes) {
  const size_t n = std::min<size_t>(bytes.size(), 259);
  const auto* begin = reinterpret_cast<const char*>(bytes.data());
  return std::string(begin, strnlen(begin, n));
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation, drawing, layout

void UIChatRoomWnd::OnCreate(int width, int height) {
  // Set to the id that HandleMsg answers with SendInput, so a Command with the default id sends
  // the typed line.
  firstDefaultId = kSendId;
  const int m = MemberListWidth(width);

  grip_ = AddCornerGrip(*this, width, height, 7);

  input_ = NewChild<UIChatEditCtrl>();
  input_->Create(width - 30, 16);
  input_->Move(3, height - 18);
  input_->maxLength = 70;
  input_->SetBackColor(242, 242, 242);
  AddChild(input_);
  if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(input_);
  input_->SetId(489);

  history_ = NewChild<UIChatHisBox2>();
  // At width 280 the member list takes 56: the history covers columns 1 to 221, column 222 is left
  // for the line OnDraw fills, and the members cover 223 to 278. Both boxes end 21 pixels above
  // the bottom edge, leaving room for the input line at height - 18.
  history_->CreateList(1, 17, width - m - 3, height - 38, 0);
  history_->SetId(kSendId);
  AddChild(history_);

  memberList_ = NewChild<UIMemberListBox>();
  memberList_->CreateList(width - m - 1, 17, m, height - 38, 0);
  memberList_->SetId(kSendId);
  AddChild(memberList_);

  close_ = MakeCloseButton("/q", width);

  titleLabel_ = NewChild<UIStaticText>();
  titleLabel_->Create(width - 30, 15);
  titleLabel_->Move(9, 2);
  titleLabel_->SetFont(0, 12, false, false);
  AddChild(titleLabel_);
}

void UIChatRoomWnd::OnDraw() {
  const int top = DrawTitleBar(false, "");
  DrawBodyBack(top);
  const int m = MemberListWidth(width_);
  // Fills the one-pixel column left free between the history and the member list, over the same
  // height as the boxes.
  FillRect(width_ - m - 2, 17, 1, height_ - 38, ui_art::ColorChip(*this, 20, 6));
  DrawButtonBar(0);
}

// Clamps first, then rounds down to steps of 32 from the smallest size. 300 x 200 becomes 280 x
// 184; a request at or above the 512 x 384 limits becomes 504 x 376, since 512 and 384 are not
// whole steps.
void UIChatRoomWnd::SnapSize(int* width, int* height) {
  const int w = std::clamp(*width, 280, 512), h = std::clamp(*height, 120, 384);
  *width = (w - 280) / 32 * 32 + 280;
  *height = (h - 120) / 32 * 32 + 120;
}

void UIChatRoomWnd::ResizeTo(int width, int height) {
  // Snapping comes before the comparison, so a drag that stays within one 32-pixel step moves no
  // child and breaks no text again.
  SnapSize(&width, &height);
  if (width != width_ || height != height_) {
    Resize(width, height);
    const int m = MemberListWidth(width);
    if (grip_) grip_->Move(width - 15, height - 15);
    if (input_) {
      input_->Resize(width - 30, 16);
      input_->Move(3, height - 18);
    }
    if (history_) {
      history_->Resize(width - m - 3, height - 38);
      history_->Move(1, 17);
    }
    if (memberList_) {
      memberList_->ResizeBox(m, height - 38, false);
      memberList_->Move(width - m - 1, 17);
    }
    if (close_) close_->Move(width - 14, 3);
    if (titleLabel_) {
      titleLabel_->Resize(width - 30, 12);
      // The fitted text depends on the label's width, so it is made again from the full titleLine_
      // and not from what the label shows, which may already be cut.
      titleLabel_->SetFitText(titleLine_);
    }
  }
  // Done even when the size stayed the same, as the snap information is asked for after every
  // call.
  if (UIWindowMgr* manager = Manager()) manager->GetWindowSnapInfo(this);
}

// Keeps the pointer without owning it, so the record must outlive the window or be detached by
// passing null, which leaves the window where it is. StoreLayout later writes the live rectangle
// back to the same record.
void UIChatRoomWnd::TakeLayout(LayoutRecord* layout) {
  layout_ = layout;
  if (!layout) return;
  UIWindowMgr* manager = Manager();
  const int screenWidth = manager ? manager->ScreenWidth() : 640;
  const int screenHeight = manager ? manager->ScreenHeight() : 480;
  WndInfo rect = layout->Rect();
  // A saved rectangle is used only when it has at least the smallest size and lies wholly on the
  // screen, for example not after a change to a lower resolution. Otherwise the default replaces
  // it in the record too.
  const bool valid = rect.width >= 280 && rect.height >= 120 && rect.x >= 0 && rect.y >= 0 &&
                     rect.x + rect.width <= screenWidth && rect.y + rect.height <= screenHeight;
  if (!valid) {
    rect = WndInfo{500, 180, 280, 120};
    layout->SetRect(rect);
  }
  // The 7 is the code the Resize case requires before it calls ResizeTo. The size is snapped
  // there, so the window can end up smaller than the record says until StoreLayout runs.
  SendMsg(nullptr, WindowMsg::Resize, 7, rect.width, rect.height);
  Move(rect.x, rect.y);
}

void UIChatRoomWnd::StoreLayout() {
  if (layout_) layout_->SetRect(WndInfo{x_, y_, width_, height_});
}

// ---------------------------------------------------------------------------
// Messages

intptr_t UIChatRoomWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  switch (message) {
    case WindowMsg::PageUp:
    case WindowMsg::PageDown:
      if (history_ && history_->vScroll)
        history_->SendMsg(nullptr, message == WindowMsg::PageUp ? WindowMsg::ScrollUp : WindowMsg::ScrollDown);
      return 0;
    case WindowMsg::Command:
      if (a1 == kSendId) {
        SendInput();
      } else if (a1 == kCloseId) {
        Context()->mode.SendModeMsg(GameModeMsg::LeaveChatRoom);
      } else if (a1 == kSpeakerId && a2) {
        if (UIWindowMgr* manager = Manager()) manager->SelectChatListText(reinterpret_cast<const char*>(a2));
      }
      return 0;
    case WindowMsg::Resize:
      if (a1 == 7) ResizeTo(int(a2), int(a3));
      return 0;
    case WindowMsg::SetupRecord:
      if (a1) TakeRoom(*reinterpret_cast<const ui::ChatRoomInfo*>(a1));
      return 0;
    case WindowMsg::ChatLine:
      if (a1) AddChatLine(reinterpret_cast<const char*>(a1), uint32_t(a2));
      return 0;
    case WindowMsg::RoomCleared:
      if (memberList_) memberList_->ClearItems();
      members_.clear();
      return 0;
    case WindowMsg::RoomMemberAdded:
      if (a1) {
        const std::string name = reinterpret_cast<const char*>(a1);
        // The name was copied into a string first, so the map does not depend on the sender's
        // buffer. Role 0 is the owner; any other role also plays the sound.
        members_[name] = int32_t(a2);
        AddMemberRow(name, int32_t(a2));
        if (a2 != 0) Context()->sound.PlayWave("버튼소리.wav");
      }
      return 0;
    case WindowMsg::RoomMemberLeft:
      // erase returns how many entries went, so an unknown name leaves the rows untouched.
      if (a1 && members_.erase(reinterpret_cast<const char*>(a1))) RebuildMembers();
      return 0;
    case WindowMsg::RoomMemberRole:
      if (a1) {
        auto it = members_.find(reinterpret_cast<const char*>(a1));
        if (it != members_.end()) it->second = int32_t(a2);
        // The row colour comes from the role, so the rows are made again to show the change.
        RebuildMembers();
      }
      return 0;
    case WindowMsg::MenuCommand:
      RunMenuCommand(int(a1));
      return 0;
    case WindowMsg::OpenMenu:
      OpenMenu();
      return 0;
    case WindowMsg::RoomLayout:
      TakeLayout(reinterpret_cast<LayoutRecord*>(a1));
      return 0;
    case WindowMsg::PlayReplayState:
      if (a1 && a2 > 0) PlayReplayState(reinterpret_cast<const uint8_t*>(a1), size_t(a2));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// Sends the typed line as a whisper when another member is selected and the line does not start
// with '/', otherwise as a chat command. Empty input does nothing.
void UIChatRoomWnd::SendInput() {
  if (!input_) return;
  const std::string typed = input_->GetText() ? input_->GetText() : "";
  if (typed.empty()) return;
  UIWindowMgr* manager = Manager();
  // Link tags typed by hand are refused and the input is emptied. Real links travel in the edit
  // control's separate send text, which is picked up below.
  if (CTagMgr::HasLinkTag(typed)) {
    input_->SetText("");
    Context()->chat.PrintChatLine(MsgText(3042), kRed);
    return;
  }
  std::string line = typed;
  // What the edit shows can differ from what must be sent. The prepared send text wins; the item
  // link text is used only if the shown text still has a '<'. Both are taken only when not empty,
  // so line[0] below always exists.
  if (!input_->GetSendText().empty()) {
    line = input_->GetSendText();
  } else if (typed.find('<') != std::string::npos && !input_->ItemLinkSendText().empty()) {
    line = input_->ItemLinkSendText();
  }
  // Unlike the link refusal, this leaves the input as it was, so the player can correct the line.
  if (services_.LanguageType() == 1 && !IsAsciiText(line)) {
    Context()->chat.PrintChatLine(MsgText(190), kRed);
    return;
  }
  const std::string member = SelectedMember();
  if (!member.empty() && line[0] != '/' && member != services_.CharName()) {
    // The whisper message carries just the member's name, so the text has to be left with the
    // manager before the message goes out.
    if (manager) manager->SetLastChatText(line);
    Context()->mode.SendModeMsg(GameModeMsg::Whisper, reinterpret_cast<intptr_t>(member.c_str()));
  } else if (!services_.IsEmotionCommand(line)) {
    int32_t code = 0;
    std::string words[3];
    const int position = services_.ParseChatCommand(line, &code, words);
    // Keeps the line from the returned position on: position 3 in a 10-byte line keeps bytes 3 to
    // 9. A negative position leaves the last chat text as it was.
    if (position >= 0 && size_t(position) <= line.size() && manager) manager->SetLastChatText(line.substr(size_t(position)));
    // code starts at 0, so a line for which the parser sets no code goes out as 50. Codes 51 and
    // 114 are replaced as well; others pass unchanged.
    if (code == 0) code = 50;
    else if (code == 51) code = 52;
    else if (code == 114) code = 115;
    Context()->mode.SendModeMsg(GameModeMsg::SlashCommand, code, reinterpret_cast<intptr_t>(words));
  }
  // Reached by whispers, commands and emotion lines alike. The send text must be cleared with the
  // shown text, or the next line typed would be replaced by the old one at the choice above.
  input_->PushHistory();
  input_->SetText("");
  input_->ClearSendText();
  if (manager) manager->SetFocusEdit(input_);
}

void UIChatRoomWnd::TakeRoom(const ui::ChatRoomInfo& room) {
  room_ = room;
  // The title ends at the first carriage return. The cut is made on the window's own copy, so the
  // caller's record keeps its full title.
  const size_t cr = room_.title.find('\r');
  if (cr != std::string::npos) room_.title.resize(cr);
  char counts[48];
  std::snprintf(counts, sizeof counts, " (%d/%d)", room_.memberCount, room_.memberLimit);
  titleLine_ = std::string(MsgText(room_.publicFlag == 0 ? 89 : 90)) + room_.title + counts;
  // The filter works on the composed line only; room_.title stays unfiltered and is what
  // SaveChatLog and the replay state use.
  services_.FilterText(titleLine_);
  if (titleLabel_) titleLabel_->SetFitText(titleLine_);
  Invalidate();
}

// Finds who a line belongs to from its wording, join and leave notices first. On a left-to-right
// interface "Anna : hello" has " :" at 4 and gives "Anna", and a notice starting "(Anna)" drops
// the leading bracket. A phrase at position 0 does not count, and a line with no phrase gives an
// empty name.
std::string UIChatRoomWnd::SpeakerOf(const std::string& text, bool rightToLeft) {
  const size_t n = text.size();
  auto from = [&](const char* phrase, size_t* at) {
    *at = text.find(phrase);
    return *at != std::string::npos && *at > 0 && *at < n;
  };
  std::string name;
  size_t p = 0;
  if (from(")님이 입장 하였습니다.", &p) || from(")님이 퇴장 하였습니다.", &p)) {
    name = rightToLeft ? text.substr(p + 1) : text.substr(1, p - 1);
  } else if (from(" :", &p) && p < kNameMax) {
    name = rightToLeft ? text.substr(p) : text.substr(0, p);
  }
  // A name that does not fit the 24-byte speaker field is no speaker.
  if (name.size() > kNameMax) name.clear();
  return name;
}

void UIChatRoomWnd::AddChatLine(std::string text, uint32_t colour) {
  if (!history_) return;
  services_.FilterText(text);
  // The row limit grows with the window, one unit per 8 pixels: 35 at width 280, 63 at 504.
  const size_t limit = size_t(std::max(width_, 0)) * 80 / 640;
  const UIWindowMgr* manager = Manager();
  std::string speaker = SpeakerOf(text, manager && manager->RightToLeft());
  // The player's own lines are stored without a speaker name.
  if (speaker == services_.CharName()) speaker.clear();
  std::vector<std::string> lines;
  if (text.find("<ITEML>") != std::string::npos || text.find("</ITEML>") != std::string::npos) {
    // Link lines stay in one piece, because AddLine breaks them itself and a split here could cut
    // through a tag.
    lines.push_back(text);
  } else {
    SplitTextIntoLines(text, lines, limit, TextCodePage(), SIZE_MAX, TextCharsetMarks());
  }
  // Every row of a broken line gets the speaker, so each row can be traced to its name on its own.
  for (const std::string& line : lines) history_->AddLine(line, colour, speaker.c_str());
}

// ---------------------------------------------------------------------------
// Members and their menu

void UIChatRoomWnd::AddMemberRow(const std::string& name, int32_t role) {
  if (memberList_) memberList_->AddLine(name, role == 0 ? kOwnerColour : 0, nullptr);
}

void UIChatRoomWnd::RebuildMembers() {
  if (memberList_) memberList_->ClearItems();
  for (const auto& [name, role] : members_) AddMemberRow(name, role);
}

// Gives the row's text, which AddMemberRow set to the plain name, so it can be looked up in
// members_. An empty string means that no valid row is selected.
std::string UIChatRoomWnd::SelectedMember() const {
  if (!memberList_) return {};
  const int row = memberList_->GetSelected();
  return row >= 0 && row < memberList_->RowCount() ? memberList_->RowText(row) : std::string();
}

// Builds menu_ as pairs of message id and command, then shows one popup row per pair in the same
// order, because RunMenuCommand gets back only the row index. For an owner who selects a member
// open to befriending there are five rows, and index 4 is command 2.
void UIChatRoomWnd::OpenMenu() {
  menu_.clear();
  UIWindowMgr* manager = Manager();
  if (manager) manager->DeleteWindow(WindowId::Menu);
  const std::string self = services_.CharName();
  const auto own = members_.find(self);
  // No menu opens unless the player is in the member map with a role other than -1; the previous
  // popup is already gone by then.
  if (own == members_.end() || own->second == -1) return;
  const int32_t role = own->second;
  const std::string member = SelectedMember();
  if (member.empty()) {
    if (role == 0) menu_.push_back({126, 2});
    menu_.push_back({312, 11});
  } else {
    const auto selected = members_.find(member);
    if (selected == members_.end() || selected->second == -1) return;
    const bool other = member != self;
    const bool mayBefriend = services_.ServerType() != 3 && other && !(manager && manager->IsFriend(member));
    if (role == 0) {
      if (other) {
        menu_.push_back({127, 0});
        menu_.push_back({128, 1});
      }
      menu_.push_back({129, 3});
      if (mayBefriend) menu_.push_back({358, 21});
      menu_.push_back({126, 2});
    } else if (role == 1) {
      menu_.push_back({129, 3});
      if (mayBefriend) menu_.push_back({358, 21});
    }
  }
  if (menu_.empty() || !manager) return;
  UIWindow* popup = manager->MakeWindow(WindowId::Menu);
  if (!popup) return;
  for (const auto& entry : menu_)
    popup->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(MsgText(entry.first)));
  popup->SendMsg(this, WindowMsg::SetTarget, kWindowId);
  popup->SendMsg(this, WindowMsg::FitMenu);
  const int mx = manager->LastMouseX(), my = manager->LastMouseY();
  // Puts the popup one pixel past the mouse but keeps it on the screen: with a screen 800 wide, a
  // popup 100 wide and the mouse at 750, x is 700. The inner max keeps the upper bound at 1 or
  // more, since std::clamp needs a range that is not reversed.
  const int x = std::clamp(mx + 1, 1, std::max(1, manager->ScreenWidth() - popup->GetWidth()));
  const int y = std::clamp(my + 1, 1, std::max(1, manager->ScreenHeight() - popup->GetHeight()));
  popup->Move(x, y);
}

void UIChatRoomWnd::RunMenuCommand(int index) {
  // The index refers to the menu_ of the last OpenMenu call, so a stale or foreign index is
  // dropped here.
  if (index < 0 || size_t(index) >= menu_.size()) return;
  const int command = menu_[size_t(index)].second;
  // Read when the command runs, not when the menu opened, so the commands act on the row selected
  // now and skip an empty selection.
  const std::string member = SelectedMember();
  switch (command) {
    case 0:
      if (!member.empty()) Context()->mode.SendModeMsg(GameModeMsg::ExpelFromChatRoom, reinterpret_cast<intptr_t>(member.c_str()));
      return;
    case 1:
      // The 0 is the role value that the member list and OpenMenu treat as the owner's.
      if (!member.empty()) Context()->mode.SendModeMsg(GameModeMsg::SetChatRoomRole, reinterpret_cast<intptr_t>(member.c_str()), 0);
      return;
    case 2:
      if (UIWindowMgr* manager = Manager()) {
        if (UIWindow* settings = manager->MakeWindow(WindowId::ChatRoomChange))
          settings->SendMsg(this, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&services_.CurrentRoom()));
      }
      return;
    case 3:
      if (UIWindowMgr* manager = Manager())
        manager->ShowMessageBox(MsgText(191), 0, true, false, 0, "메시지", 280, 120, 0);
      return;
    case 11:
      SaveChatLog();
      return;
    case 21:
      if (!member.empty()) {
        // The friend request: the member's name in a 24-byte field.
        SendNamePacket(Context()->commands, member);
      }
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------
// Saving

bool UIChatRoomWnd::Save(const std::string& folderName, const std::string& name, bool report) {
  // SaveLog's result is used as a success sign: empty means failure, and so does a window without
  // a history box.
  return history_ && !ui::chatlog::SaveLog(*this, *history_, services_.GameFolder(), folderName, name, report).empty();
}

bool UIChatRoomWnd::SaveChatLog() { return Save("Chat", room_.title, false); }

bool UIChatRoomWnd::SaveReport() { return Save("Report", services_.CharName(), true); }

// ---------------------------------------------------------------------------
// Replays

std::vector<uint8_t> UIChatRoomWnd::GetReplayStateBytes() {
  // Each block is a 16-bit tag, a 32-bit size and the bytes, so a number takes 10 bytes and the
  // layout 22. The order matters to PlayReplayState: the room id comes after the other room fields
  // because it triggers their display, and the owner comes before the members because it clears
  // the list.
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  auto block = [&](uint16_t tag, const void* data, size_t size) {
    w.U16(tag);
    w.U32(uint32_t(size));
    w.Bytes(data, size);
  };
  auto number = [&](uint16_t tag, int32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    block(tag, bytes, 4);
  };
  block(kStateStart, nullptr, 0);
  // The attached record is preferred to the live position, so moves not yet passed to StoreLayout
  // are not in the state.
  const WndInfo held = layout_ ? layout_->Rect() : WndInfo{x_, y_, width_, height_};
  const int32_t rect[4] = {held.x, held.y, held.width, held.height};
  std::vector<uint8_t> layout;
  platform::ByteWriter lw(layout);
  for (int32_t v : rect) lw.U32(uint32_t(v));
  block(kStateLayout, layout.data(), layout.size());
  block(kStateTitle, room_.title.data(), room_.title.size());
  block(kStatePassword, room_.password.data(), room_.password.size());
  number(kStatePublic, room_.publicFlag);
  number(kStateCount, room_.memberCount);
  number(kStateLimit, room_.memberLimit);
  number(kStateRoomId, room_.roomId);
  for (const auto& [name, role] : members_)
    if (role == 0) block(kStateOwner, name.data(), name.size());
  for (const auto& [name, role] : members_)
    if (role != 0) block(kStateMember, name.data(), name.size());
  block(kStateEnd, nullptr, 0);
  return out;
}

void UIChatRoomWnd::PlayReplayState(const uint8_t* bytes, size_t size) {
  // The data must open with the start tag, low byte first: 20500 is 0x5014, so the bytes are 14
  // 50. Anything else is ignored before any state changes.
  if (size < 2 || (bytes[0] | bytes[1] << 8) != kStateStart) return;
  if (UIWindowMgr* manager = Manager()) manager->RaiseChat();
  Context()->chat.PrintChatLine(MsgText(64), 0xFFFF00);
  // A reference to the services' room, so playback changes that room as well as this window's
  // copy.
  ui::ChatRoomInfo& record = services_.CurrentRoom();
  replay_events::WalkBlockRecords(
      std::span<const uint8_t>(bytes, size), kStateStart, kStateEnd, [&](const replay_events::BlockRecord& r) {
        switch (r.tag) {
          case kStateLayout:
            if (layout_) {
              int32_t v[4] = {};
              // Stops where the block ends, leaving the other values 0. A 10-byte block gives x,
              // y, the low half of the width and a height of 0. The window itself is not moved
              // here; the rectangle goes into the record.
              for (size_t k = 0; k < 4 && r.bytes.size() > k * 4; ++k) v[k] = ReadInt32(r.bytes.subspan(k * 4));
              layout_->SetRect(WndInfo{v[0], v[1], v[2], v[3]});
            }
            break;
          case kStateTitle:
            room_.title = record.title = ReadText(r.bytes);
            break;
          case kStatePassword:
            room_.password = record.password = ReadText(r.bytes);
            break;
          case kStatePublic:
            room_.publicFlag = record.publicFlag = ReadInt32(r.bytes);
            break;
          case kStateCount:
            room_.memberCount = record.memberCount = ReadInt32(r.bytes);
            break;
          case kStateLimit:
            room_.memberLimit = record.memberLimit = ReadInt32(r.bytes);
            break;
          case kStateRoomId:
            room_.roomId = record.roomId = ReadInt32(r.bytes);
            // Sends the whole record through TakeRoom, which copies it over room_ and rebuilds the
            // title. Fields that come after this block would not show in the title.
            SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&record));
            break;
          case kStateOwner:
          case kStateMember: {
            const std::string name = ReadText(r.bytes);
            // The owner's block starts a new list, so members placed before it would be lost.
            // Members come back with role 1, whatever nonzero role they were saved with.
            if (r.tag == kStateOwner) SendMsg(nullptr, WindowMsg::RoomCleared);
            SendMsg(nullptr, WindowMsg::RoomMemberAdded, reinterpret_cast<intptr_t>(name.c_str()),
                    r.tag == kStateOwner ? 0 : 1);
            break;
          }
          default:
            break;
        }
      });
}

void RegisterChatRoomWindow(WindowRegistry& registry, ui::ChatRoomServices* services) {
  // The pointer is kept in the factory and dereferenced when a window is made, so it must not be
  // null then and must outlive the registration. The caller of the factory receives the new window
  // as a raw pointer.
  registry.RegisterClass("UIChatRoomWnd", [services](int) -> UIWindow* { return new UIChatRoomWnd(*services); });
}
