// The chat-room group through the journal: the make result, signs over hosts
// and their end, entering with the member list, members coming and going,
// roles, and every id fed short and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "PacketBytes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/handlers/chatroom/ChatRoomPort.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"
#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

using Packet = packettest::Packet;

// 0x00D7 / 0x00DF: owner, room id, limit, count, kind, title to the end.
Bytes RoomPacket(uint16_t id, uint32_t owner, uint32_t room, int limit, int count, int type, const std::string& title) {
  Packet p(id, 17);
  p.Put(4, owner, 4).Put(8, room, 4).Put(12, limit, 2).Put(14, count, 2).Put(16, type, 1).Text(17, title);
  p.Put(2, static_cast<int64_t>(p.b.size()), 2);
  return p.b;
}

class ChatRoomHandlersTest : public journaltest::JournalTest {
};

}  // namespace

TEST_F(ChatRoomHandlersTest, MakeResultOpensTheRoomWithTheChosenSettings) {
  journal.Answer("chosen chat room settings", [] {
    state::ChatRoom room;
    room.title = "Meet";
    room.type = 1;
    room.limit = 20;
    return room;
  });
  EXPECT_EQ(Run(Packet(0x00D6, 3).Put(2, 0, 1).b),
            (Lines{"chat room request cleared", "chat window up", "chat 1 \"#64\" colour=FFFF00 kind=0",
                   "chat room settings kept room 0 \"Meet\" type=1 1/20", "chat room window room 0 \"Meet\" type=1 1/20",
                   "chat room members cleared", "chat room member \"Hero\" 0"}));
  EXPECT_EQ(Run(Packet(0x00D6, 3).Put(2, 1, 1).b).back(), "chat 1 \"#65\" colour=0000FF kind=0");
  EXPECT_EQ(Run(Packet(0x00D6, 3).Put(2, 2, 1).b).back(), "chat 1 \"#66\" colour=0000FF kind=0");
  EXPECT_EQ(Run(Packet(0x00D6, 3).Put(2, 3, 1).b), Lines{"chat room request cleared"});
}

TEST_F(ChatRoomHandlersTest, SignsOverHostsAndTheirEnd) {
  journal.facts.actors[5001] = 0;
  // A title of 80 bytes keeps its first 60.
  const std::string title(80, 'T');
  EXPECT_EQ(Run(RoomPacket(0x00D7, 5001, 7, 20, 2, 1, title)),
            Lines{"room sign over 5001: room 7 \"" + std::string(60, 'T') + "\" type=1 2/20"});
  // A double-byte character across the 60th byte is not split.
  const std::string korean = std::string(59, 'a') + "\xB0\xA1" + "zz";
  EXPECT_EQ(Run(RoomPacket(0x00D7, 5001, 7, 20, 2, 1, korean)),
            Lines{"room sign over 5001: room 7 \"" + std::string(59, 'a') + "\" type=1 2/20"});
  // A host out of sight gets no sign, but the room is still mapped to it.
  EXPECT_EQ(Run(RoomPacket(0x00D7, 5002, 8, 5, 1, 0, "Far")), Lines{});
  EXPECT_EQ(Run(Packet(0x00D8, 6).Put(2, 7, 4).b), Lines{"room sign over 5001 removed"});
  // A room never mapped has no host (0): no actor is told.
  EXPECT_EQ(Run(Packet(0x00D8, 6).Put(2, 99, 4).b), Lines{});
  // The room the open window shows closes both room windows.
  journal.facts.openWindows = {WindowId::ChatRoom, WindowId::ChatRoomChange};
  journal.Answer("chat room window room", [] {
    state::ChatRoom room;
    room.roomId = 8;
    return room;
  });
  EXPECT_EQ(Run(Packet(0x00D8, 6).Put(2, 8, 4).b), (Lines{"window 28 closed", "window 30 closed"}));
}

TEST_F(ChatRoomHandlersTest, EnteringShowsTheHostedRoomWithItsMembers) {
  journal.facts.actors[5001] = 0;
  Run(RoomPacket(0x00D7, 5001, 7, 20, 2, 1, "Meet"));
  auto members = [](uint32_t room, std::initializer_list<std::pair<int, const char*>> list, size_t tail = 0) {
    Packet p(0x00DB, 8);
    p.Put(4, room, 4);
    size_t at = 8;
    for (const auto& [role, name] : list) {
      p.Put(at, role, 4).Text(at + 4, name);
      p.b.resize(at + 28);
      at += 28;
    }
    p.b.resize(p.b.size() + tail, 0x41);
    p.Put(2, static_cast<int64_t>(p.b.size()), 2);
    return p.b;
  };
  // A trailing piece shorter than an entry is no member.
  EXPECT_EQ(Run(members(7, {{0, "Host"}, {1, std::string(24, 'N').c_str()}}, 27)),
            (Lines{"chat room request cleared", "room sign over 5001 removed", "chat room members cleared",
                   "chat room window room 7 \"Meet\" type=1 2/20", "chat room member \"Host\" 0",
                   "chat room member \"" + std::string(24, 'N') + "\" 1", "chat room settings kept room 7 \"Meet\" type=1 2/20"}));
  // The sign is gone: entering again finds no hosted room, opens nothing.
  EXPECT_EQ(Run(members(7, {{0, "Host"}})), (Lines{"chat room request cleared", "room sign over 5001 removed"}));
  // A room no visible actor hosts changes only the request.
  EXPECT_EQ(Run(members(42, {{0, "Host"}})), Lines{"chat room request cleared"});
  // The host carries another room: its sign goes, no window opens.
  Run(RoomPacket(0x00D7, 5001, 9, 20, 1, 1, "Other"));
  journal.lines.clear();
  Run(RoomPacket(0x00DF, 5001, 7, 20, 1, 1, "Meet"));
  EXPECT_EQ(Run(members(7, {{0, "Host"}})), (Lines{"chat room request cleared", "room sign over 5001 removed"}));
}

