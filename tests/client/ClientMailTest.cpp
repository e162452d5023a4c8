// The mailboxes in the composed client, filled by scripted packets: the menu
// bar's new-mail mark comes on only with the new-mail notice and goes off
// when the last unread mail is read, deleted or returned; the server opens
// the compose window with its receiver in the receiver field and confirms a
// name into the confirmed-receiver field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "platform/ByteWriter.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIEditCustom.h"
#include "ui/controls/UIButton.h"
#include "ui/mail/UIQydexComposeWnd.h"
#include "ui/mail/UIQydexContentsWnd.h"
#include "ui/text/TagMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/status/UIMenuIconWnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 0x0AC2 with its list-end flag set: per mail the kind, id, read byte, flags,
// a 24-byte sender, the remaining seconds and a length-prefixed title.
Bytes MailList(std::initializer_list<std::pair<int64_t, uint8_t>> mails) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(0x0AC2);
  w.U16(0);
  w.U8(1);
  for (const auto& [id, read] : mails) {
    w.U8(0);
    w.U64(uint64_t(id));
    w.U8(read);
    w.U8(0);
    w.FixedText("Gina", 24);
    w.U32(3600);
    w.U16(5);
    w.FixedText("hello", 5);
  }
  p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
  return p;
}

// 0x09F6: the kind and the id of a mail the server deleted.
Bytes Deleted(int64_t id) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(0x09F6);
  w.U8(0);
  w.U64(uint64_t(id));
  return p;
}

class ClientMailTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientMailTest, TheNewMailMarkFollowsTheNoticeAndTheLastUnreadMail) {
  auto* menu = dynamic_cast<UIMenuIconWnd*>(client.WindowManager().MakeWindow(WindowId::MenuIcon));
  ASSERT_NE(menu, nullptr);
  UIMenuIcon* mail = menu->Icon(471);
  ASSERT_NE(mail, nullptr);

  Deliver(MailList({{5, 0}, {4, 1}}));
  EXPECT_EQ(client.State().Mail().boxes.UnreadCount(), 1);
  EXPECT_FALSE(mail->isNew) << "a listed unread mail does not put the mark on";
  Deliver({0xE7, 0x09, 1});
  EXPECT_TRUE(mail->isNew);
  Deliver(Deleted(4));
  EXPECT_TRUE(mail->isNew) << "a read mail deleted leaves the mark";
  Deliver(Deleted(5));
  EXPECT_FALSE(mail->isNew);
}

// 0x0A12 opens the compose window with the receiver the server names; 0x0A51
// confirms a receiver. The one-line fields are bold-capable custom edits:
// the receiver and the title are open for typing, the confirmed receiver
// takes the receiver's place once the name check has answered.
TEST_F(ClientMailTest, TheComposeWindowsFieldsFollowTheServersAnswers) {
  Bytes open;
  platform::ByteWriter w(open);
  w.U16(0x0A12);
  w.FixedText("Mira", 24);
  w.U8(1);
  Deliver(open);
  auto* compose = dynamic_cast<UIQydexComposeWnd*>(client.WindowManager().GetWindow(WindowId::QydexCompose));
  ASSERT_NE(compose, nullptr);
  struct Field {
    const char* what;
    UIEditCtrl_Custom* edit;
    int x, y, width, height;
  };
  const Field fields[] = {{"receiver", compose->Recipient(), 8, 26, 150, 18},
                          {"confirmed receiver", compose->ConfirmedRecipient(), 8, 26, 150, 18},
                          {"title", compose->Title(), 6, 50, 155, 14}};
  for (const Field& f : fields) {
    ASSERT_NE(f.edit, nullptr) << f.what;
    EXPECT_EQ(f.edit->GetParent(), compose) << f.what;
    EXPECT_EQ(f.edit->maxLength, 50u) << f.what;
    EXPECT_EQ(f.edit->GetX(), f.x) << f.what;
    EXPECT_EQ(f.edit->GetY(), f.y) << f.what;
    EXPECT_EQ(f.edit->GetWidth(), f.width) << f.what;
    EXPECT_EQ(f.edit->GetHeight(), f.height) << f.what;
  }
  EXPECT_EQ(std::string(compose->Recipient()->GetText()), "Mira");
  EXPECT_EQ(std::string(compose->Title()->GetText()), "TITLE");
  EXPECT_EQ(compose->ConfirmedRecipient()->textColour, 0x95330Fu);

  struct Step {
    const char* what;
    int32_t charId;
    bool receiverShown, confirmedShown;
    const char* confirmed;
  } steps[] = {{"before the name check", -1, true, false, ""},
               {"a character id of 0 confirms nothing", 0, true, false, ""},
               {"a confirmed name", 150002, false, true, "Mira"}};
  for (const Step& s : steps) {
    if (s.charId >= 0) {
      Bytes check;
      platform::ByteWriter c(check);
      c.U16(0x0A51);
      c.I32(s.charId);
      c.U16(1);
      c.U16(10);
      c.FixedText("Mira", 24);
      Deliver(check);
    }
    EXPECT_EQ(compose->Recipient()->IsShown(), s.receiverShown) << s.what;
    EXPECT_EQ(compose->ConfirmedRecipient()->IsShown(), s.confirmedShown) << s.what;
    EXPECT_EQ(std::string(compose->ConfirmedRecipient()->GetText()), s.confirmed) << s.what;
  }
}

