// The replay's link in front of the connection's: while recording, every
// packet of a batch is recorded as it passes, until a map change in the
// middle of the batch pauses the recording; while not recording, only the
// map-property packets are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "client/replay/ClientReplay.h"
#include "mode/router/ConnectionLink.h"
#include "platform/input/EventPump.h"
#include "mode/router/MapPacketRoutes.h"
#include "mode/router/PacketRouter.h"
#include "network/Connection.h"
#include "replay/ReplayMgr.h"
#include "fakes/mode/game/GameModePortsFakes.h"

namespace {

struct Moves {
  int handled = 0;
};
void OnMove(PacketReader&, Moves& m) { ++m.handled; }

// The routed ids' handlers through a direct table, as the client's are; the
// map-property packet (through Handle) hands the map over.
class Handlers : public FakeMapPacketHandlers {
 public:
  explicit Handlers(ClientReplay& replay) : replay_(replay) { router_.Group("moves", moves).On<&OnMove>(0x0080); }
  bool Handle(const uint8_t* packet, size_t length) override {
    if (length >= 2 && (packet[0] | packet[1] << 8) == 0x01D6) replay_.HandOver();
    ++handled;
    return true;
  }
  PacketRouter* DirectRoutes() override { return &router_; }
  Moves moves;
  int handled = 0;

 private:
  ClientReplay& replay_;
  PacketRouter router_{"map server", &IsRoutedMapPacket};
};

const std::vector<uint8_t> kMove = {0x80, 0x00, 1, 0, 0, 0, 2};  // 7 bytes, recorded in replays
const std::vector<uint8_t> kProperty = {0xD6, 0x01, 5, 0};       // 4 bytes, kept and recorded

TEST(ClientReplayLink, APollRecordsEveryPacketOfItsBatchWhenAMapChangeInItPausesTheRecording) {
  testsupport::TempDir dir;
  CTovConnection connection;
  ConnectionLink link(connection, platform::TerminationFlag());
  ClientReplay replay;
  ReplayLink replayLink(link, replay);
  Handlers handlers(replay);
  std::vector<uint8_t> buffer;
  auto queue = [&](const std::vector<std::vector<uint8_t>>& packets) {
    std::vector<uint8_t> bytes;
    for (const auto& p : packets) bytes.insert(bytes.end(), p.begin(), p.end());
    connection.InjectReceived(bytes.size(), bytes.data());
  };
  ASSERT_TRUE(replay.Mgr().OpenForWriting(dir.Join("r.trf")));
  replay.Mgr().SetState(replay::kRecording);

  // The recording state is read once before the poll's packets: the map
  // change pauses the recording, and the moves after it in the same batch
  // are still recorded.
  queue({kMove, kMove, kProperty, kMove, kMove});
  replayLink.Poll();
  EXPECT_EQ(DispatchQueuedPackets(replayLink, handlers, buffer), 5u);
  EXPECT_EQ(handlers.moves.handled, 4);
  EXPECT_EQ(handlers.handled, 1);
  EXPECT_EQ(replay.Mgr().State(), replay::kRecordingMapChange);
  EXPECT_EQ(replay.Mgr().RecordCounter(), 5);
  EXPECT_EQ(replay.Mgr().LastPacket(0x01D6), kProperty);

  // The next poll does not record: the map-property packet is still kept,
  // nothing recorded.
  const std::vector<uint8_t> property2 = {0xD6, 0x01, 6, 0};
  queue({kMove, property2, kMove});
  replayLink.Poll();
  EXPECT_EQ(DispatchQueuedPackets(replayLink, handlers, buffer), 3u);
  EXPECT_EQ(replay.Mgr().RecordCounter(), 5);
  EXPECT_EQ(replay.Mgr().LastPacket(0x01D6), property2);
  EXPECT_EQ(handlers.moves.handled, 6);
}

}  // namespace
