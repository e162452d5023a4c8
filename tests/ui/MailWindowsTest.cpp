// The mail windows: the inbox's list request with wide ids, reading a mail by
// its whole id, expired mails leaving the list, paging over exactly six
// mails, message tags of players' mails shown as written; the contents
// window's buttons by mailbox and attachments; the compose window's checks
// before it hands a mail to the game mode, and its item links.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "TagFixtures.h"
#include "UiFixture.h"
#include "state/ClientState.h"
#include "state/mail/OutgoingMail.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIItemTag.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UIEditCustom.h"
#include "ui/mail/MailWindowKit.h"
#include "ui/text/TagMgr.h"
#include "ui/mail/UIQydexComposeWnd.h"
#include "ui/mail/UIQydexContentsWnd.h"
#include "ui/mail/UIQydexInboxWnd.h"
#include "fakes/ui/mail/MailWindowPortsFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;

constexpr int64_t kNow = 1'000'000;
constexpr int64_t kWide = 0x1'0000'0005;

class FakeMailData : public FakeMailWindowData {
 public:
  state::MailBoxes* Boxes() override { return &boxes; }
  int64_t Now() override { return now; }
  ITEM_INSTANCE MailAttachment(int slot) override { return slots[size_t(slot)]; }
  state::MailBoxes boxes;
  int64_t now = kNow;
  std::array<ITEM_INSTANCE, 5> slots;
};

class MailWindowsTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  void TearDown() override { m.RemoveAllWindows(); }
  // A mail as the whole-account list adds it (a new unread one counts).
  void Add(int kind, int64_t id, uint8_t read, uint8_t flags, const std::string& sender, int seconds = 3600,
           const std::string& title = "Hello") {
    state::MailListEntry e;
    e.id = id, e.read = read, e.flags = flags, e.sender = sender, e.remainingSeconds = seconds, e.title = title;
    data.boxes.AddListed(kind, e, kNow,
                         [](std::string_view name) { return name == "Friend"; });
  }
  template <class W>
  W* Open(int width, int height) {
    return uiharness::Place(m, new W(data), 10, 10, width, height);
  }
  FakeMailData data;
};

TEST_F(MailWindowsTest, TheInboxAsksForTheListWithTheLastIdsAndReadsByTheWholeId) {
  Add(0, kWide, 0, 0, "Friend");
  Add(0, 9, 1, 0, "Friend");
  Add(2, 3, 1, 0, "Friend");
  auto* inbox = Open<UIQydexInboxWnd>(309, 416);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  // 0x0AC0: the general, returned and notice mailboxes' smallest ids.
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0xC0, 0x0A, 9, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(data.boxes.listComplete, 0);
  data.boxes.listComplete = 1;
  inbox->ReadMail(kWide);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 194);
  EXPECT_EQ(static_cast<int64_t>(h.Mode().messages[0].a), kWide);
  EXPECT_EQ(inbox->View(), (std::vector<int64_t>{kWide, 9}));  // unread first
}

// The inbox asks for the list after the ids it holds, a deleted mail's
// included, and only then forgets the deleted mails.
TEST_F(MailWindowsTest, TheInboxAsksBeforeItForgetsDeletedMails) {
  Add(0, 9, 1, 0, "Friend");
  Add(0, 4, 1, 0, "Friend");
  data.boxes.MarkDeleted(0, 4);
  Open<UIQydexInboxWnd>(309, 416);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0xC0, 0x0A, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(data.boxes.Find(0, 4), nullptr);
}

// The refresh, write and page buttons name themselves on hover.
TEST_F(MailWindowsTest, TheInboxButtonsHaveToolTips) {
  auto* inbox = Open<UIQydexInboxWnd>(309, 416);
  const struct {
    int id, message;
  } cases[] = {{UIQydexInboxWnd::kRefreshId, 2849},
               {UIQydexInboxWnd::kWriteId, 1026},
               {UIQydexInboxWnd::kPrevId, 1297},
               {UIQydexInboxWnd::kNextId, 1298}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const UIButton* button = nullptr;
    for (UIWindow* child : inbox->GetChildren())
      if (child->GetId() == c.id) button = dynamic_cast<const UIButton*>(child);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip, inbox->MsgText(c.message));
    EXPECT_FALSE(button->toolTip.empty());
  }
}