TEST_F(ChatRoomHandlersTest, MembersComeGoAndChangeRoles) {
  journal.facts.messages[179] = "%s came";
  journal.facts.messages[180] = "%s left";
  journal.facts.messages[181] = "%s was put out";
  journal.Answer("chat room window room", [] {
    state::ChatRoom room;
    room.title = "Meet";
    room.type = 1;
    room.members = 1;
    room.limit = 20;
    room.roomId = 7;
    return room;
  });
  EXPECT_EQ(Run(Packet(0x00DC, 28).Put(2, 2, 2).Text(4, "Guest").b),
            (Lines{"chat room window room 7 \"Meet\" type=1 2/20", "chat room member \"Guest\" 1",
                   "chat 5 \"Guest came\" colour=808000 kind=0"}));
  const struct {
    int kind;
    Lines tail;
  } leaving[] = {
      {0, {"chat 5 \"Guest left\" colour=000080 kind=0"}},
      {1, {"chat 5 \"Guest was put out\" colour=000080 kind=0"}},
      {2, {}},
  };
  for (const auto& c : leaving) {
    Lines expected{"chat room window room 7 \"Meet\" type=1 1/20", "chat room member gone \"Guest\""};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(Run(Packet(0x00DD, 29).Put(2, 1, 2).Text(4, "Guest").Put(28, c.kind, 1).b), expected) << c.kind;
  }
  // The player's own name closes the room windows, expelled or not.
  journal.facts.openWindows = {WindowId::ChatRoom, WindowId::ChatRoomChange};
  EXPECT_EQ(Run(Packet(0x00DD, 29).Put(2, 1, 2).Text(4, "Hero").Put(28, 1, 1).b),
            (Lines{"window 28 closed", "window 30 closed"}));
  EXPECT_EQ(Run(Packet(0x00E1, 30).Put(2, 0, 4).Text(6, "Guest").b), Lines{"chat room role \"Guest\" 0"});
}

TEST_F(ChatRoomHandlersTest, RefusedEntryTellsWhy) {
  const struct {
    int reason;
    int msg;
  } cases[] = {{0, 67}, {1, 7}, {2, 68}, {3, -1}, {4, 55}, {5, 432}, {6, 433}, {7, 434}, {8, -1}};
  for (const auto& c : cases) {
    Lines expected{"chat room request cleared"};
    if (c.msg >= 0) {
      expected.push_back("chat window up");
      expected.push_back("chat 1 \"#" + std::to_string(c.msg) + "\" colour=0000FF kind=0");
    }
    EXPECT_EQ(Run(Packet(0x00DA, 3).Put(2, c.reason, 1).b), expected) << c.reason;
  }
}

TEST_F(ChatRoomHandlersTest, EveryIdSurvivesShortAndInflatedPackets) {
  journal.facts.actors[5001] = 0;
  const PacketRouter& router = dispatcher.Router();
  int ids = 0;
  for (uint16_t id : router.HandledIds()) {
    if (router.GroupOf(id) != "chat rooms") continue;
    ++ids;
    const PacketLengthInfo info = kLengths.GetLength(id);
    if (info.kind == kPacketFixed) {
      Bytes p(static_cast<size_t>(info.value), 0x7F);
      p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
      Run(p);
      Bytes cut(p.begin(), p.end() - 1);
      for (const std::string& l : Run(cut)) EXPECT_EQ(l.find("room"), std::string::npos) << std::hex << id << " " << l;
    } else {
      // A declared length past the bytes, and one below the header.
      Bytes inflated = {uint8_t(id), uint8_t(id >> 8), 0xFF, 0x00, 1, 0, 0, 0};
      for (const std::string& l : Run(inflated)) EXPECT_EQ(l.find("room"), std::string::npos) << std::hex << id << " " << l;
      Bytes tiny = {uint8_t(id), uint8_t(id >> 8), 4, 0};
      for (const std::string& l : Run(tiny)) EXPECT_EQ(l.find("room"), std::string::npos) << std::hex << id << " " << l;
    }
  }
  EXPECT_EQ(ids, 9);
}
