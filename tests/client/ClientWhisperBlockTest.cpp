// The whisper-block list on the wire: "/ex" and "/in" keep the list and tell
// the map server each name (0x00CF), the all-whispers commands send 0x00D0
// (allowing all empties the list), and a map entry after a change of map
// server tells the new server every listed name again, in byte order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "platform/ByteWriter.h"
#include "state/ClientState.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes OneName(const std::string& name, uint8_t allow) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(0x00CF), w.FixedText(name, 24), w.U8(allow);
  return p;
}

class ClientWhisperBlockTest : public roottest::OnConnectedFieldMapTest {
 protected:
  void Slash(int id, const std::string& name = {}) {
    const std::string args[3] = {name, {}, {}};
    game_->RunSlashCommand(id, args);
  }
};

}  // namespace

TEST_F(ClientWhisperBlockTest, TheCommandsKeepTheListAndTellTheServer) {
  EnterConnected();
  const state::WhisperBlockList& blocks = client.State().WhisperBlocks();
  Slash(18, "Spam");
  EXPECT_EQ(Sent(27), OneName("Spam", 0));
  Slash(18, "ABC");
  EXPECT_EQ(Sent(27), OneName("ABC", 0));
  EXPECT_TRUE(blocks.Contains("Spam") && blocks.Contains("ABC") && !blocks.Contains("spam"));
  Slash(19, "Spam");
  EXPECT_EQ(Sent(27), OneName("Spam", 1));
  EXPECT_FALSE(blocks.Contains("Spam"));
  // A name longer than 24 bytes is neither kept nor sent.
  Slash(18, std::string(25, 'n'));
  EXPECT_TRUE(Sent(27, 300).empty());
  EXPECT_FALSE(blocks.Contains(std::string(25, 'n')));
  // Blocking all leaves the list; allowing all empties it.
  Slash(16);
  EXPECT_EQ(Sent(3), (Bytes{0xD0, 0x00, 0}));
  EXPECT_TRUE(blocks.Contains("ABC"));
  Slash(17);
  EXPECT_EQ(Sent(3), (Bytes{0xD0, 0x00, 1}));
  EXPECT_TRUE(blocks.Names().empty());
}

TEST_F(ClientWhisperBlockTest, ANewMapServerLearnsTheListAgainOnce) {
  client.State().WhisperBlocks().Add("abc");
  client.State().WhisperBlocks().Add("ABC");
  // The hand-over to a new map server marks the list to be sent again; the
  // link is up before the map is entered, as after the hand-over.
  client.State().SetInstantVar(11, 1);
  context_.emplace(client.GameContext());
  ASSERT_TRUE(roottest::ConnectMapLink(*context_, server_));
  EnterField();
  // What else the entry sends has other lengths: the two requests are found
  // in the stream in their order.
  Bytes stream = Sent(2 * 27, 2000);
  for (Bytes more = server_.ReadAvailable(); !more.empty(); more = server_.ReadAvailable())
    stream.insert(stream.end(), more.begin(), more.end());
  Bytes both = OneName("ABC", 0);
  const Bytes second = OneName("abc", 0);
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_NE(std::search(stream.begin(), stream.end(), both.begin(), both.end()), stream.end())
      << stream.size() << " bytes";
  EXPECT_EQ(client.State().GetInstantVar(11), 0);
}