TEST_F(MailWindowsTest, AnExpiredMailLeavesItsListWhenItsRowIsDrawn) {
  Add(0, 1, 0, 0, "Friend", 3600);
  Add(0, 2, 0, 0, "Friend", 60);
  Open<UIQydexInboxWnd>(309, 416);
  data.boxes.listComplete = 1;
  data.now = kNow + 120;
  h.Frame();
  EXPECT_EQ(data.boxes.Find(0, 2), nullptr);
  EXPECT_NE(data.boxes.Find(0, 1), nullptr);
  EXPECT_EQ(data.boxes.UnreadCount(), 1);
}

TEST_F(MailWindowsTest, NextPageWalksOnlyWhatTheListHolds) {
  for (int64_t id = 1; id <= 6; ++id) Add(0, id, 1, 0, "Friend");
  auto* inbox = Open<UIQydexInboxWnd>(309, 416);
  data.boxes.listComplete = 1;
  inbox->SendMsg(nullptr, WindowMsg::Command, UIQydexInboxWnd::kNextId);
  EXPECT_EQ(inbox->Page(), 0);
  Add(0, 7, 1, 0, "Friend");
  inbox->SendMsg(nullptr, WindowMsg::Command, UIQydexInboxWnd::kNextId);
  EXPECT_EQ(inbox->Page(), 1);
}

// The search tab: the mails of all three mailboxes whose title (or sender)
// holds the text byte for byte, unread first; a result is read, deleted and
// drawn as the mail of its own mailbox.
TEST_F(MailWindowsTest, TheSearchTabListsMatchesOfEveryMailboxUnreadFirst) {
  using Entry = UIQydexInboxWnd::Entry;
  Add(0, 10, 1, 0, "Friend", 3600, "Trade offer");
  Add(0, 11, 0, 0, "Stranger", 3600, "trade");
  Add(1, 20, 0, 0, "GM", 3600, "Trade news");
  Add(2, 30, 1, 0, "Friend", 3600, "Returned trade");
  auto* inbox = Open<UIQydexInboxWnd>(309, 416);
  data.boxes.listComplete = 1;
  const struct {
    bool byTitle;
    const char* text;
    std::vector<Entry> found;
  } cases[] = {
      {true, "Trade", {{1, 20}, {0, 10}}},
      {true, "trade", {{0, 11}, {2, 30}}},  // case matters
      {false, "Friend", {{0, 10}, {2, 30}}},
      {false, "", {{0, 11}, {1, 20}, {0, 10}, {2, 30}}},
      {true, "nothing", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.byTitle)
      inbox->SearchByTitle(c.text);
    else
      inbox->SearchBySender(c.text);
    EXPECT_EQ(inbox->Results(), c.found);
  }

  // The search line: the sender radio, the edit's text, the button; the search tab shows.
  inbox->OnLBtnDown(80, 72);
  EXPECT_FALSE(inbox->SearchesTitles());
  inbox->SearchEdit()->SetText("Friend");
  inbox->SendMsg(nullptr, WindowMsg::Command, UIQydexInboxWnd::kSearchId);
  EXPECT_TRUE(inbox->Searching());
  EXPECT_EQ(inbox->Entries(), (std::vector<Entry>{{0, 10}, {2, 30}}));
  h.Frame();  // the returned mail's row draws with its mailbox's icon and note
  // Reading a result names the mailbox it came from.
  inbox->ReadMail(30, inbox->Entries()[1].kind);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 194);
  EXPECT_EQ(h.Mode().messages[0].a, 30);
  EXPECT_EQ(h.Mode().messages[0].b, 2);
  // Checked results are deleted from their own mailboxes.
  inbox->ToggleRow(0);
  inbox->ToggleRow(1);
  h.Mode().messages.clear();
  uiharness::RegisterHarnessWindows(m);
  h.Script([](uiharness::UiHarness& harness) { harness.Mgr().SetModalResult(kAnswerYes); });
  inbox->SendMsg(nullptr, WindowMsg::Command, UIQydexInboxWnd::kDeleteCheckedId);
  ASSERT_EQ(h.Mode().messages.size(), 2u);
  EXPECT_EQ(h.Mode().messages[0].b, 0);
  EXPECT_EQ(h.Mode().messages[1].b, 2);
  // A mailbox tab ends the search.
  inbox->ShowTab(1);
  EXPECT_FALSE(inbox->Searching());
  EXPECT_EQ(inbox->Entries(), (std::vector<Entry>{{1, 20}}));
}

