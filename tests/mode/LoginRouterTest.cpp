// The login mode's packet router: every id of the login road is held by its
// handler group and has a length in the packet-length table; an id nobody
// handles (or a packet whose header is broken or cut) is refused, and over the
// connection it drops everything queued behind it, unlogged.
//
// The login road has no ids that are expected but not handled yet: every id
// the account, character and map servers send it has its handler, so there is
// no list of unhandled ids here; the group table below pins every handled one.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "LoginFixture.h"
#include "network/PacketLengthTable.h"

using namespace logintest;
using testsupport::ByteString;
using testsupport::PutU16;

namespace {

// The smallest packet of the id the table allows, all zeros after the header.
ByteString Smallest(uint16_t id, const PacketLengthTable& lengths) {
  const PacketLengthInfo info = lengths.GetLength(id);
  ByteString p;
  PutU16(p, id);
  if (info.kind == kPacketFixed) {
    p.resize(static_cast<size_t>(info.value), 0);
  } else {
    PutU16(p, static_cast<uint16_t>(info.value));
    p.resize(static_cast<size_t>(info.value), 0);
  }
  return p;
}

ByteString Concat(std::initializer_list<ByteString> parts) {
  ByteString out;
  for (const ByteString& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace

TEST(LoginRouterTest, EveryIdOfTheLoginRoadHasItsGroupAndALength) {
  LoginFixture f;
  CLoginMode& mode = f.Make(3);
  EXPECT_EQ(mode.RouterFaults(), std::vector<std::string>{});
  EXPECT_EQ(mode.Routes().Check(PacketLengthTable::BuiltIn()), std::vector<std::string>{});

  const std::map<std::string, std::vector<uint16_t>> expected = {
      {"account", {0x006A, 0x01BE, 0x01DC, 0x083E, 0x09A5, 0x0AC4, 0x0AC9, 0x0B02, 0x0B07}},
      {"server notices", {0x0074, 0x0081, 0x01B5, 0x01C7, 0x01F1, 0x023D, 0x0986}},
      {"one-time password", {0x09A2, 0x0ACA, 0x0ACD, 0x0AD1, 0x0AE3}},
      {"character server", {0x006C, 0x020D, 0x02CA, 0x0ADE, 0x0B18}},
      {"character list", {0x006B, 0x028B, 0x0448, 0x082D, 0x09A0, 0x0B72}},
      {"character slots", {0x006E, 0x006F, 0x0070, 0x0828, 0x082A, 0x082C, 0x08D5, 0x0B6F, 0x0B70}},
      {"rename", {0x028E, 0x0290, 0x08FD, 0x0B71}},
      {"second password", {0x08B9, 0x08BB, 0x08BD, 0x08BF, 0x08C4, 0x08C6, 0x0AE9}},
      {"map hand-over", {0x0071, 0x0073, 0x02EB, 0x0840, 0x0AC5}},
      {"ignored",
       {0x0069, 0x006D, 0x0187, 0x0283, 0x0851, 0x08E3, 0x08E4, 0x099D, 0x09C2, 0x0A4D, 0x0A73, 0x0A79, 0x0A7B,
        0x0AE0}},
  };
  std::map<std::string, std::vector<uint16_t>> routed;
  for (uint16_t id : mode.Routes().HandledIds()) routed[std::string(mode.Routes().GroupOf(id))].push_back(id);
  EXPECT_EQ(routed, expected);
  EXPECT_EQ(mode.Routes().HandledIds().size(), 71u);
}

// Every handler reads no further than the smallest packet of its id: a read
// past the end would be logged by the router.
TEST(LoginRouterTest, TheSmallestPacketOfEveryIdIsReadWithinItsLength) {
  LoginFixture f;
  CLoginMode& mode = f.Make(7);
  testing::internal::CaptureStderr();
  for (uint16_t id : mode.Routes().HandledIds())
    EXPECT_TRUE(mode.HandlePacket(Smallest(id, f.connection.Lengths()))) << std::hex << id;
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("shorter than its fields"), std::string::npos) << log;
}

TEST(LoginRouterTest, IgnoredIdsAreTakenAndNothingHappens) {
  LoginFixture f;
  CLoginMode& mode = f.Make(7);
  const int requested = mode.nextSubMode;
  const size_t made = f.windows.made.size();
  for (uint16_t id : {0x0069, 0x006D, 0x0187, 0x0283, 0x0851, 0x08E3, 0x08E4, 0x099D, 0x09C2, 0x0A4D, 0x0A73, 0x0A79,
                      0x0A7B, 0x0AE0})
    EXPECT_TRUE(mode.HandlePacket(Smallest(id, f.connection.Lengths()))) << std::hex << id;
  EXPECT_TRUE(f.windows.boxes.empty());
  EXPECT_EQ(mode.nextSubMode, requested);
  EXPECT_EQ(f.windows.made.size(), made);
  EXPECT_TRUE(f.connection.SendQueue().Empty());
}

TEST(LoginRouterTest, UnhandledIdsAndBrokenHeadersAreRefused) {
  LoginFixture f;
  CLoginMode& mode = f.Make(3);
  const PacketLengthTable& lengths = f.connection.Lengths();
  EXPECT_TRUE(mode.HandlePacket(Smallest(0x023D, lengths)));
  struct Case {
    const char* what;
    ByteString packet;
  } cases[] = {
      {"a map-server id", Smallest(0x0080, lengths)},
      {"an id the table does not know", testsupport::HexBytes("FF 7F 04 00")},
      {"fewer bytes than the fixed length", testsupport::HexBytes("3D 02 00 00")},
      {"fewer bytes than the declared length", testsupport::HexBytes("F1 01 08 00 41")},
      {"a length field below 4", testsupport::HexBytes("F1 01 03 00")},
      {"half an id", testsupport::HexBytes("3D")},
  };
  for (const Case& c : cases) EXPECT_FALSE(mode.HandlePacket(c.packet)) << c.what;
  // Only the first notice was shown.
  EXPECT_EQ(f.windows.boxes.size(), 1u);
}

TEST(LoginRouterTest, AnUnhandledIdDropsWhatIsQueuedBehindIt) {
  LoginFixture f;
  CLoginMode& mode = f.Make(3);
  const PacketLengthTable& lengths = f.connection.Lengths();
  const ByteString notice = Smallest(0x023D, lengths);
  const ByteString unknown = Smallest(0x0080, lengths);
  const ByteString queued = Concat({notice, unknown, notice, notice});
  f.connection.InjectReceived(queued.size(), queued.data());
  testing::internal::CaptureStderr();
  mode.PollNetwork();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The notice before the unknown id was handled; the rest was dropped.
  EXPECT_EQ(f.windows.boxes.size(), 1u);
  EXPECT_TRUE(f.connection.RecvQueue().Empty());
  // The connection goes on with what comes next.
  const ByteString next = Concat({notice, notice});
  f.connection.InjectReceived(next.size(), next.data());
  mode.PollNetwork();
  EXPECT_EQ(f.windows.boxes.size(), 3u);
}
