// The charged skill (2036) in the composed client: its first step goes out
// as 0x0B10 and arms the pending second step; the next key release or loss
// of focus sends that second step (0x0B11) once, and a first step made while
// the release was already asked for sends both at once.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "platform/ByteWriter.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"

namespace {

class ClientChargedSkillTest : public roottest::OnConnectedFieldMapTest {
 protected:
  static std::vector<uint8_t> Charge(uint16_t level, uint32_t target) {
    std::vector<uint8_t> p;
    platform::ByteWriter w(p);
    w.U16(0x0B10), w.U16(2036), w.U16(level), w.U32(target);
    return p;
  }
};

const std::vector<uint8_t> kRelease = {0x11, 0x0B, 0xF4, 0x07};

}  // namespace

TEST_F(ClientChargedSkillTest, TheFirstStepArmsTheReleaseThatTheNextKeyUpSendsOnce) {
  EnterConnected();
  game_->ignoreSkillUseCheck = true;
  game_->SendMsg(int(GameModeMsg::UseSkill), 2036, 150002, 3, 0);
  EXPECT_EQ(Sent(10), Charge(3, 150002));
  // The key release (the main window's procedure asks the client state).
  client.State().SendPendingRequest();
  EXPECT_EQ(Sent(4), kRelease);
  client.State().SendPendingRequest();
  EXPECT_TRUE(Sent(4, 300).empty()) << "sent once per arming";
  // Released before the charge was asked: the charge and its release go together.
  client.State().SetInstantVar(4, 1);
  game_->SendMsg(int(GameModeMsg::UseSkill), 2036, 150002, 3, 0);
  EXPECT_EQ(Sent(10), Charge(3, 150002));
  EXPECT_EQ(Sent(4), kRelease);
  client.State().SendPendingRequest();
  EXPECT_TRUE(Sent(4, 300).empty());
}