namespace {

// 0x0A05 with result 0: one item of inventory index 7 attached, weight 10.
Bytes Attached() {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(0x0A05);
  w.U8(0);
  w.U16(7);
  w.U16(1);
  w.U32(501);
  p.resize(63, 0);
  p[56] = 10;
  return p;
}

// 0x0B63: a general mail's contents with no text and no item.
Bytes Contents(int64_t id) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(0x0B63);
  w.U16(24);
  w.U8(0);
  w.U64(uint64_t(id));
  w.U16(0);
  w.U64(0);
  w.U8(0);
  return p;
}

// 0x0B63 of a general mail with items: per item a count of 1 and its id, the
// rest of its 60 bytes 0.
Bytes ContentsWith(int64_t id, std::initializer_list<uint32_t> items) {
  Bytes p = Contents(id);
  p[23] = uint8_t(items.size());
  for (uint32_t item : items) {
    platform::ByteWriter w(p);
    w.U16(1);
    w.U32(item);
    p.resize(p.size() + 54, 0);
  }
  p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
  return p;
}

// 0x09F4: the answer to taking a mail's items.
Bytes ItemsTaken(int64_t id, uint8_t result) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(0x09F4);
  w.U64(uint64_t(id));
  w.U8(0);
  w.U8(result);
  return p;
}

// 0x09F0 (or 0x0A7D, which empties the mailbox first): one entry of the
// general mailbox (or of the mailbox kind given).
Bytes AddedList(int64_t id, uint8_t read, uint16_t packet = 0x09F0, uint8_t kind = 0) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(packet);
  w.U16(0);
  w.U8(kind);
  w.U8(1);
  w.U8(1);
  w.U64(uint64_t(id));
  w.U8(read);
  w.U8(0);
  w.FixedText("Gina", 24);
  w.U32(0);
  w.U32(3600);
  w.U16(2);
  w.FixedText("hi", 2);
  p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
  return p;
}

}  // namespace

