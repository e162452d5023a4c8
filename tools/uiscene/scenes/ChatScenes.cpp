// The scene of chat lines with links: a chat history box holding item and
// map links (labels with buttons over them, a wrapped line and a link that
// starts the next row), and a yes/no message box above it, from art made here.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "ui/core/ControlArt.h"
#include "ui/text/TagMgr.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/chat/UIChatRoomWnd.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/chat/UINewChatWnd.h"
#include "scenes/ItemArt.h"
#include "fakes/ui/chat/ChatWindowPortsFakes.h"
#include "fakes/ui/info/InfoWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;


// Base art for every chat scene in this file. The frame art goes in first, so a key that is set
// again below takes the picture made here.
void AddChatArt(HarnessResources& r) {
  AddFrameArt(r);
  auto& b = r.bitmaps;
  b[kUi + "colorchip.bmp"] = Art(32, 8, [](int x, int y) -> uint32_t {
    // The chip is read as cells of 4 by 4 pixels, 8 across and 2 down. Pixel (14, 6) falls in cell
    // (3, 1) and (18, 2) in cell (4, 0), so any sample point inside a cell gives the same colour.
    const int cx = x / 4, cy = y / 4;
    if (cx == 0 && cy == 0) return 0xFFF4EFE6;  // (2, 2) body
    if (cx == 3 && cy == 1) return 0xFF6E6A60;  // (14, 6) border
    if (cx == 4 && cy == 0) return 0xFFFFFFFF;  // (18, 2) viewer background
    return 0xFF808080;
  });
  // A framed button with a tick-like bar (OK) or a cross (cancel).
  auto button = [](uint32_t fill, uint32_t mark, bool cross) {
    // The captures are copies, so the pixel function doesn't depend on the parameters of button,
    // which are gone once it returns.
    return Art(42, 20, [=](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 41 || y == 19) return 0xFF505050;
      const int cx = x - 21, cy = y - 10;
      // Both marks are measured from (21, 10). The cross is the two diagonals cut off at 5 pixels
      // each way, 11 by 11 in all; the bar is 13 wide and 3 high.
      const bool onMark = cross ? std::abs(cx) <= 5 && (cx == cy || cx == -cy) : std::abs(cx) <= 6 && std::abs(cy) <= 1;
      return onMark ? mark : fill;
    });
  };
  // The three looks of a button get the same pixels, so a change of look can't be seen in a
  // picture made with this art.
  for (const char* look : {"", "_a", "_b"}) {
    b[kUi + "btn_ok" + look + ".bmp"] = button(0xFFD8E8D0, 0xFF206020, false);
    b[kUi + "btn_cancel" + look + ".bmp"] = button(0xFFE8D8D0, 0xFF802020, true);
  }
}

class ChatFrame : public UIFrameWnd {
 public:
  void OnDraw() override {
    ClearDC(0x00403020);
    FillRect(0, 0, width_, 16, 0x00806040);
    DrawText(6, 2, "Chat", 0, 0, 12, 0x00FFFFFF, false, false);
  }
};

// Sets just what the links in this scene need; the other fields keep the defaults of
// ITEM_INSTANCE, the identified flag among them.
ITEM_INSTANCE Item(int32_t id, int32_t type, int32_t refine) {
  ITEM_INSTANCE item;
  item.SetItemId(id);
  item.type = type;
  item.refine = refine;
  return item;
}

}  // namespace

// The colour chip, frame art and OK and cancel buttons of the message boxes
// (the text scenes use them too).
void AddMessageBoxArt(HarnessResources& r) { AddChatArt(r); }