// Enter in the search edit searches; the write button waits while a barter
// window is open; a stranger's mail is said in red before the question.
TEST_F(MailWindowsTest, EnterSearchesWriteWaitsForBarterAndStrangersAreSaidInRed) {
  Add(0, 10, 1, 0, "Friend", 3600, "Trade offer");
  Add(0, 11, 0, 0, "Stranger", 3600, "trade");
  auto* inbox = Open<UIQydexInboxWnd>(309, 416);
  data.boxes.listComplete = 1;
  inbox->SearchEdit()->SetText("Trade");
  inbox->SendMsg(inbox->SearchEdit(), WindowMsg::DefaultCommand);
  EXPECT_TRUE(inbox->Searching());
  EXPECT_EQ(inbox->Entries(), (std::vector<UIQydexInboxWnd::Entry>{{0, 10}}));

  h.Mode().messages.clear();
  uitest::UiTest::Open(WindowId::Bartermarket);
  inbox->SendMsg(nullptr, WindowMsg::Command, UIQydexInboxWnd::kWriteId);
  EXPECT_TRUE(h.Mode().messages.empty());
  m.DeleteWindow(WindowId::Bartermarket);
  inbox->SendMsg(nullptr, WindowMsg::Command, UIQydexInboxWnd::kWriteId);
  EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{268});

  uiharness::RegisterHarnessWindows(m);
  h.Script([](uiharness::UiHarness& harness) { harness.Mgr().SetModalResult(kAnswerNo); });
  h.Chat().lines.clear();
  inbox->ReadMail(11, 0);
  ASSERT_FALSE(h.Chat().lines.empty());
  EXPECT_EQ(h.Chat().lines[0].second, 0x0000FFu);
}

TEST_F(MailWindowsTest, OnlyMailsFromTheGameHaveTheirMessageTagsRead) {
  const struct {
    int kind;
    uint8_t flags;
    const char* sender;
    bool read;
  } cases[] = {{0, 0, "Stranger", false}, {0, 0, "Friend", false}, {1, 0, "Staff", true},
               {0, 8, "Staff", true},     {0, 0, "<MSG>3</MSG>", true}};
  UIWindow* probe = Top("probe", 0, 0, 1, 1);
  for (const auto& c : cases) {
    state::MailInfo mail;
    mail.sender = c.sender;
    mail.flags = c.flags;
    mail.title = "<NR>Win <MSG>3</MSG>";
    const mail_ui::ShownMail shown = mail_ui::Shown(*probe, c.kind, mail);
    EXPECT_TRUE(shown.noReply);
    EXPECT_EQ(shown.title.find("<MSG>") == std::string::npos, c.read) << c.sender << " " << shown.title;
  }
}

TEST_F(MailWindowsTest, TheContentsWindowOffersWhatTheMailAllows) {
  const struct {
    const char* what;
    int kind;
    uint8_t flags;
    const char* sender;
    const char* title;
    int64_t zeny;
    int items;
    std::vector<int> shown;
  } cases[] = {
      {"zeny only", 0, 2, "Friend", "Hi", 100, 0, {185, 300, 206}},
      {"neither", 0, 0, "Friend", "Hi", 0, 0, {300, 206}},
      {"items from a stranger", 0, 4, "Stranger", "Hi", 0, 1, {184, 305, 300, 206}},
      {"a notice", 1, 6, "Staff", "Hi", 5, 1, {184, 185, 206}},
      {"no answer", 0, 8, "Staff", "Hi", 0, 0, {206}},
  };
  for (const auto& c : cases) {
    data.boxes = state::MailBoxes();
    Add(c.kind, kWide, 0, c.flags, c.sender, 3600, c.title);
    data.boxes.Open(c.kind, kWide, "text", c.zeny, uint8_t(c.items));
    auto* contents = Open<UIQydexContentsWnd>(300, 400);
    std::vector<int> shown;
    for (int id : {184, 185, 305, 300, 206})
      if (UIButton* b = contents->Control(id); b && b->IsShown()) shown.push_back(id);
    EXPECT_EQ(shown, c.shown) << c.what;
    m.RemoveAllWindows();
  }
}