// The attachment slots are emptied when a mail is opened and when a mail's
// items were taken; a refused take leaves them.
TEST_F(ClientMailTest, OpeningAMailOrTakingItsItemsEmptiesTheAttachmentSlots) {
  struct Case {
    const char* what;
    Bytes answer;
    bool emptied;
  };
  const Case cases[] = {
      {"contents of a listed mail", Contents(5), true},
      {"contents of an unknown mail", Contents(99), true},
      {"items taken", ItemsTaken(5, 0), true},
      {"items refused", ItemsTaken(5, 1), false},
  };
  Deliver(MailList({{5, 1}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client.State().ClearMailAttachments();
    Deliver(Attached());
    ASSERT_EQ(client.State().Mail().attachments[0].count, 1);
    Deliver(c.answer);
    EXPECT_EQ(client.State().Mail().attachments[0].count == 0, c.emptied);
  }
}

// Every list counts the unread mails it brings, and only ids not yet known;
// a known id keeps its mail as it was.
TEST_F(ClientMailTest, EveryListCountsOnlyItsNewUnreadMails) {
  struct Case {
    const char* what;
    Bytes list;
    int unread;
  };
  const Case cases[] = {
      {"paged list, new unread id", AddedList(1, 0), 1},
      {"whole list, new unread id", MailList({{2, 0}}), 2},
      {"whole list, the same id again", MailList({{2, 0}}), 2},
      {"whole list, the same id as read", MailList({{2, 1}}), 2},
      {"whole list, an id the paged list brought", MailList({{1, 0}}), 2},
      {"whole list, a new read id", MailList({{3, 1}}), 2},
      {"paged list, an id the whole list brought", AddedList(2, 1), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.list);
    EXPECT_EQ(client.State().Mail().boxes.UnreadCount(), c.unread);
  }
  Deliver(AddedList(3, 0));
  state::MailBoxes& boxes = client.State().Mail().boxes;
  EXPECT_EQ(boxes.Find(0, 3)->read, 1) << "the paged list keeps a known mail";
  EXPECT_EQ(boxes.Find(0, 2)->read, 0) << "the whole list keeps a known mail";
  EXPECT_EQ(boxes.Find(0, 2)->title.rfind("hel", 0), 0u) << "the whole list's title stays";
  EXPECT_EQ(boxes.UnreadCount(), 2);
}

// The list that empties its mailbox first: its entries come anew, a mail the
// reset forgot no longer counts as unread (an unread mail listed again counts
// once), and the other mailboxes stay.
TEST_F(ClientMailTest, TheResettingListReplacesOneMailbox) {
  Deliver(MailList({{1, 0}, {2, 0}}));
  ASSERT_EQ(client.State().Mail().boxes.UnreadCount(), 2);
  Deliver(AddedList(2, 1, 0x0A7D));
  const state::MailBoxes& boxes = client.State().Mail().boxes;
  EXPECT_EQ(boxes.GetList(0)->size(), 1u);
  EXPECT_EQ(boxes.GetList(0)->begin()->second.read, 1) << "the entry replaces the kept header";
  EXPECT_EQ(boxes.UnreadCount(), 0);
  EXPECT_EQ(boxes.currentKind, 0);
  EXPECT_EQ(boxes.listComplete, 1);
  Deliver(AddedList(2, 0, 0x0A7D));
  Deliver(AddedList(2, 0, 0x0A7D));
  EXPECT_EQ(boxes.UnreadCount(), 1);
}

// A list of a mailbox kind the client has no list for empties and fills
// nothing, but its list-end flag is kept and it becomes the mailbox on show.
TEST_F(ClientMailTest, AListOfAnUnknownMailboxKeepsOnlyItsEndFlag) {
  Deliver(MailList({{1, 0}}));
  state::MailBoxes& boxes = client.State().Mail().boxes;
  for (uint16_t packet : {uint16_t{0x0A7D}, uint16_t{0x09F0}}) {
    SCOPED_TRACE(packet);
    boxes.listComplete = 0;
    boxes.currentKind = 0;
    Deliver(AddedList(9, 0, packet, 3));
    EXPECT_EQ(boxes.listComplete, 1);
    EXPECT_EQ(boxes.currentKind, 3);
    ASSERT_EQ(boxes.GetList(0)->size(), 1u) << "the general mailbox stays";
    EXPECT_EQ(boxes.Find(3, 9), nullptr);
    EXPECT_EQ(boxes.UnreadCount(), 1);
  }
}

// A new mail is trusted (taken by receive-all, read without asking, offered no
// return) when it is no general mail, cannot be answered, or comes from one of
// the account's characters, the player, a friend, a guild member or a system
// sender; a stranger's general mail is not.
TEST_F(ClientMailTest, ANewMailIsTrustedByItsKindItsFlagsOrAKnownSender) {
  CClientState& state = client.State();
  state.SetCharName("Hero");
  state.m_nameList = {"Alt"};
  MemberInfo mate;
  mate.charName = "Mate";
  state.Party().friends.push_back(mate);
  state::GuildMember member;
  member.name = "Guildie";
  state.Guild().members.push_back(member);
  struct Case {
    uint8_t kind, flags;
    const char* sender;
    int trusted;
  };
  const Case cases[] = {
      {0, 0, "Stranger", 0}, {1, 0, "Stranger", 1}, {2, 0, "Stranger", 1}, {0, 8, "Stranger", 1},
      {0, 4, "Stranger", 0}, {0, 0, "Alt", 1},      {0, 0, "Hero", 1},     {0, 0, "Mate", 1},
      {0, 0, "Guildie", 1},  {0, 0, "<MSG>1</MSG>", 1}, {0, 0, "hero", 0},
  };
  int64_t id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << int(c.flags) << " " << c.sender);
    Bytes p;
    platform::ByteWriter w(p);
    w.U16(0x0AC2), w.U16(0), w.U8(1);
    w.U8(c.kind), w.U64(uint64_t(++id)), w.U8(0), w.U8(c.flags), w.FixedText(c.sender, 24), w.U32(3600);
    w.U16(5), w.FixedText("hello", 5);
    p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
    Deliver(p);
    const auto* mail = state.Mail().boxes.Find(c.kind, id);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->trusted, c.trusted);
  }
}

