// The chat history boxes of the composed client and the links in them. The
// boxes of the chat window scroll with the chat's dark bars, those of the
// chat-room window with a plain vertical bar and a dark horizontal one. A
// Shift-click on an inventory item puts its bracketed name into the focused
// chat line with a tag button over it; the line goes to the map server with
// the item's link code in place of the name, unless the item has left the
// inventory, which the chat refuses with a red line; the NPC's text prompt
// does the same. A shared map position goes out as its code. A chat line
// that holds an item link and a map link shows a button over each label, and
// the buttons open the item's description and start the navigation to the
// map position.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "client/navigation/ClientNavigation.h"
#include "client/ports/ClientManagerChain.h"
#include "mode/game/GameMode.h"
#include "navigation/NaviMgr.h"
#include "navigation/UINavigationV4Wnd.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/chat/UIChatRoomWnd.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIItemTag.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITextButton.h"
#include "ui/items/UIItemWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/text/TagMgr.h"

namespace {

constexpr uint16_t kPublicChat = 0x00F3;
constexpr uint32_t kShift = 16;
constexpr int kPotionId = 501;

// Holds Shift down the way the event pump tracks it: a key-down message taken
// off the queue.
class HeldShift {
 public:
  HeldShift() {
    platform::PostWindowMessage({nullptr, platform::WM_KEYDOWN, kShift, 0});
    platform::WindowMessage taken;
    while (platform::PeekWindowMessage(taken, nullptr)) {
    }
  }
  ~HeldShift() { platform::ClearWindowMessages(); }
  HeldShift(const HeldShift&) = delete;
  HeldShift& operator=(const HeldShift&) = delete;
};

class ClientChatHistoryTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    // A message table with the refusals' texts (an empty table's lines are not shown).
    std::vector<std::string> texts(4099);
    texts[3725] = "(only items held can be linked)";
    texts[3042] = "(no link tags by hand)";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    client.State().MsgStrings().LoadText(table);
    ItemTables& tables = client.State().m_itemTables;
    ITEM_DESC& desc = tables.Items()[kPotionId];
    desc.identifiedName = desc.unidentifiedName = "Red Potion";
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    ASSERT_NE(dynamic_cast<CGameMode*>(mode_.get()), nullptr);
    context_.emplace(client.GameContext());
    ASSERT_TRUE(roottest::ConnectMapLink(*context_, server_));
    client.WindowManager().SetScreenSize(800, 600);
    client.State().BuildSlashCommandTables();
    // Made at start-up with the other managers: the codec that checks links.
    ASSERT_TRUE(client.Managers().CreateManager(Manager::TagMgr));
  }
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (mode_) mode_->OnExit();
    if (context_) context_->link.Disconnect();
  }

  void HoldPotion(bool held) {
    auto& inventory = client.State().Items().inventory;
    if (held) {
      ITEM_INSTANCE potion;
      potion.index = 2;
      potion.SetItemId(kPotionId);
      potion.type = 0;
      potion.count = 5;
      potion.identified = 1;
      inventory.Add(potion, false);
    } else {
      inventory.RemoveCount(2, 5);
    }
  }

  // The text of the next packet of the id the server reads, from the byte at
  // textAt (head included) to its first 0 ("" when none comes).
  std::string NextText(uint16_t wanted, size_t textAt) {
    for (int i = 0; i < 8; ++i) {
      const testsupport::ByteString head = server_.Read(4, 1000);
      if (head.size() < 4) return {};
      const uint16_t id = uint16_t(head[0] | head[1] << 8);
      const size_t length = size_t(head[2] | head[3] << 8);
      const testsupport::ByteString body = length > 4 ? server_.Read(length - 4, 1000) : testsupport::ByteString();
      if (id != wanted || body.size() + 4 < textAt) continue;
      std::string text(body.begin() + (textAt - 4), body.end());
      if (const size_t end = text.find('\0'); end != std::string::npos) text.resize(end);
      return text;
    }
    return {};
  }
  std::string NextPublicChat() { return NextText(kPublicChat, 4); }

  // The newest row of the chat window's first history box and its colour.
  static std::pair<std::string, uint32_t> NewestRow(const UINewChatWnd& chat) {
    if (chat.HistoryBoxes().empty()) return {};
    const UIChatHisBox& box = *chat.HistoryBoxes()[0];
    if (box.Rows().empty() || box.RowColours().empty()) return {};
    return {box.Rows().back(), box.RowColours().back()};
  }

  std::unique_ptr<CMode> mode_;
  std::optional<GameModeContext> context_;
  testsupport::FakeServer server_;
};

}  // namespace