// Fills the item table, builds the frame and its history box, adds the lines, puts the message box
// above them, draws, and then takes its table entries out again.
void ChatLinks(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  AddChatArt(h.Resources());
  auto& table = h.State().m_itemTables.Items();
  // Both names are the same because Item() doesn't set the identified flag: the link reads alike
  // whichever name is looked up.
  table[13601].identifiedName = table[13601].unidentifiedName = "Main Gauche";
  table[13601].cardSlots = 3;
  table[13602].identifiedName = table[13602].unidentifiedName = "Yggdrasil Berry";

  auto* frame = new ChatFrame();
  // Adopt comes first and AddWindow last, once size and place are set. The other windows made by
  // hand in these scenes keep to this order too.
  m.Adopt(frame);
  frame->Create(300, 150);
  frame->Move(10, 80);
  m.AddWindow(frame);
  auto* box = frame->NewChild<UIChatHisBox2>();
  // The box leaves 4 pixels free at the left, right and bottom of the 300 by 150 frame: 4 + 292 =
  // 296 and 20 + 126 = 146. Its top at 20 clears the 16 pixel title bar that ChatFrame paints.
  box->CreateList(4, 20, 292, 126, 0);
  box->b0 = 0x20, box->b1 = 0x28, box->b2 = 0x38;
  frame->AddChild(box);
  box->AddText("Welcome to the market channel.", 0x00FFFF, nullptr);
  const ItemTables& kinds = h.State().m_itemTables;
  // The link is part of the line's text, built from an item with refine 7 to agree with the +7 in
  // the question box. The last argument repeats the speaker's name; the welcome line has no
  // speaker and passes null.
  box->AddLine("Ann : selling " + MakeItemLinkText(kinds, Item(13601, 4, 7)) + " cheap!", 0xFFFFFF, "Ann");
  box->AddLine("Bob : meet me at " + MakeNaviLinkText("prontera", 150, 80), 0xC0FFC0, "Bob");
  box->AddText("Cid : a long line that is broken into rows because it does not fit the box at all", 0xFFE0C0,
               "Cid");
  // Two links in one line, with enough text between them that the second one moves to the next
  // row. Shortening the words here can lose that case.
  box->AddLine("Dee : two berries " + MakeItemLinkText(kinds, Item(13602, 0, 0)) + " and a dagger " +
                   MakeItemLinkText(kinds, Item(13601, 4, 0)),
               0xFFFFFF, "Dee");

  auto* ask = new UIMessageBox();
  m.Adopt(ask);
  ask->Init("Buy the +7 Main Gauche for 5,000 zeny?", 2, true, 0, "Message", 220, 90, false, nullptr);
  ask->Move(60, 6);
  m.AddWindow(ask);

  h.Frame();
  h.Frame();
  // The table belongs to the client state and outlives the scene, so the two entries are removed.
  // This has to wait until the frames are drawn, as the links name these items.
  table.erase(13601);
  table.erase(13602);
}

namespace {

// Gives the room the player name Ann, which is also the first member added and the speaker of one
// of the lines.
class SceneRoom : public ui::FakeChatRoomServices {
 public:
  std::string CharName() override { return "Ann"; }
};

}  // namespace

// Drives the room window by messages alone up to the selected member: layout, room record,
// members, then lines. The record goes in before the members and lines that belong to the room.
void ChatRoom(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  AddChatArt(h.Resources());
  static SceneRoom services;
  auto* room = new UIChatRoomWnd(services);
  m.Adopt(room);
  room->Create(280, 120);
  m.AddWindow(room);
  LayoutRecord* layout = m.GetLayoutRecord("CHATROOMWNDINFO");
  // The rectangle is written into the manager's own record before the message goes out, because
  // the message carries just the record's address.
  layout->SetRect(WndInfo{20, 40, 376, 184});
  room->SendMsg(nullptr, WindowMsg::RoomLayout, reinterpret_cast<intptr_t>(layout));
  // Filled by position, so the values depend on the member order of ChatRoomInfo. The title has a
  // carriage return with more text behind it, which puts the window's handling of that character
  // into the scene.
  ui::ChatRoomInfo info{"Trading post\rignored", "", 1, 3, 12, 9};
  room->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&info));
  // Pair deduction turns the literals into const char pointers, so the three pairs have one type
  // and can share a list. The role is 0 for Ann and 1 for the two others; the last name is long to
  // test the width of the member list.
  for (auto [name, role] : {std::pair{"Ann", 0}, std::pair{"Bob", 1}, std::pair{"Cid the long-named merchant", 1}})
    room->SendMsg(nullptr, WindowMsg::RoomMemberAdded, reinterpret_cast<intptr_t>(name), role);
  for (const char* line : {h.Say("(Bob)님이 입장 하였습니다.", "(Bob) has joined."), "Ann : welcome, Bob!",
                           "Bob : thanks, is the dagger still for sale? a long line that wraps"})
    room->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(line), 0);
  // Set straight on the list after the members are in, so the frames below show a selected row
  // without a click.
  room->MemberList()->selected = 1;
  h.Frame();
  h.Frame();
}