// The inbox asks for the mail list when it is made and again on refresh,
// each time with the last (smallest) id of the general, returned and notice
// mailboxes in that order, 0 for an empty one; it shows the loading notice
// and takes no button but close until the list is complete.
TEST_F(ClientMailTest, TheInboxAsksForTheListAfterTheLastIdsItHolds) {
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    const char* what;
    std::vector<Bytes> lists;
    const char* asked;  // the 0x0AC0 sent when the inbox is made
  } kCases[] = {
      {"empty mailboxes", {}, "C0 0A 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"two general mails", {MailList({{0x0102030405LL, 0}, {7, 1}})},
       "C0 0A 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    client.State().Mail().boxes.Clear();
    for (const Bytes& list : c.lists) Deliver(list);
    auto* inbox = windows.MakeWindow(WindowId::QydexInbox);
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(server.Expect(testsupport::HexBytes(c.asked))) << server.LastError();
    // Loading: the refresh button does nothing (a request would come before the next).
    inbox->SendMsg(nullptr, WindowMsg::Command, 410);
    for (const Bytes& list : c.lists) Deliver(list);
    if (c.lists.empty()) Deliver(MailList({}));
    inbox->SendMsg(nullptr, WindowMsg::Command, 410);
    std::string refresh = c.asked;
    refresh[1] = '1';
    EXPECT_TRUE(server.Expect(testsupport::HexBytes(refresh))) << server.LastError();
    windows.DeleteWindow(WindowId::QydexInbox);
    EXPECT_TRUE(server.Expect(testsupport::HexBytes("E9 09"))) << server.LastError();
  }
}