// The body of both the compose and the contents window has the mail's own
// bar, 5 pixels from its right edge with 5-pixel arrows.
TEST_F(MailWindowsTest, TheBodyHasTheMailsOwnBar) {
  Add(0, kWide, 0, 0, "Friend", 3600, "Hi");
  data.boxes.Open(0, kWide, "text", 0, {});
  auto* contents = Open<UIQydexContentsWnd>(300, 400);
  auto* compose = Open<UIQydexComposeWnd>(300, 333);
  for (UIEditCtrl3* body : {contents->Body(), compose->Body()}) {
    ASSERT_NE(body, nullptr);
    auto* bar = dynamic_cast<UIQydexScrollBar*>(body->Bar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetX(), body->GetWidth() - 5);
    EXPECT_EQ(bar->arrowSize, 5);
  }
}

// A map link in the body becomes its link button in the contents window.
TEST_F(MailWindowsTest, AMapLinkInTheBodyIsALink) {
  Add(0, kWide, 0, 0, "Friend", 3600, "Hi");
  data.boxes.Open(0, kWide, "meet " + MakeNaviLinkText("abc", 150, 80), 0, {});
  auto* contents = Open<UIQydexContentsWnd>(300, 400);
  ASSERT_NE(contents->Body(), nullptr);
  EXPECT_EQ(contents->Body()->NaviButtons().size(), 1u);
  EXPECT_STREQ(contents->Body()->GetText(), "meet <abc 150,80>");
}

// The attached items are the used attachment slots in slot order (the
// empty ones between them are passed over); a balloon over the second names
// it at (30 + 34, 290).
TEST_F(MailWindowsTest, AttachedItemsHaveBalloons) {
  Add(0, kWide, 0, 4, "Friend", 3600, "Gift");
  ITEM_INSTANCE item;
  item.count = 1;
  item.identified = 1;
  item.SetItemId(501);
  data.slots[0] = item;
  item.SetItemId(502);
  data.slots[3] = item;
  data.boxes.Open(0, kWide, "text", 0, 2);
  auto* contents = Open<UIQydexContentsWnd>(300, 400);
  EXPECT_EQ(contents->ItemIndexAt(31, 320), -1) << "the items come with the window's rebuild message";
  contents->SendMsg(nullptr, WindowMsg::Rebuild);
  EXPECT_EQ(contents->ItemIndexAt(30, 320), -1);  // on the first slot's edge
  EXPECT_EQ(contents->ItemIndexAt(31, 320), 0);
  EXPECT_EQ(contents->ItemIndexAt(70, 320), 1);
  EXPECT_EQ(contents->ItemIndexAt(110, 320), -1);  // no third item
  h.Mode().balloons.clear();
  contents->OnMouseHover(70, 320);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  int ax = 0, ay = 0;
  contents->GetAbsolutePos(&ax, &ay);
  EXPECT_EQ(h.Mode().balloons[0].x, ax + 64);
  EXPECT_EQ(h.Mode().balloons[0].y, ay + 290);
  EXPECT_FALSE(h.Mode().balloons[0].text.empty());
}