namespace {

// The chat window's view of a client with two tabs, unlocked, chat mode on.
class SceneChatServices : public ui::FakeChatWindowServices {
 public:
  std::string CharName() override { return "Ann"; }
  // The tab lists and the lock are handed out by reference: the window works on the same objects
  // that the scene fills, and what it changes stays changed here.
  script::SubChatTabList& DockedTabs() override { return docked; }
  script::SubChatTabList& SplitTabs() override { return split; }
  int32_t& DragLock() override { return lock; }
  script::SubChatTabList docked, split;
  int32_t lock = 1;
};

// A grass field under the chat window, so that its translucent history shows.
class SceneField : public UIWindow {
 public:
  void OnDraw() override {
    ClearDC(0x3C8C32);
    for (int y = 0; y < height_; y += 40) FillRect(0, y, width_, 1, 0x2E6E28);
    for (int x = 0; x < width_; x += 40) FillRect(x, 0, 1, height_, 0x2E6E28);
  }
};

void AddChatWindowArt(HarnessResources& r) {
  const std::string basic = kUi + "basic_interface\\";
  auto& b = r.bitmaps;
  // The input line's background: a light bar with a darker rim.
  b[basic + "dialog_bg.bmp"] = Art(600, 24, [](int x, int y) -> uint32_t {
    if (y == 0 || y == 23 || x == 0 || x == 599) return 0xFF8E8E8E;
    return y < 12 ? 0xFFE8E4DC : 0xFFD8D4CC;
  });
  b[basic + "dialog_mid.bmp"] = Art(3, 24, [](int, int) -> uint32_t { return 0xFF8E8E8E; });
  // Small square buttons, each with its own mark colour; "_b" looks lighter.
  auto square = [](uint32_t mark, bool lit) {
    // The 4 by 4 mark covers pixels 4 to 7 both ways, the exact middle of 12. Only the fill
    // differs between the plain and the lit look; the mark colour tells the buttons apart.
    return Art(12, 12, [=](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 11 || y == 11) return 0xFF505050;
      if (x >= 4 && x <= 7 && y >= 4 && y <= 7) return mark;
      return lit ? 0xFFF8F8F8 : 0xFFD0D0D0;
    });
  };
  const std::pair<const char*, uint32_t> tops[] = {
      {"stickoff", 0xFF2060C0}, {"battle_option2", 0xFF808020}, {"battle_option", 0xFF20A040}, {"wnd_mini", 0xFFC03030}};
  for (const auto& [stem, mark] : tops) {
    b[basic + stem + "_a.bmp"] = square(mark, false);
    b[basic + stem + "_b.bmp"] = square(mark, true);
  }
  b[basic + "sys_base_off.bmp"] = square(0xFF404040, false);
  b[basic + "sys_base_on.bmp"] = square(0xFF404040, true);
  for (const char* look : {"dialog_btn0.bmp", "dialog_btn1.bmp", "dialog_btn2.bmp"})
    b[basic + look] = Art(11, 16, [](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 10 || y == 15) return 0xFF505050;
      // A triangle with its tip at the top: row 5 is 1 pixel wide, row 8 is 5 and row 11 is 7. The
      // test for y >= 5 is needed because the integer division gives 0 for rows 3 and 4 as well,
      // which would add a stem above the tip.
      return std::abs(x - 5) <= (y - 4) / 2 && y >= 5 && y <= 11 ? 0xFF303030 : 0xFFE0E0E0;
    });
  b[basic + "stickon_a.bmp"] = square(0xFF8040C0, false);
  b[basic + "stickon_b.bmp"] = square(0xFF8040C0, true);
  b[basic + "chatmode_on.bmp"] = Art(12, 9, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 11 || y == 8 ? 0xFF206020 : 0xFF60D060;
  });
  b[basic + "unlock_dragwnd.bmp"] = Art(9, 9, [](int x, int y) -> uint32_t {
    // A small padlock: rows 4 to 8 are the body. Above it the shackle has legs at x = 1 and x = 4
    // and a bar between them in row 0, so it covers just the left part of the body; the rest is
    // magenta.
    if (y >= 4) return x == 0 || x == 8 || y == 8 ? 0xFF604000 : 0xFFF0C040;
    return (x == 1 || x == 4) && y >= 1 ? 0xFF604000 : (y == 0 && x >= 1 && x <= 4 ? 0xFF604000 : 0xFFFF00FF);
  });
}

}  // namespace