// The compose window sends only a mail it accepts: a receiver the server
// has confirmed and a title of 4 to 50 characters (the edits hold no more
// than 50 and 1000); each refusal is a chat line and the window stays. An accepted mail goes
// out as 0x0A6E (the receiver, the sender, no zeny, the title and the body
// each with its NUL) and the window closes with 0x0A03.
TEST_F(ClientMailTest, TheComposeWindowSendsOnlyAMailItAccepts) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  roottest::LoadMessageTexts(client, {{2596, "title length"}, {2611, "no name check"}});
  client.State().SetCharName("Hero");
  UIWindowMgr& windows = client.WindowManager();
  Bytes open;
  platform::ByteWriter w(open);
  w.U16(0x0A12);
  w.FixedText("Mira", 24);
  w.U8(1);
  Deliver(open);
  auto* compose = dynamic_cast<UIQydexComposeWnd*>(windows.GetWindow(WindowId::QydexCompose));
  ASSERT_NE(compose, nullptr);
  const struct {
    const char* what;
    bool confirm;  // the name check answers first
    std::string title, body;
    const char* said;  // nullptr: sent
  } kCases[] = {
      {"before the name check", false, "TITLE", "hi", "no name check"},
      {"a title of 3", true, "abc", "hi", "title length"},
      {"a title of 4 and a body of 1000", true, "abcd", std::string(1000, 'b'), nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.confirm) {
      Bytes check;
      platform::ByteWriter k(check);
      k.U16(0x0A51);
      k.I32(150002);
      k.U16(1);
      k.U16(10);
      k.FixedText("Mira", 24);
      Deliver(check);
    }
    compose->Title()->SetText(c.title);
    compose->Body()->SetText(c.body);
    const size_t mark = windows.RecentChatLines().size();
    compose->SendMsg(nullptr, WindowMsg::Command, UIQydexComposeWnd::kSendId);
    if (c.said) {
      ASSERT_EQ(windows.RecentChatLines().size(), mark + 1);
      EXPECT_EQ(windows.RecentChatLines().back().text, c.said);
      EXPECT_EQ(windows.GetWindow(WindowId::QydexCompose), compose);
      continue;
    }
    Bytes sent;
    platform::ByteWriter s(sent);
    s.U16(0x0A6E);
    s.U16(uint16_t(68 + c.title.size() + 1 + c.body.size() + 1));
    s.FixedText("Mira", 24);
    s.FixedText("Hero", 24);
    s.U64(0);
    s.U16(uint16_t(c.title.size() + 1));
    s.U16(uint16_t(c.body.size() + 1));
    s.I32(150002);
    s.FixedText(c.title, c.title.size() + 1);
    s.FixedText(c.body, c.body.size() + 1);
    s.U16(0x0A03);
    EXPECT_TRUE(server.Expect(sent)) << server.LastError();
    EXPECT_EQ(windows.GetWindow(WindowId::QydexCompose), nullptr);
  }
}

// A map link in the body goes out as its link code, not as the label the
// editor shows: the body's lines are sent as they were last drawn.
TEST_F(ClientMailTest, AMapLinkInTheBodyGoesOutAsItsCode) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  client.State().SetCharName("Hero");
  UIWindowMgr& windows = client.WindowManager();
  Bytes open;
  platform::ByteWriter w(open);
  w.U16(0x0A12);
  w.FixedText("Mira", 24);
  w.U8(1);
  Deliver(open);
  auto* compose = dynamic_cast<UIQydexComposeWnd*>(windows.GetWindow(WindowId::QydexCompose));
  ASSERT_NE(compose, nullptr);
  Bytes check;
  platform::ByteWriter k(check);
  k.U16(0x0A51);
  k.I32(150002);
  k.U16(1);
  k.U16(10);
  k.FixedText("Mira", 24);
  Deliver(check);
  const std::string title = "meet";
  const std::string link = MakeNaviLinkText("prt_fild08", 150, 80);
  compose->Title()->SetText(title);
  compose->Body()->SendMsg(nullptr, WindowMsg::InsertMapLink, reinterpret_cast<intptr_t>(link.c_str()));
  ASSERT_EQ(compose->Body()->NaviButtons().size(), 1u);
  ASSERT_NE(std::string(compose->Body()->GetText()), link);  // the editor shows the label
  compose->Body()->OnDraw();
  compose->SendMsg(nullptr, WindowMsg::Command, UIQydexComposeWnd::kSendId);
  Bytes sent;
  platform::ByteWriter s(sent);
  s.U16(0x0A6E);
  s.U16(uint16_t(68 + title.size() + 1 + link.size() + 1));
  s.FixedText("Mira", 24);
  s.FixedText("Hero", 24);
  s.U64(0);
  s.U16(uint16_t(title.size() + 1));
  s.U16(uint16_t(link.size() + 1));
  s.I32(150002);
  s.FixedText(title, title.size() + 1);
  s.FixedText(link, link.size() + 1);
  s.U16(0x0A03);
  EXPECT_TRUE(server.Expect(sent)) << server.LastError();
}