TEST_F(MailWindowsTest, ANoReplyTitleDisablesTheReplyAndDeletingWithAttachmentsIsRefused) {
  Add(0, kWide, 0, 2, "Friend", 3600, "<NR>Closed");
  data.boxes.Open(0, kWide, "text", 100, {});
  auto* contents = Open<UIQydexContentsWnd>(300, 400);
  EXPECT_EQ(contents->TitleText(), "Closed");
  ASSERT_NE(contents->Control(300), nullptr);
  EXPECT_TRUE(contents->Control(300)->IsDisabled());
  contents->SendMsg(nullptr, WindowMsg::Command, UIQydexContentsWnd::kDeleteId);
  EXPECT_TRUE(h.Mode().messages.empty());
  ASSERT_FALSE(h.Chat().lines.empty());
  // Taking the zeny sends 0x09F1 with the whole id and greys the button until the answer.
  contents->SendMsg(nullptr, WindowMsg::Command, UIQydexContentsWnd::kReceiveZenyId);
  ASSERT_FALSE(h.Commands().packets.empty());
  EXPECT_EQ(h.Commands().packets.back(), (Bytes{0xF1, 0x09, 5, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(contents->Control(185)->IsDisabled());
  contents->SendMsg(nullptr, WindowMsg::EnableButton, 185);
  EXPECT_FALSE(contents->Control(185)->IsDisabled());
}

TEST_F(MailWindowsTest, TheComposeWindowChecksBeforeItHandsTheMailOver) {
  state::OutgoingMail sent;
  int handed = 0;
  h.Mode().forward = [&](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
    if (message == 192) sent = *reinterpret_cast<const state::OutgoingMail*>(a), ++handed;
    return 0;
  };
  const struct {
    const char* what;
    const char* title;
    size_t body;
    bool confirmed;
    bool handed;
  } cases[] = {
      {"the initial title", "TITLE", 10, true, true},
      {"a title of 4", "Four", 10, true, true},
      {"a title of 3", "Two", 10, true, false},
      {"a title of 50", nullptr, 10, true, true},
      {"a body of 1000", "Title", 1000, true, true},
      {"no name check", "Title", 10, false, false},
  };
  for (const auto& c : cases) {
    handed = 0;
    auto* compose = Open<UIQydexComposeWnd>(300, 333);
    compose->Recipient()->SetText("Friend");
    if (c.confirmed) compose->ShowRecipient(150002, 1, 10, "Friend");
    compose->Title()->SetText(c.title ? c.title : std::string(50, 't'));
    compose->Body()->SetText(std::string(c.body, 'b'));
    compose->SendMsg(nullptr, WindowMsg::Command, UIQydexComposeWnd::kSendId);
    EXPECT_EQ(handed, c.handed ? 1 : 0) << c.what;
    if (c.handed) {
      EXPECT_EQ(sent.receiverId, 150002u);
      EXPECT_EQ(sent.receiverName, "Friend");
      EXPECT_EQ(sent.body.size(), c.body);
    }
    m.RemoveAllWindows();
  }
}

// The body's item links are tags of the body's item-tag control: a button
// over each in the mail colour, a name cut to half the body's width, three
// links at most, link codes in the mail sent, and the control gone once the
// body holds no tag.
TEST_F(MailWindowsTest, TheComposeWindowsItemLinksAreTagsOfTheBody) {
  uitest::ScopedItemKinds kinds{h.State().m_itemTables};
  kinds.Add(1201, "Knife", 2);
  kinds.Add(501, "Potion of the very long name that no half body holds", 0);
  auto item = [](int32_t id, int32_t type) {
    ITEM_INSTANCE made;
    made.SetItemId(id);
    made.type = type;
    return made;
  };
  state::OutgoingMail sent;
  h.Mode().forward = [&](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
    if (message == 192) sent = *reinterpret_cast<const state::OutgoingMail*>(a);
    return 0;
  };
  auto* compose = Open<UIQydexComposeWnd>(300, 333);
  compose->Body()->SetText("see ");
  ASSERT_TRUE(compose->AddItemLink(item(1201, 4)));
  EXPECT_EQ(std::string(compose->Body()->GetText()), "see <Knife>");
  ASSERT_NE(compose->ItemTags(), nullptr);
  UIItemTagButton* button = compose->ItemTags()->tags[0].button;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetParent(), compose);
  EXPECT_EQ(button->textColour, UIQydexComposeWnd::kItemLinkColour);

  ASSERT_TRUE(compose->AddItemLink(item(501, 0)));
  const std::string text = compose->Body()->GetText();
  EXPECT_NE(text.find("...>"), std::string::npos) << text;
  EXPECT_EQ(text.find("no half body holds"), std::string::npos) << text;
  ASSERT_TRUE(compose->AddItemLink(item(1201, 4)));
  EXPECT_FALSE(compose->AddItemLink(item(1201, 4)));  // a fourth link
  compose->OnDraw();
  EXPECT_EQ(compose->ItemTags()->tags.size(), 3u);

  compose->Recipient()->SetText("Friend");
  compose->ShowRecipient(150002, 1, 10, "Friend");
  compose->SendMsg(nullptr, WindowMsg::Command, UIQydexComposeWnd::kSendId);
  EXPECT_EQ(sent.body.rfind("see <ITEML>", 0), 0u) << sent.body;
  size_t codes = 0;
  for (size_t at = sent.body.find("<ITEML>"); at != std::string::npos; at = sent.body.find("<ITEML>", at + 1)) ++codes;
  EXPECT_EQ(codes, 3u) << sent.body;
  EXPECT_EQ(sent.body.find("<Knife>"), std::string::npos) << sent.body;

  // The tags go with their text (one checked away per draw, the rest with the
  // next draw's reordering), then the control.
  compose->Body()->SetText("plain");
  compose->OnDraw();
  compose->OnDraw();
  EXPECT_EQ(compose->ItemTags(), nullptr);
  for (UIWindow* child : compose->GetChildren()) EXPECT_EQ(dynamic_cast<UIItemTagButton*>(child), nullptr);
}

TEST_F(MailWindowsTest, TheNameCheckSendsTheNameWithTheKnownFlag) {
  auto* compose = Open<UIQydexComposeWnd>(300, 333);
  compose->Recipient()->SetText("Mira");
  compose->SendMsg(nullptr, WindowMsg::Command, UIQydexComposeWnd::kCheckNameId);
  Bytes expected{0x97, 0x0B, 'M', 'i', 'r', 'a'};
  expected.resize(26, 0);
  expected.push_back(0);
  ASSERT_FALSE(h.Commands().packets.empty());
  EXPECT_EQ(h.Commands().packets.back(), expected);
  // A name of 24 bytes is refused with two lines.
  h.Commands().packets.clear();
  compose->Recipient()->SetText(std::string(24, 'n'));
  compose->SendMsg(nullptr, WindowMsg::Command, UIQydexComposeWnd::kCheckNameId);
  EXPECT_TRUE(h.Commands().packets.empty());
  EXPECT_EQ(h.Chat().lines.size(), 2u);
}

}  // namespace

namespace {

// The inbox's row buttons of one control id, top row first.
std::vector<UIButton*> RowButtons(UIWindow& inbox, int id) {
  std::vector<UIButton*> found;
  for (UIWindow* child : inbox.GetChildren())
    if (auto* button = dynamic_cast<UIButton*>(child); button && child->GetId() == id) found.push_back(button);
  std::sort(found.begin(), found.end(), [](UIButton* a, UIButton* b) { return a->GetY() < b->GetY(); });
  return found;
}

}  // namespace

// A row's title names reading; its sender names answering unless the mail
// cannot be answered; a stranger's mail has a return button naming
// returning; a deleted mail keeps only its title.
TEST_F(MailWindowsTest, TheInboxRowsShowTheirToolTips) {
  const struct {
    const char* what;
    const char* sender;
    const char* title;
    bool deleted;
    bool senderShown, senderTip, returnShown;
  } cases[] = {
      {"a friend's mail", "Friend", "Hello", false, true, true, false},
      {"a stranger's mail", "Stranger", "Hello", false, true, true, true},
      {"a mail that cannot be answered", "Friend", "<NR>Closed", false, true, false, false},
      {"a deleted mail", "Friend", "Hello", true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    data.boxes = state::MailBoxes();
    Add(0, kWide, 0, 0, c.sender, 3600, c.title);
    auto* inbox = Open<UIQydexInboxWnd>(309, 416);
    data.boxes.listComplete = 1;
    if (c.deleted) data.boxes.MarkDeleted(0, kWide);
    inbox->OnDraw();
    const std::vector<UIButton*> titles = RowButtons(*inbox, UIQydexInboxWnd::kRowTitleId);
    const std::vector<UIButton*> senders = RowButtons(*inbox, UIQydexInboxWnd::kRowSenderId);
    const std::vector<UIButton*> returns = RowButtons(*inbox, UIQydexInboxWnd::kRowReturnId);
    ASSERT_EQ(titles.size(), 6u);
    ASSERT_EQ(senders.size(), 6u);
    ASSERT_EQ(returns.size(), 6u);
    const struct {
      UIButton* button;
      bool shown;
      int tip;  // 0: none
    } rows[] = {{titles[0], true, 2702},
                {senders[0], c.senderShown, c.senderTip ? 2701 : 0},
                {returns[0], c.returnShown, 2848},
                {titles[1], false, 0}};
    for (const auto& r : rows) {
      EXPECT_EQ(r.button->IsShown(), r.shown) << r.button->GetId();
      if (!r.shown) continue;
      h.Mode().balloons.clear();
      r.button->OnMouseHover(2, 2);
      if (r.tip == 0) {
        EXPECT_TRUE(h.Mode().balloons.empty()) << r.button->GetId();
      } else {
        ASSERT_EQ(h.Mode().balloons.size(), 1u) << r.button->GetId();
        EXPECT_FALSE(h.Mode().balloons[0].text.empty());
        EXPECT_EQ(h.Mode().balloons[0].text, inbox->MsgText(r.tip));
      }
    }
    m.RemoveAllWindows();
  }
}

// The title and the sender of the row under the pointer take the hover
// colour and keep it through the window's draws; when the pointer leaves,
// the row's own colours come back. The other rows keep theirs.
TEST_F(MailWindowsTest, TheRowUnderThePointerTakesTheHoverColour) {
  Add(0, kWide, 0, 0, "Friend");
  Add(0, 9, 1, 0, "Friend");
  auto* inbox = Open<UIQydexInboxWnd>(309, 416);
  data.boxes.listComplete = 1;
  inbox->OnDraw();
  auto text = [&](int id, size_t row) {
    return dynamic_cast<UITextButton*>(RowButtons(*inbox, id).at(row));
  };
  const struct {
    int id;
    uint32_t own;
  } cases[] = {{UIQydexInboxWnd::kRowTitleId, 0x000000}, {UIQydexInboxWnd::kRowSenderId, 0x844A42}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    UITextButton* pointed = text(c.id, 0);
    ASSERT_NE(pointed, nullptr);
    pointed->OnMouseMove(2, 2);
    inbox->OnDraw();
    EXPECT_EQ(pointed->textColour, UIQydexInboxWnd::kRowHoverColour);
    EXPECT_NE(text(c.id, 1)->textColour, UIQydexInboxWnd::kRowHoverColour);
    pointed->OnMouseMove(-5, -5);
    inbox->OnDraw();
    EXPECT_EQ(pointed->textColour, c.own);
  }
  EXPECT_EQ(text(UIQydexInboxWnd::kRowTitleId, 1)->textColour, 0xC8C8C8u);  // a read mail
}

// A row's title reads its mail by the whole id, and a stranger's return
// button sends 0x0B98 with the mail's number.
TEST_F(MailWindowsTest, ARowsButtonsActOnItsMail) {
  Add(0, kWide, 1, 0, "Stranger");
  auto* inbox = Open<UIQydexInboxWnd>(309, 416);
  data.boxes.listComplete = 1;
  inbox->OnDraw();
  UIButton* title = RowButtons(*inbox, UIQydexInboxWnd::kRowTitleId)[0];
  UIButton* back = RowButtons(*inbox, UIQydexInboxWnd::kRowReturnId)[0];
  h.Commands().packets.clear();
  inbox->SendMsg(back, WindowMsg::Command, UIQydexInboxWnd::kRowReturnId, back->value);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0x98, 0x0B, 5, 0, 0, 0}));
  uiharness::RegisterHarnessWindows(m);
  h.Script([](uiharness::UiHarness& harness) { harness.Mgr().SetModalResult(kAnswerYes); });
  inbox->SendMsg(title, WindowMsg::LinkClicked, UIQydexInboxWnd::kRowTitleId, 5);
  ASSERT_FALSE(h.Mode().messages.empty());
  EXPECT_EQ(h.Mode().messages.back().message, 194);
  EXPECT_EQ(static_cast<int64_t>(h.Mode().messages.back().a), kWide);
}