// A Shift-click links the item into the chat line; sending puts the link code
// in place of the bracketed name. An item that has left the inventory by the
// time the line goes is refused with message 3725 in red, and nothing is sent.
TEST_F(ClientChatHistoryTest, ALinkedItemGoesOutAsItsCodeWhileThePlayerHoldsIt) {
  UIWindowMgr& windows = client.WindowManager();
  auto* chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  ItemTables& tables = client.State().m_itemTables;
  ITEM_INSTANCE potion;
  potion.SetItemId(kPotionId);
  potion.identified = 1;
  const std::string code = MakeItemLinkText(tables, potion);
  struct Case {
    const char* what;
    bool heldAtSend;
    bool sent;
  } cases[] = {{"held", true, true}, {"gone before the line is sent", false, false}};
  uint32_t now = 1u << 24;
  for (const Case& c : cases) {
    HoldPotion(true);
    auto* items = dynamic_cast<UIItemWnd*>(windows.MakeWindow(WindowId::Item));
    ASSERT_NE(items, nullptr);
    items->SendMsg(nullptr, WindowMsg::Rebuild);
    if (windows.chatInput != 1) chat->ToggleChatInput();
    UIChatEditCtrl* line = chat->ChatEdit();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(windows.GetFocusEdit(), line) << c.what;
    line->SetText("buy ");
    {
      HeldShift shift;
      items->OnLBtnDown(45, 20);  // the first cell
      items->OnLBtnUp(45, 20);
    }
    EXPECT_EQ(std::string(line->GetText()), "buy <Red Potion>") << c.what;
    ASSERT_NE(line->ItemTags(), nullptr) << c.what;
    ASSERT_EQ(line->ItemTags()->tags.size(), 1u) << c.what;
    UIItemTagButton* button = line->ItemTags()->tags[0].button;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetParent(), line) << c.what;
    EXPECT_EQ(button->GetId(), 459);
    line->OnDraw();  // the frame's draw builds the send text
    if (!c.heldAtSend) HoldPotion(false);
    clock_.Set(now += 60000);
    client.State().SetInstantVar(5, 0);
    chat->SendMsg(nullptr, WindowMsg::Command, 179);  // the send button
    const std::string sent = NextPublicChat();
    if (c.sent) {
      EXPECT_NE(sent.find("buy " + code), std::string::npos) << c.what << ": " << sent;
      EXPECT_EQ(sent.find("<Red Potion>"), std::string::npos) << c.what << ": " << sent;
    } else {
      EXPECT_EQ(sent, "") << c.what;
      const auto [row, colour] = NewestRow(*chat);
      EXPECT_EQ(row, "(only items held can be linked)") << c.what;
      EXPECT_EQ(colour, 0x0000FFu) << c.what;
    }
    HoldPotion(false);
    windows.DeleteWindow(WindowId::Item);
    windows.ProcessInput(client.GetShell().mouse);
  }
}