// The contents window makes a receive button only for what the mail holds
// and asks for the zeny with 0x09F1 (the mail's id and mailbox), greying the
// button until the answer; a mail with neither zeny nor items has no receive
// button, and every general mail gets the reply button.
TEST_F(ClientMailTest, TheContentsWindowOffersToReceiveOnlyWhatTheMailHolds) {
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  Deliver(MailList({{5, 1}, {6, 1}}));
  const struct {
    int64_t id;
    int64_t zeny;
    bool zenyButton;
  } kMails[] = {{5, 1200, true}, {6, 0, false}};
  for (const auto& m : kMails) {
    SCOPED_TRACE(m.id);
    Bytes contents = Contents(m.id);
    for (int i = 0; i < 8; ++i) contents[15 + size_t(i)] = uint8_t(uint64_t(m.zeny) >> (8 * i));
    Deliver(contents);
    auto* shown = dynamic_cast<UIQydexContentsWnd*>(windows.GetWindow(WindowId::QydexContents));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Zeny(), m.zeny);
    EXPECT_EQ(shown->Control(UIQydexContentsWnd::kReceiveItemsId), nullptr);
    EXPECT_NE(shown->Control(UIQydexContentsWnd::kReplyId), nullptr);
    UIButton* zeny = shown->Control(UIQydexContentsWnd::kReceiveZenyId);
    ASSERT_EQ(zeny != nullptr, m.zenyButton);
    if (zeny) {
      shown->SendMsg(zeny, WindowMsg::Command, UIQydexContentsWnd::kReceiveZenyId);
      EXPECT_TRUE(server.Expect(testsupport::HexBytes("F1 09 05 00 00 00 00 00 00 00 00"))) << server.LastError();
      EXPECT_TRUE(zeny->IsDisabled());
    }
    windows.DeleteWindow(WindowId::QydexContents);
  }
}

// An opened mail's items fill the five attachment slots, the first free one
// each (a sixth finds none), and its contents window shows the used slots;
// once the items are taken the window shows none.
TEST_F(ClientMailTest, AnOpenedMailsItemsFillTheAttachmentSlotsItsWindowShows) {
  UIWindowMgr& windows = client.WindowManager();
  Deliver(MailList({{5, 1}}));
  Deliver(ContentsWith(5, {501, 502, 503, 504, 505, 506}));
  const auto& slots = client.State().Mail().attachments;
  for (size_t k = 0; k < slots.size(); ++k) {
    EXPECT_EQ(slots[k].GetItemId(), int32_t(501 + k)) << k;
    EXPECT_EQ(slots[k].count, 1) << k;
  }
  auto* shown = dynamic_cast<UIQydexContentsWnd*>(windows.GetWindow(WindowId::QydexContents));
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->Control(UIQydexContentsWnd::kReceiveItemsId), nullptr);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(shown->ItemIndexAt(31 + 34 * k, 320), k) << k;
  Deliver(ItemsTaken(5, 0));
  EXPECT_EQ(shown->ItemIndexAt(31, 320), -1);
  EXPECT_EQ(client.State().CountMailAttachments(), 0);
}

// The slots that hold a read mail's items are not the player's: opening the
// compose window gives none of them to the inventory, and closing the
// contents window empties them; a letter attached while the contents window
// is open keeps its item when that window closes.
TEST_F(ClientMailTest, AReadMailsItemsNeverReachTheInventory) {
  Bytes compose;
  platform::ByteWriter w(compose);
  w.U16(0x0A12);
  w.FixedText("Gina", 24);
  w.U8(1);
  struct Case {
    const char* what;
    bool openCompose, attach;
    int attachedAfterClose;
  };
  const Case cases[] = {
      {"the contents window closed", false, false, 0},
      {"the compose window opened, then the contents window closed", true, false, 0},
      {"an item attached, then the contents window closed", true, true, 1},
  };
  UIWindowMgr& windows = client.WindowManager();
  Deliver(MailList({{5, 1}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows.DeleteWindow(WindowId::QydexCompose);
    client.State().Items().inventory.Entries().clear();
    Deliver(ContentsWith(5, {501, 502}));
    ASSERT_NE(windows.GetWindow(WindowId::QydexContents), nullptr);
    if (c.openCompose) Deliver(compose);
    EXPECT_FALSE(client.State().Items().inventory.HasId(501));
    EXPECT_FALSE(client.State().Items().inventory.HasId(502));
    if (c.attach) Deliver(Attached());
    windows.DeleteWindow(WindowId::QydexContents);
    EXPECT_EQ(client.State().CountMailAttachments(), c.attachedAfterClose);
  }
}