namespace {

// The text is a borrowed pointer, not a copy. In the tables below kind is 0 for notices, 1 for
// open talk, 2 for a whisper and 3 for party talk, and it is passed to the window unchanged.
struct ChatLine {
  const char* text;
  uint32_t colour;
  int kind;
};

// What a chat window scene shows: the tab names, the lines, the whisper
// name and the typed text.
struct ChatTexts {
  const char* general;
  const char* party;
  const char* trade;
  std::vector<ChatLine> lines;
  const char* whisper;
  const char* typed;
};

// Shared by the two chat window scenes, which differ in their texts alone. It resets the tabs,
// lays down the field, sets up the window, then sends the lines and fills the two edit controls.
void ChatWindowWith(UiHarness& h, const ChatTexts& texts) {
  UIWindowMgr& m = h.Mgr();
  AddChatArt(h.Resources());
  AddChatWindowArt(h.Resources());
  static SceneChatServices services;
  // The services object is static and is used again by the next scene, so old tabs must go first.
  // The lock isn't reset here and keeps whatever value the last window left in it.
  services.docked.clear();
  script::SUB_CHAT_TAB general, party;
  general.name = texts.general;
  // Every option is on in the general tab. The party tab switches on option 3 and the split-off
  // tab option 1, the same numbers that the party and talk lines carry as their kind.
  std::fill(std::begin(general.options), std::end(general.options), uint8_t(1));
  party.name = texts.party;
  party.options[3] = 1;
  services.docked[0] = general;
  services.docked[1] = party;
  services.split.clear();
  script::SUB_CHAT_TAB trade;
  trade.name = texts.trade;
  trade.options[1] = 1;
  trade.values[0] = 330, trade.values[1] = 40, trade.values[2] = 280, trade.values[3] = 106;
  services.split[0] = trade;

  // Covers the whole screen and is added before the chat window, so the chat window lies on top of
  // it.
  auto* field = new SceneField();
  m.Adopt(field);
  field->Create(m.ScreenWidth(), m.ScreenHeight());
  m.AddWindow(field);

  RegisterChatWindow(m.Registry(), &services);
  auto* chat = new UINewChatWnd(services);
  m.Adopt(chat);
  chat->Create(UINewChatWnd::kDefaultWidth, 98);
  m.AddWindow(chat);
  m.chatX = 10;
  // Leaves 10 pixels under the window: on a screen 600 high y is 492 and the window ends at 590.
  // The 98 is the height given to Create above, so the two must change together.
  m.chatY = m.ScreenHeight() - 98 - 10;
  m.SetLayoutValue("M_CHATWNDSTATUS", 4);
  // Sent after the position and the status value are stored, so that both are in place when the
  // window sets itself up.
  chat->SendMsg(nullptr, WindowMsg::SetupRecord);
  chat->ToggleChatInput();
  for (const ChatLine& line : texts.lines)
    chat->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(line.text), line.colour, line.kind, 0);
  chat->WhisperEdit()->SetText(texts.whisper);
  chat->ChatEdit()->SetText(texts.typed);
  h.Frame();
  h.Frame();
}

}  // namespace

// Lines of each kind with a colour of their own, and a last one long enough to need a second row.
void ChatWindow(UiHarness& h) {
  ChatWindowWith(
      h, {"General",
          "Party",
          "Trade",
          {
              {"Welcome to the field.", 0x00FFFF, 0},
              {"Mira : hi", 0xFFFFFF, 1},
              {"Ann : hello there", 0x00FF00, 1},
              {"Kim : party meets at the gate", 0xC8FFC8, 3},
              {"(From Bob) : see you later", 0xFFFF00, 2},
              {"You cannot do that now.", 0x0000FF, 0},
              {"Mira : a longer line that runs past the width of the chat window and is broken into a second row "
               "there",
               0xFFFFFF, 1},
          },
          "Bob",
          "on my way"});
}

// The same window in Korean: the tabs, lines of every kind in their colours,
// a long mixed line that wraps, and Korean in both input fields. The chat
// window takes a line's colour codes out; the split-off tab draws its rows as
// plain text, codes and all.
void ChatWindowKorean(UiHarness& h) {
  ChatWindowWith(h, {"일반",
                     "파티",
                     "거래",
                     {
                         {"필드에 오신 것을 환영합니다.", 0x00FFFF, 0},
                         {"미라 : 안녕하세요!", 0xFFFFFF, 1},
                         {"앤 : 반가워요 ^0000FF파란색^FFFFFF 글씨도 보이나요?", 0xFFFFFF, 1},
                         {"김 : 파티는 성문 앞에서 모여요", 0xC8FFC8, 3},
                         {"(From 밥) : 이따 봐요", 0xFFFF00, 2},
                         {"지금은 할 수 없습니다.", 0x0000FF, 0},
                         {"미라 : 한글과 English가 섞인 긴 문장은 채팅 창의 너비를 넘어가면 다음 줄로 넘어가서 "
                          "이어집니다.",
                          0xFFFFFF, 1},
                     },
                     "밥",
                     "가는 중이에요"});
}

}  // namespace uiharness
