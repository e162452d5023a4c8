// The mailboxes in the composed client, filled by scripted packets: the menu
// bar's new-mail mark comes on only with the new-mail notice and goes off
// when the last unread mail is read, deleted or returned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "platform/ByteWriter.h"
#include "state/ClientState.h"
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