// The navigation window shares a map position into the chat line (turning
// the line on when it is off): the line shows the position's label and goes
// out with the map link's code; a link tag typed by hand is refused with
// message 3042 and nothing goes out.
TEST_F(ClientChatHistoryTest, ASharedMapPositionGoesOutAsItsCode) {
  UIWindowMgr& windows = client.WindowManager();
  auto* chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  CNaviMgr& navi = Handlers().Adapter<ClientNavigation>()->Manager();
  navi.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  auto* window = dynamic_cast<UINavigationV4Wnd*>(windows.MakeWindow(WindowId::Navigation));
  ASSERT_NE(window, nullptr);
  const std::string code = MakeNaviLinkText("field", 12, 20);
  struct Case {
    const char* what;
    bool typedByHand;
  } cases[] = {{"shared by the navigation window", false}, {"typed by hand", true}};
  uint32_t now = 1u << 24;
  for (const Case& c : cases) {
    if (windows.chatInput == 1) chat->ToggleChatInput();
    windows.SetFocusEdit(nullptr);
    UIChatEditCtrl* line = chat->ChatEdit();
    ASSERT_NE(line, nullptr);
    if (c.typedByHand) {
      chat->ToggleChatInput();
      line->SetText("meet " + code);
    } else {
      window->ShareMapPosition("field", 12, 20);
      EXPECT_EQ(windows.chatInput, 1) << c.what;
      EXPECT_EQ(windows.GetFocusEdit(), line) << c.what;
      const std::string shown = line->GetText();
      EXPECT_EQ(shown.find("<NAVIL>"), std::string::npos) << c.what << ": " << shown;
      line->OnDraw();  // the frame's draw puts the codes into the send text
      EXPECT_FALSE(line->NaviButtons().empty()) << c.what;
    }
    clock_.Set(now += 60000);
    client.State().SetInstantVar(5, 0);
    chat->SendMsg(nullptr, WindowMsg::Command, 179);  // the send button
    const std::string sent = NextPublicChat();
    if (c.typedByHand) {
      EXPECT_EQ(sent, "") << c.what;
      EXPECT_EQ(NewestRow(*chat).first, "(no link tags by hand)") << c.what;
    } else {
      EXPECT_NE(sent.find(code), std::string::npos) << c.what << ": " << sent;
    }
  }
}

// The NPC's text prompt (0x01D4) takes an item link the same way: the line
// goes out as 0x01D5 with the link code while the player holds the item, and
// is refused with message 3725 (nothing sent, the prompt emptied) when not.
TEST_F(ClientChatHistoryTest, AnNpcPromptsItemLinkGoesOutAsItsCodeWhileThePlayerHoldsIt) {
  UIWindowMgr& windows = client.WindowManager();
  auto* chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  ITEM_INSTANCE potion;
  potion.SetItemId(kPotionId);
  potion.identified = 1;
  const std::string code = MakeItemLinkText(client.State().m_itemTables, potion);
  struct Case {
    const char* what;
    bool heldAtSend;
  } cases[] = {{"held", true}, {"gone before the answer is sent", false}};
  for (const Case& c : cases) {
    HoldPotion(true);
    auto* items = dynamic_cast<UIItemWnd*>(windows.MakeWindow(WindowId::Item));
    ASSERT_NE(items, nullptr);
    items->SendMsg(nullptr, WindowMsg::Rebuild);
    Deliver({0xD4, 0x01, 0, 0, 0, 0});  // the server's own question (NPC id 0)
    auto* prompt = dynamic_cast<UINpcTextEditDialogWnd*>(windows.GetWindow(UINpcTextEditDialogWnd::kWindowId));
    ASSERT_NE(prompt, nullptr) << c.what;
    UIWindow* field = windows.GetFocusEdit();
    ASSERT_NE(field, nullptr) << c.what;
    ASSERT_EQ(field->GetId(), UINpcTextEditDialogWnd::kFieldId) << c.what;
    {
      HeldShift shift;
      items->OnLBtnDown(45, 20);
      items->OnLBtnUp(45, 20);
    }
    prompt->OnDraw();  // the frame's draw builds the send text
    if (!c.heldAtSend) HoldPotion(false);
    prompt->SendMsg(nullptr, WindowMsg::Command, 179);  // its OK button
    const std::string sent = NextText(0x01D5, 8);
    if (c.heldAtSend) {
      EXPECT_NE(sent.find(code), std::string::npos) << c.what << ": " << sent;
      EXPECT_EQ(windows.GetWindow(UINpcTextEditDialogWnd::kWindowId), nullptr) << c.what;
    } else {
      EXPECT_EQ(sent, "") << c.what;
      const auto [row, colour] = NewestRow(*chat);
      EXPECT_EQ(row, "(only items held can be linked)") << c.what;
      EXPECT_EQ(colour, 0x0000FFu) << c.what;
      windows.DeleteWindow(UINpcTextEditDialogWnd::kWindowId);
    }
    HoldPotion(false);
    windows.DeleteWindow(WindowId::Item);
    windows.ProcessInput(client.GetShell().mouse);
  }
}

