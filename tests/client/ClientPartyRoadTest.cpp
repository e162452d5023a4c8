// A party invitation in the composed client: the packet opens the invitation
// box for the party, and a refusal closes it and forgets the invitation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/party/UIJoinPartyAcceptWnd.h"

namespace {

// Builds the 30-byte packet: id in bytes 0-1, party in 2-5, both low byte first, so 2000002 goes
// out as 82 84 1E 00. The name takes bytes 6-29, zero-padded; one of 24 or more characters is cut
// there and has no terminator.
std::vector<uint8_t> Invitation(uint16_t id, uint32_t party, const std::string& name) {
  std::vector<uint8_t> p(30, 0);
  p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
  for (int i = 0; i < 4; ++i) p[2 + i] = uint8_t(party >> (8 * i));
  for (size_t i = 0; i < name.size() && i < 24; ++i) p[6 + i] = uint8_t(name[i]);
  return p;
}

class ClientPartyRoadTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientPartyRoadTest, AnInvitationOpensTheBoxAndARefusalForgetsIt) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  // Both packet ids must behave alike, and the second pass also shows that a refusal leaves
  // nothing behind that stops a new box.
  for (uint16_t id : {0x00FE, 0x02C6}) {
    Deliver(Invitation(id, 2000002, "Crew"));
    auto* box = dynamic_cast<UIJoinPartyAcceptWnd*>(windows.GetWindow(UIJoinPartyAcceptWnd::kWindowId));
    ASSERT_NE(box, nullptr) << id;
    EXPECT_EQ(box->PartyId(), 2000002u);
    EXPECT_EQ(box->Question().rfind("(Crew)", 0), 0u) << box->Question();
    EXPECT_EQ(client.State().Party().pendingInvitation.partyName, "Crew");
    box->SendMsg(nullptr, WindowMsg::Command, UIJoinPartyAcceptWnd::kCancel);
    // Ask the manager again here, since the old box pointer may dangle once the refusal is
    // handled.
    EXPECT_EQ(windows.GetWindow(UIJoinPartyAcceptWnd::kWindowId), nullptr);
    EXPECT_EQ(client.State().Party().pendingInvitation.partyName, "");
    // An invitation also writes the party's own name, so the refusal has to clear both.
    EXPECT_EQ(client.State().Party().name, "");
  }
}