// A received line with an item link and a map link: each label has its
// button; the item button opens the item's description, the map button sets
// the navigation's target.
TEST_F(ClientChatHistoryTest, AChatLinesLinkButtonsOpenTheItemAndTheMapPosition) {
  UIWindowMgr& windows = client.WindowManager();
  auto* chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  ITEM_INSTANCE potion;
  potion.SetItemId(kPotionId);
  potion.identified = 1;
  const std::string item = MakeItemLinkText(client.State().m_itemTables, potion);
  const std::string map = MakeNaviLinkText("field", 12, 20);
  CNaviMgr& navi = Handlers().Adapter<ClientNavigation>()->Manager();
  navi.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  struct Case {
    const char* what;
    std::string text;
    int buttonId;
  } cases[] = {{"item link", "Mira : sell " + item, 459}, {"map link", "Mira : meet at " + map, 433}};
  for (const Case& c : cases) {
    windows.ChatLine(c.text.c_str(), 0xFFFFFF);
    UIWindow* button = nullptr;
    for (UIChatHisBox* box : chat->HistoryBoxes())
      for (UIWindow* child : box->GetChildren())
        if (child->GetId() == c.buttonId) button = child;
    ASSERT_NE(button, nullptr) << c.what;
    if (c.buttonId == 459) {
      auto* tag = dynamic_cast<UIItemTagButton*>(button);
      ASSERT_NE(tag, nullptr);
      EXPECT_EQ(tag->item.GetItemId(), kPotionId);
      windows.DeleteWindow(WindowId::ItemCollection);
      windows.ProcessInput(client.GetShell().mouse);
      tag->OnLBtnDown(2, 2);
      EXPECT_NE(windows.GetWindow(WindowId::ItemCollection), nullptr) << c.what;
    } else {
      auto* link = dynamic_cast<UINaviLinkButton*>(button);
      ASSERT_NE(link, nullptr);
      EXPECT_NE(link->linkText.find("field"), std::string::npos) << link->linkText;
      windows.DeleteWindow(WindowId::Navigation);
      windows.ProcessInput(client.GetShell().mouse);
      link->OnLBtnDown(2, 2);
      EXPECT_EQ(navi.GetState(), 1) << c.what;
      EXPECT_NE(windows.GetWindow(WindowId::Navigation), nullptr) << c.what;
    }
  }
}

// Each box's bars by the box's kind: the chat window's boxes both dark, the
// chat room's history a plain vertical bar over a dark horizontal one; each
// bar 13 pixels in from its edge, as long as the box (less the corner).
TEST_F(ClientChatHistoryTest, TheHistoryBoxesScrollWithTheirKindsBars) {
  UIWindowMgr& windows = client.WindowManager();
  auto* chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  auto* room = dynamic_cast<UIChatRoomWnd*>(windows.MakeWindow(WindowId::ChatRoom));
  ASSERT_NE(room, nullptr);
  ASSERT_FALSE(chat->HistoryBoxes().empty());
  struct Case {
    const char* what;
    UIChatHisBox* box;
    bool darkVertical;
  } cases[] = {{"chat window", chat->HistoryBoxes()[0], true}, {"chat room", room->History(), false}};
  for (const Case& c : cases) {
    ASSERT_NE(c.box, nullptr) << c.what;
    UIScrollBar* vertical = c.box->VerticalBar();
    UIScrollBar* horizontal = c.box->HorizontalBar();
    ASSERT_NE(vertical, nullptr) << c.what;
    ASSERT_NE(horizontal, nullptr) << c.what;
    EXPECT_EQ(dynamic_cast<UIScrollBar2*>(vertical) != nullptr, c.darkVertical) << c.what;
    EXPECT_NE(dynamic_cast<UIScrollBar2*>(horizontal), nullptr) << c.what;
    EXPECT_EQ(vertical->orientation, 1) << c.what;
    EXPECT_EQ(horizontal->orientation, 0) << c.what;
    EXPECT_EQ(vertical->GetX(), c.box->GetWidth() - 13) << c.what;
    EXPECT_EQ(horizontal->GetY(), c.box->GetHeight() - 13) << c.what;
    EXPECT_EQ(horizontal->GetWidth(), c.box->GetWidth() - 13) << c.what;
  }
}

